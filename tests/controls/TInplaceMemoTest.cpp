// The inplace memo: lines from typing, the hooks it reports, the character
// under a point, the Modified flag, and hooks that free the memo.
#include "platform/controls/TInplaceMemo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A shown memo inside a window that also holds a line edit to move the
// focus to. The memo is on the heap so that a hook can free it.
class MemoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        window.resize(400, 300);
        other = new QLineEdit(&window);
        other->setGeometry(0, 250, 100, 20);
        memo = new TInplaceMemo(&window);
        memo->setGeometry(10, 10, 200, 120);
        TFont f;
        f.SetName("Arial");
        f.SetHeight(-13);
        memo->SetFont(f);
        memo->OnEscape = [this](TObject* s) { record("escape", s); };
        memo->OnExit = [this](TObject* s) { record("exit", s); };
        memo->OnDblClick = [this](TObject* s) { record("dblclick", s); };
        window.show();
        window.activateWindow();
        memo->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { delete memo.data(); }

    void record(const char* what, TObject* sender)
    {
        events.push_back(what);
        EXPECT_EQ(sender, memo.data());
    }

    // The centre of character `index` as the memo sees it.
    QPoint charCentre(int index) const
    {
        QTextCursor c(memo->document());
        c.setPosition(index);
        const QRect before = memo->cursorRect(c);
        c.setPosition(index + 1);
        const QRect after = memo->cursorRect(c);
        const int x = after.top() == before.top() ? (before.left() + after.left()) / 2 : before.left() + 2;
        return memo->viewport()->mapTo(memo, QPoint(x, before.center().y()));
    }

    QWidget window;
    QLineEdit* other = nullptr;
    QPointer<TInplaceMemo> memo;
    std::vector<std::string> events;
};

TEST_F(MemoTest, TypingAndEnterMakeLines)
{
    QTest::keyClicks(memo, "First");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "Second");
    QTest::keyClick(memo, Qt::Key_Enter);
    QTest::keyClicks(memo, "Third");
    EXPECT_EQ(memo->Lines(), (QStringList{"First", "Second", "Third"}));
    EXPECT_EQ(memo->Text(), "First\nSecond\nThird");
    EXPECT_TRUE(events.empty()); // Enter is an ordinary key
}

TEST_F(MemoTest, SettersSplitEveryLineBreakAndEmptyTextHasNoLines)
{
    memo->SetText("a\r\nb\rc\nd");
    EXPECT_EQ(memo->Lines(), (QStringList{"a", "b", "c", "d"}));
    memo->SetLines({"x", "", "y"});
    EXPECT_EQ(memo->Text(), "x\n\ny");
    EXPECT_EQ(memo->Lines(), (QStringList{"x", "", "y"}));
    memo->SetText("");
    EXPECT_TRUE(memo->Lines().isEmpty());
}

TEST_F(MemoTest, HooksFireOnceEach)
{
    memo->SetText("word here");
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"escape"}));
    EXPECT_TRUE(memo->hasFocus()); // the owner decides what Escape does
    EXPECT_EQ(memo->Text(), "word here");

    events.clear();
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, memo->viewport()->mapFrom(memo, charCentre(1)));
    EXPECT_EQ(events, (std::vector<std::string>{"dblclick"}));

    events.clear();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
}

TEST_F(MemoTest, OnChangeReportsUserAndProgramChanges)
{
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    memo->SetText("abc");
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(memo, "de");
    EXPECT_EQ(changes, 3);
}

