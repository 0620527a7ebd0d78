// The inplace rich-text editor: loading and saving RTF, plain-text-only
// paste that loads nothing, selection reports, and hooks that free it.
#include "platform/controls/TInplaceRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <gtest/gtest.h>

// Declared so that googletest can print QString values readably when an EXPECT_EQ on them fails.
void PrintTo(const QString& s, std::ostream* os);

namespace {

// A shown editor in a window that also holds a line edit to take the focus away. The editor is on
// the heap behind a QPointer, so a hook that deletes it leaves the pointer null instead of
// dangling.
class RichEditTest : public ::testing::Test {
public:
    void SetUp() override
    {
        window.resize(400, 300);
        other = new QLineEdit(&window);
        other->setGeometry(0, 250, 100, 20);
        edit = new TInplaceRichEdit(&window);
        edit->setGeometry(0, 0, 300, 200);
        window.show();
        window.activateWindow();
        edit->setFocus();
        // Lets the show, activation and focus requests be handled before the first key is sent, so
        // key clicks reach the editor and a later focus change is seen as leaving it.
        QApplication::processEvents();
    }
    // If a hook has already freed the editor, data() is null and deleting null does nothing.
    void TearDown() override { delete edit.data(); }

    // Whether any character of the document is bold.
    bool anyBold(const QString& word) const
    {
        // Walks every block and every fragment (a run of text with one format) and answers true
        // for the first fragment whose text contains word and whose weight is at least
        // QFont::Bold. A word split across fragments with different formats is therefore not
        // found.
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(word) && it.fragment().charFormat().fontWeight() >= QFont::Bold)
                    return true;
        return false;
    }

    QWidget window;
    QLineEdit* other = nullptr;
    QPointer<TInplaceRichEdit> edit;
};

// Minimal RTF with one font and a single \b group, so the plain text is "plain strong end" and
// only the middle word is bold.
const char* const kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain {\\b strong} end\\par}";

TEST_F(RichEditTest, LoadsRtfWithItsFormattingAndPlainTextAsText)
{
    edit->LoadRtf(kRtf);
    EXPECT_EQ(edit->toPlainText(), "plain strong end");
    EXPECT_TRUE(anyBold("strong"));
    EXPECT_FALSE(anyBold("plain"));
    EXPECT_FALSE(edit->Modified());

    // Text that is not RTF is taken as plain text: braces and backslashes stay as typed and the
    // line break stays a line break.
    edit->LoadRtf("not {\\b rtf}\nsecond line");
    EXPECT_EQ(edit->toPlainText(), "not {\\b rtf}\nsecond line");
    EXPECT_FALSE(anyBold("rtf"));

    // A null string leaves an empty document rather than failing.
    edit->LoadRtf(QString());
    EXPECT_TRUE(edit->document()->isEmpty());
}

TEST_F(RichEditTest, SavedRtfReadsBackAndModifiedTellsWhetherToSave)
{
    edit->LoadRtf(kRtf);
    const QString saved = edit->SaveRtf();
    EXPECT_TRUE(saved.startsWith("{\\rtf"));
    // Unchanged: the caller keeps the original string, so Modified must
    // stay off through focus, caret moves and selection.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_FALSE(edit->Modified());
    // Saving what was read and reading it again changes nothing.
    edit->LoadRtf(saved);
    // The second save equals the first, so the RTF written is stable under a load and save round
    // trip.
    EXPECT_EQ(edit->SaveRtf(), saved);
    EXPECT_TRUE(anyBold("strong"));

    // Ctrl+End moves the caret to the end of the document, so "!" lands after "end".
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, "!");
    EXPECT_TRUE(edit->Modified());
    // Reloading resets Modified even though the text was changed by typing before.
    edit->LoadRtf(edit->SaveRtf());
    EXPECT_EQ(edit->toPlainText(), "plain strong end!");
    EXPECT_TRUE(anyBold("strong"));
    EXPECT_FALSE(edit->Modified());
}

TEST_F(RichEditTest, EnterMakesANewParagraph)
{
    edit->LoadRtf("one");
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // Return inserts a paragraph break, which toPlainText shows as "\n".
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "two");
    EXPECT_EQ(edit->toPlainText(), "one\ntwo");
}

