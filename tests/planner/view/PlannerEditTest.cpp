// Inplace editing on a shown planner, driven with keys and the mouse: the
// text goes back only when typed, Escape restores, the caret lands on the
// clicked character, and an item may go during its edit.
#include "tests/planner/view/PaintFixture.h"

#include "planner/view/TItemEditors.h"
#include "platform/controls/TInplaceMemo.h"
#include "platform/controls/TInplaceRichEdit.h"
#include "platform/controls/TMaskEdit.h"
#include "platform/richtext/RichText.h"

#include <QApplication>
#include <QTest>

class EditTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // Focus moves only within the active window.
        QApplication::setActiveWindow(planner.get());
        item = PlainItem(2, 5, 1);
        item->Text()->SetLines({"first line", "second line"});
        planner->OnItemStartEdit = [this](TObject* sender, TPlannerItem*) { startSenders.push_back(sender); };
        planner->OnItemEndEdit = [this](TObject*, TPlannerItem* i) { ended.push_back(i); };
    }

    TInplaceMemo* Memo() const { return planner->Editors().Memo(); }
    // The focus leaves the editor, as a click elsewhere would take it.
    void Leave()
    {
        planner->Grid()->setFocus();
        QApplication::processEvents();
    }

    TPlannerItem* item = nullptr;
    std::vector<TObject*> startSenders;
    std::vector<TPlannerItem*> ended;
};

TEST_F(EditTest, TypedTextGoesBackWhenTheFocusLeaves)
{
    planner->EditItem(item);
    ASSERT_NE(Memo(), nullptr);
    ASSERT_TRUE(Memo()->isVisible());
    EXPECT_EQ(startSenders, std::vector<TObject*>({planner->Grid()}));
    // The editor lies over the item, inside its cells.
    const QRect box = SlotsBox(2, 5, 1);
    EXPECT_TRUE(box.contains(Memo()->geometry().translated(planner->Grid()->BorderWidth(),
                                                           planner->Grid()->BorderWidth())));
    // All text selected: typing replaces it; Enter makes a new line.
    QTest::keyClicks(Memo(), "new");
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), "text");
    Leave();
    EXPECT_FALSE(Memo()->isVisible());
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"new", "text"}));
    EXPECT_EQ(ended, std::vector<TPlannerItem*>({item}));
}

TEST_F(EditTest, EscapeRestoresAndStillEndsTheEdit)
{
    planner->EditItem(item);
    QTest::keyClicks(Memo(), "gone");
    QTest::keyClick(Memo(), Qt::Key_Escape);
    EXPECT_FALSE(Memo()->isVisible());
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"first line", "second line"}));
    EXPECT_EQ(ended, std::vector<TPlannerItem*>({item}));
}

TEST_F(EditTest, AnUntouchedTextKeepsItsExactString)
{
    // Line ends and a trailing empty line a round trip through the editor
    // would change.
    item->Text()->SetText("{\\rtf1 not really}\r\nkept as is\r\n");
    const QStringList before = item->Text()->Lines();
    int changes = 0;
    item->Text()->OnChange = [&](TObject*) { ++changes; };
    planner->EditItem(item);
    Leave();
    EXPECT_EQ(item->Text()->Lines(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(EditTest, WithEditDirectTheCaretLandsOnTheClickedCharacter)
{
    planner->SetEditDirect(true);
    // Open once to learn where the editor lies and where its fourth
    // character is drawn, then click there in grid coordinates.
    planner->EditItem(item);
    const QRect place = Memo()->geometry();
    QTextCursor cursor(Memo()->document());
    cursor.setPosition(3);
    const QRect charRect = Memo()->cursorRect(cursor);
    Leave();
    const QPoint inViewport = charRect.center() + QPoint(2, 0);
    const QPoint inMemo = Memo()->viewport()->mapTo(Memo(), inViewport);
    planner->EditItem(item, TPoint(place.left() + inMemo.x(), place.top() + inMemo.y()));
    EXPECT_EQ(Memo()->SelStart(), 3);
    EXPECT_EQ(Memo()->SelLength(), 0);
    Leave();
    // Without a click point (the keyboard) everything is selected.
    planner->EditItem(item);
    EXPECT_EQ(Memo()->SelLength(), Memo()->Text().size());
}

TEST_F(EditTest, AnItemFreedDuringItsEditTakesItsEditorAlong)
{
    planner->EditItem(item);
    QTest::keyClicks(Memo(), "typed");
    delete item;
    EXPECT_FALSE(Memo()->isVisible());
    Leave();
    EXPECT_TRUE(ended.empty()) << "no end-edit for an item that is gone";
    // A start handler that frees the item: no edit begins.
    TPlannerItem* other = PlainItem(8, 9, 0);
    planner->OnItemStartEdit = [](TObject*, TPlannerItem* i) { delete i; };
    planner->EditItem(other);
    EXPECT_FALSE(Memo()->isVisible());
}

TEST_F(EditTest, AnItemScrolledOutOfViewIsBroughtInFirst)
{
    TPlannerItem* late = PlainItem(44, 46, 0);
    planner->SetGridTopRow(0);
    planner->EditItem(late);
    ASSERT_TRUE(Memo()->isVisible());
    const QRect grid(0, 0, planner->Grid()->ClientWidth(), planner->Grid()->ClientHeight());
    EXPECT_TRUE(grid.contains(Memo()->geometry()));
}

TEST_F(EditTest, AOneLineEditReplacesOnlyTheFirstLine)
{
    item->SetInplaceEdit(peEdit);
    planner->EditItem(item);
    TMaskEdit* edit = planner->Editors().MaskEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->Text(), "first line");
    QTest::keyClicks(edit, "replaced");
    Leave();
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"replaced", "second line"}));
    // With a mask, what is typed takes the mask's form.
    item->SetInplaceEdit(peMaskEdit);
    item->SetEditMask(">LL-000;1;_");
    planner->EditItem(item);
    edit->home(false);
    QTest::keyClicks(edit, "ab123");
    Leave();
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"AB-123", "second line"}));
    // Escape: the first line as it was.
    planner->EditItem(item);
    QTest::keyClicks(edit, "zz");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"AB-123", "second line"}));
}