TEST_F(MemoTest, CharAtPointLandsOnTheCharacterUnderThePoint)
{
    memo->SetText("Hello world\nSecond line of text");
    const QString text = memo->Text();
    for (int index : {0, 1, 4, 6, 10, 12, 19, 29}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(memo->CharAtPoint(TPoint(charCentre(index).x(), charCentre(index).y())), index);
    }
    // The right half of a wide glyph is still that glyph.
    QTextCursor c(memo->document());
    c.setPosition(6); // 'w'
    const int left = memo->cursorRect(c).left();
    c.setPosition(7);
    const int right = memo->cursorRect(c).left();
    const QPoint rightHalf = memo->viewport()->mapTo(memo, QPoint(right - 1, memo->cursorRect(c).center().y()));
    EXPECT_GT(right - left, 3);
    EXPECT_EQ(memo->CharAtPoint(TPoint(rightHalf.x(), rightHalf.y())), 6);
    // Right of a line's end: the end of that line; below the text: the
    // last line.
    EXPECT_EQ(memo->CharAtPoint(TPoint(190, charCentre(0).y())), 11);
    EXPECT_EQ(memo->CharAtPoint(TPoint(charCentre(13).x(), 110)), 13);
    EXPECT_EQ(memo->CharAtPoint(TPoint(190, 110)), text.size());
    // Outside the memo.
    EXPECT_EQ(memo->CharAtPoint(TPoint(-1, 5)), -1);
    EXPECT_EQ(memo->CharAtPoint(TPoint(5, 500)), -1);
}

TEST_F(MemoTest, CharAtPointFollowsScrolledAndWrappedText)
{
    memo->SetScrollBars(ssVertical);
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString("line %1").arg(i, 2, 10, QChar('0'));
    memo->SetLines(lines);
    memo->SetSelStart(memo->Text().size());
    memo->ensureCursorVisible();
    QApplication::processEvents();
    const int index = memo->Text().indexOf("line 38") + 5;
    EXPECT_EQ(memo->CharAtPoint(TPoint(charCentre(index).x(), charCentre(index).y())), index);
}

TEST_F(MemoTest, SelectionGetsAndSetsWithClamping)
{
    memo->SetText("abcdef");
    memo->SetSelStart(2);
    memo->SetSelLength(3);
    EXPECT_EQ(memo->SelStart(), 2);
    EXPECT_EQ(memo->SelLength(), 3);
    EXPECT_EQ(memo->textCursor().selectedText(), "cde");
    memo->SetSelLength(100);
    EXPECT_EQ(memo->SelLength(), 4);
    memo->SetSelStart(-5);
    EXPECT_EQ(memo->SelStart(), 0);
    EXPECT_EQ(memo->SelLength(), 0);
    memo->SetSelStart(99);
    EXPECT_EQ(memo->SelStart(), 6);
}

TEST_F(MemoTest, ModifiedOnlyAfterTheUserChangesTheText)
{
    memo->SetText("start");
    EXPECT_FALSE(memo->Modified());
    memo->SetSelStart(2);
    QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_FALSE(memo->Modified()); // moving is not changing
    QTest::keyClicks(memo, "X");
    EXPECT_TRUE(memo->Modified());
    memo->SetLines({"again"});
    EXPECT_FALSE(memo->Modified());
    QTest::keyClick(memo, Qt::Key_Backspace); // at the start: nothing to delete
    EXPECT_FALSE(memo->Modified());
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_TRUE(memo->Modified());
}

TEST_F(MemoTest, ScrollBarsColourAndFontApply)
{
    memo->SetScrollBars(ssBoth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    memo->SetScrollBars(ssNone);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->frameStyle(), QFrame::NoFrame);

    memo->SetColor(clYellow);
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 255, 0));
    TFont f;
    f.SetHeight(-20);
    f.SetColor(clRed);
    f.SetStyle(TFontStyles{fsBold});
    memo->SetFont(f);
    EXPECT_EQ(memo->font().pixelSize(), 20);
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// Freeing the memo from a hook is the owner's right: nothing of the memo
// may be touched afterwards (AddressSanitizer catches it in the checked
// build).
TEST_F(MemoTest, HooksMayFreeTheMemo)
{
    memo->OnEscape = [this](TObject*) { delete memo.data(); };
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_TRUE(memo.isNull());

    memo = new TInplaceMemo(&window);
    memo->show();
    memo->setFocus();
    QApplication::processEvents();
    memo->OnExit = [this](TObject*) { delete memo.data(); };
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(memo.isNull());

    memo = new TInplaceMemo(&window);
    memo->OnChange = [this](TObject*) { delete memo.data(); };
    memo->SetText("gone"); // must not touch the freed document
    EXPECT_TRUE(memo.isNull());
}

} // namespace