// Pasted HTML that refers to a local file: only its plain text goes in,
// and neither the paste nor a later look-up reads the file.
TEST_F(RichEditTest, PasteTakesPlainTextOnlyAndLoadsNothing)
{
    // The directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath("secret.png");
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QFile::WriteOnly));
        f.write("not really a picture");
    }
    const QUrl url = QUrl::fromLocalFile(secret);

    edit->LoadRtf("start ");
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // QClipboard::setMimeData takes ownership of the object, so it is not deleted here.
    auto* mime = new QMimeData;
    // Two images, one a local file and one a system path, then bold text; the separate text form
    // carries only the words.
    mime->setHtml(QString("<img src=\"%1\"><img src=\"file:///etc/passwd\"><b>bold</b> words").arg(url.toString()));
    mime->setText("bold words");
    QApplication::clipboard()->setMimeData(mime);
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), "start bold words");
    EXPECT_FALSE(anyBold("bold"));
    // No image element survives the paste, whichever path it named.
    EXPECT_FALSE(edit->toHtml().contains("img", Qt::CaseInsensitive));
    EXPECT_TRUE(edit->Modified());

    // The document never loads, even when asked directly.
    EXPECT_FALSE(edit->document()->resource(QTextDocument::ImageResource, url).isValid());
    EXPECT_FALSE(edit->loadResource(QTextDocument::ImageResource, url).isValid());

    // HTML without a plain-text form is not taken at all.
    auto* htmlOnly = new QMimeData;
    htmlOnly->setHtml(QString("<img src=\"%1\">x").arg(url.toString()));
    QApplication::clipboard()->setMimeData(htmlOnly);
    // canPaste is false, so the paste below must leave the text as it was.
    EXPECT_FALSE(edit->canPaste());
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), "start bold words");
}

TEST_F(RichEditTest, SelectionChangesAreReportedOncePerMove)
{
    edit->LoadRtf("abcdef");
    int changes = 0;
    edit->OnSelectionChange = [&](TObject* s) {
        ++changes;
        EXPECT_EQ(s, edit.data());
    };
    QTextCursor c = edit->textCursor();
    // The caret is placed at 0 and the count reset afterwards, so this setup move is not counted.
    c.setPosition(0);
    edit->setTextCursor(c);
    changes = 0;
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(changes, 2);
    QTest::keyClick(edit, Qt::Key_Escape); // no move, no report
    EXPECT_EQ(changes, 2);
    QTest::keyClicks(edit, "X"); // replaces the selection and moves
    EXPECT_EQ(changes, 3);
}

TEST_F(RichEditTest, HooksFireAndMayFreeTheEditor)
{
    int escapes = 0, exits = 0;
    edit->OnEscape = [&](TObject*) { ++escapes; };
    edit->OnExit = [&](TObject*) { ++exits; };
    QTest::keyClick(edit, Qt::Key_Escape);
    // Moving the focus to the line edit is what fires OnExit.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(exits, 1);

    // The focus is brought back so the next key goes to the editor.
    edit->setFocus();
    QApplication::processEvents();
    edit->LoadRtf("abc");
    // The hook frees the editor during the key's own handling; the QPointer turning null shows the
    // delete took place and nothing touched the editor after it.
    edit->OnSelectionChange = [&](TObject*) { delete edit.data(); };
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_TRUE(edit.isNull());

    // Each new editor is shown and focused before keys are sent, as the fixture does for the first
    // one.
    edit = new TInplaceRichEdit(&window);
    edit->show();
    edit->setFocus();
    QApplication::processEvents();
    edit->OnEscape = [&](TObject*) { delete edit.data(); };
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit.isNull());

    edit = new TInplaceRichEdit(&window);
    edit->show();
    edit->setFocus();
    QApplication::processEvents();
    edit->OnExit = [&](TObject*) { delete edit.data(); };
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit.isNull());
}

TEST_F(RichEditTest, BorderlessWithABackgroundColour)
{
    // The editor is frameless from the start; SetColor sets the palette's Base colour and Color
    // reads back the same value.
    EXPECT_EQ(edit->frameStyle(), QFrame::NoFrame);
    edit->SetColor(clLime);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(edit->Color(), clLime);
}

} // namespace