TEST_F(EditTest, RichTextIsEditedInTheRichEditorAndKeptWhenUntouched)
{
    const QString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Bold} start\\par}";
    item->Text()->SetText(rtf);
    const QStringList stored = item->Text()->Lines();
    int selectionChanges = 0;
    planner->OnItemSelChange = [&](TObject*, TPlannerItem* i) { selectionChanges += i == item; };
    planner->EditItem(item);
    TInplaceRichEdit* rich = planner->Editors().RichEdit();
    ASSERT_NE(rich, nullptr);
    ASSERT_TRUE(rich->isVisible());
    EXPECT_TRUE(rich->toPlainText().startsWith("Bold start"));
    QTest::keyClick(rich, Qt::Key_Right);
    QApplication::processEvents();
    Leave();
    EXPECT_EQ(item->Text()->Lines(), stored) << "untouched: the exact string";
    EXPECT_GT(selectionChanges, 0);
    planner->EditItem(item);
    QTest::keyClick(rich, Qt::Key_End);
    QTest::keyClicks(rich, " more");
    Leave();
    const QString saved = item->Text()->Lines().join("\r\n");
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));
    EXPECT_TRUE(RtfToPlainText(saved).contains("more"));
}

TEST_F(EditTest, ALayoutEndsTheEditAndKeepsWhatWasTyped)
{
    planner->EditItem(item);
    QTest::keyClicks(Memo(), "typed");
    planner->resize(520, 600);
    EXPECT_FALSE(Memo()->isVisible());
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"typed"}));
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(EditTest, TheRichTextOfThePlannersEditor)
{
    planner->SetRichText("{\\rtf1\\ansi {\\i slanted}\\par}");
    EXPECT_EQ(RtfToPlainText(planner->GetRichText()).trimmed(), "slanted");
    planner->SetRichText("");
    EXPECT_TRUE(RtfToPlainText(planner->GetRichText()).trimmed().isEmpty());
}

TEST_F(EditTest, WithTimeAcrossTheEditorLiesInTheItemsRow)
{
    Shape(spTop);
    TPlannerItem* across = PlainItem(4, 8, 1);
    planner->EditItem(across);
    ASSERT_TRUE(Memo()->isVisible());
    const int b = planner->Grid()->BorderWidth();
    EXPECT_TRUE(SlotsBox(4, 8, 1).contains(Memo()->geometry().translated(b, b)));
    // A double click inside the memo is the item's double click.
    std::vector<TPlannerItem*> doubleClicks;
    planner->OnItemDblClick = [&](TObject*, TPlannerItem* i) { doubleClicks.push_back(i); };
    QTest::mouseDClick(Memo()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubleClicks, std::vector<TPlannerItem*>({across}));
}
