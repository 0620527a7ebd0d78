// Inplace editing on a shown planner, driven with keys and the mouse: the
// text goes back only when typed, Escape restores, the caret lands on the
// clicked character, and an item may go during its edit.
#include "tests/planner/view/PaintFixture.h"

#include "planner/view/TItemEditors.h"
#include "platform/controls/TInplaceMemo.h"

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
