// The planner grid's keys, pressed on a shown planner: stepping through
// items, editing, moving and resizing by a cell, vetoes, the application's
// Insert and Delete, and the key reports.
#include "tests/planner/view/PaintFixture.h"

#include "planner/view/TItemEditors.h"
#include "platform/controls/TInplaceMemo.h"

#include <QApplication>
#include <QTest>
#include <tuple>

class KeysTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // Activating the planner's window before focusing the grid gives the grid keyboard focus
        // inside an active window, so the key clicks below are handled as a person's keys would
        // be.
        QApplication::setActiveWindow(planner.get());
        planner->Grid()->SetFocus();
        // Each move report is kept as one six-tuple: from begin, end and position, then to begin,
        // end and position.
        planner->OnItemMove = [this](TObject*, TPlannerItem*, int fb, int fe, int fp, int tb, int te, int tp) {
            moves.push_back({fb, fe, fp, tb, te, tp});
        };
        // A size report has only one position, so it fills both the third and sixth places of the
        // tuple; that way a resize of item (4,5) at position 0 to end 6 reads {4,5,0,4,6,0}, in
        // the same layout as a move.
        planner->OnItemSize = [this](TObject*, TPlannerItem*, int pos, int fb, int fe, int tb, int te) {
            sizes.push_back({fb, fe, pos, tb, te, pos});
        };
    }

    // One key click, press and release, sent straight to the grid widget.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(planner->Grid(), key, mods); }
    // Makes the item the only selected and focused one and puts the grid's cell selection on its
    // begin slot and position, so the arrow keys act on this item and not on the cell cursor.
    void Select(TPlannerItem* item)
    {
        planner->Items()->UnselectAll();
        item->SetSelected(true);
        item->SetFocus(true);
        planner->Items()->SelectAt(item->ItemBegin(), item->ItemPos(), false, 1);
    }
    static std::tuple<int, int, int> Place(const TPlannerItem* i) { return {i->ItemBegin(), i->ItemEnd(), i->ItemPos()}; }

    using Report = std::tuple<int, int, int, int, int, int>;
    // Both vectors grow in call order, and the tests compare them whole, so an extra or missing
    // report fails a test.
    std::vector<Report> moves, sizes;
};

TEST_F(KeysTest, ArrowsMoveTheSelectedItemAndReportEachStep)
{
    TPlannerItem* item = PlainItem(4, 6, 1);
    Select(item);
    ASSERT_EQ(planner->Items()->SelectedItem(), item);
    // The cell cursor is saved first, so the test can show afterwards that the arrows moved the
    // item and not the grid's cursor.
    const TGridCoord cursor{planner->Grid()->Col(), planner->Grid()->Row()};
    // Down moves one slot later and keeps the length: (4,6) becomes (5,7), still in position 1.
    Press(Qt::Key_Down);
    EXPECT_EQ(Place(item), std::make_tuple(5, 7, 1));
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(Place(item), std::make_tuple(3, 5, 1));
    Press(Qt::Key_Right);
    EXPECT_EQ(Place(item), std::make_tuple(3, 5, 2));
    Press(Qt::Key_Right); // the last position: nothing
    EXPECT_EQ(Place(item), std::make_tuple(3, 5, 2));
    // Five presses but four reports: each step that moves gives one report, and the refused Right
    // at the last position gives none.
    EXPECT_EQ(moves, (std::vector<Report>{{4, 6, 1, 5, 7, 1}, {5, 7, 1, 4, 6, 1}, {4, 6, 1, 3, 5, 1}, {3, 5, 1, 3, 5, 2}}));
    // The keys were the item's: the cell cursor stayed.
    EXPECT_EQ(planner->Grid()->Col(), cursor.X);
    EXPECT_EQ(planner->Grid()->Row(), cursor.Y);
}

TEST_F(KeysTest, ShiftResizesAtTheEndAndAFixedItemOnlyResizes)
{
    TPlannerItem* item = PlainItem(4, 5, 0);
    Select(item);
    // The item is one slot long (4..5), so shrinking its end would leave no slot: the step is
    // refused and nothing is reported, as the three size reports below show.
    Press(Qt::Key_Up, Qt::ShiftModifier); // one slot stays one slot
    EXPECT_EQ(Place(item), std::make_tuple(4, 5, 0));
    // Each Shift+Down adds one slot at the end, 5 to 6 to 7, and each step is reported separately.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Place(item), std::make_tuple(4, 7, 0));
    // Once the position is fixed, a plain Up shrinks the end from 7 to 6 and is reported as a
    // resize, while Right does nothing, so moves stays empty.
    item->SetFixedPos(true);
    Press(Qt::Key_Up);
    EXPECT_EQ(Place(item), std::make_tuple(4, 6, 0));
    Press(Qt::Key_Right);
    EXPECT_EQ(Place(item), std::make_tuple(4, 6, 0));
    EXPECT_EQ(sizes, (std::vector<Report>{{4, 5, 0, 4, 6, 0}, {4, 6, 0, 4, 7, 0}, {4, 7, 0, 4, 6, 0}}));
    EXPECT_TRUE(moves.empty());
}

TEST_F(KeysTest, OverlapsVetoesAndBoundsRefuseAStep)
{
    TPlannerItem* item = PlainItem(4, 6, 1);
    // The wall begins at slot 6 in the same position, so a Down step to (5,7) would overlap it.
    TPlannerItem* wall = PlainItem(6, 8, 1);
    wall->SetAllowOverlap(false);
    Select(item);
    Press(Qt::Key_Down);
    EXPECT_EQ(Place(item), std::make_tuple(4, 6, 1)) << "blocked by an item that refuses overlap";
    int asked = 0;
    // The handler is asked once for each single step, with the deltas of that step; it allows only
    // steps that stay in the same position.
    planner->OnItemMoving = [&](TObject*, TPlannerItem*, int deltaBegin, int deltaPos, bool& allow) {
        ++asked;
        allow = deltaPos == 0; // stay in the position
        EXPECT_EQ(std::abs(deltaBegin) + std::abs(deltaPos), 1);
    };
    // Left changes the position (deltaPos -1), so the veto holds the item at (4,6,1).
    Press(Qt::Key_Left);
    EXPECT_EQ(Place(item), std::make_tuple(4, 6, 1));
    // Up has deltaBegin -1 and deltaPos 0 and is allowed, giving (3,5,1); it is the second and
    // last time the handler is asked.
    Press(Qt::Key_Up);
    EXPECT_EQ(Place(item), std::make_tuple(3, 5, 1));
    EXPECT_EQ(asked, 2);
    // A veto handler that frees the item ends the step cleanly.
    planner->OnItemMoving = [&](TObject*, TPlannerItem* i, int, int, bool&) { delete i; };
    Press(Qt::Key_Up);
    // Only the wall is left, and the freed step adds no report: the single move is the earlier Up.
    EXPECT_EQ(planner->Items()->Count(), 1);
    EXPECT_TRUE(moves.size() == 1u);
}

TEST_F(KeysTest, TimeAcrossSwapsTheArrows)
{
    // With spTop, time runs across, so Right and Left step in time and Up and Down step through
    // positions.
    Shape(spTop);
    TPlannerItem* item = PlainItem(4, 6, 0);
    Select(item);
    Press(Qt::Key_Right); // later in time
    EXPECT_EQ(Place(item), std::make_tuple(5, 7, 0));
    Press(Qt::Key_Down); // the next position
    EXPECT_EQ(Place(item), std::make_tuple(5, 7, 1));
}

TEST_F(KeysTest, TabStepsThroughShownItemsAndEnterEdits)
{
    TPlannerItem* a = PlainItem(2, 3, 0);
    // A hidden item is passed over when Tab steps through the items.
    TPlannerItem* hidden = PlainItem(3, 4, 0);
    hidden->SetVisible(false);
    TPlannerItem* c = PlainItem(5, 6, 1);
    std::vector<TPlannerItem*> selected;
    planner->OnItemSelect = [&](TObject*, TPlannerItem* i) { selected.push_back(i); };
    // The first two Tabs select a and then c, skipping the hidden item, and OnItemSelect is called
    // once for each.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(selected, (std::vector<TPlannerItem*>{a, c}));
    // A third Tab goes past the last shown item and leaves nothing selected.
    Press(Qt::Key_Tab); // past the last: none
    EXPECT_EQ(planner->Items()->SelectedItem(), nullptr);
    // Shift+Tab with nothing selected goes back to the last shown item, c.
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(planner->Items()->SelectedItem(), c);
    // Return opens the in-place memo editor on the selected item.
    Press(Qt::Key_Return);
    ASSERT_NE(planner->Editors().Memo(), nullptr);
    EXPECT_TRUE(planner->Editors().Memo()->isVisible());
    EXPECT_EQ(planner->Editors().EditedItem(), c);
    planner->Editors().EndEdit();
    // Space is pressed on the item once it is read-only, and the memo must stay hidden.
    c->SetReadOnly(true);
    Press(Qt::Key_Space);
    EXPECT_FALSE(planner->Editors().Memo()->isVisible()) << "read-only items are not edited";
}

TEST_F(KeysTest, InsertAndDeleteAskTheApplicationWithTheSelection)
{
    std::vector<std::tuple<int, int, int>> inserts;
    // The two unnamed ints are skipped; only the position and the first and last slots are kept.
    planner->OnItemInsert = [&](TObject*, int pos, int from, int, int to, int) { inserts.push_back({pos, from, to}); };
    std::vector<TPlannerItem*> deletes;
    planner->OnItemDelete = [&](TObject*, TPlannerItem* i) { deletes.push_back(i); };
    // Grid column 2 is position 1, and rows 3 to 5 are slots 3 to 5, so the insert below is
    // reported as (1,3,6): the end is one past the last selected slot.
    planner->Grid()->SetSelection({2, 3, 2, 5}); // position 1, slots 3..5
    Press(Qt::Key_Insert);
    EXPECT_EQ(inserts, (std::vector<std::tuple<int, int, int>>{{1, 3, 6}}));
    // With no item selected, Delete does not call OnItemDelete.
    Press(Qt::Key_Delete); // nothing selected
    EXPECT_TRUE(deletes.empty());
    TPlannerItem* item = PlainItem(8, 9, 0);
    Select(item);
    // Delete hands the selected item to the handler, but the planner leaves it in place: the count
    // stays 1.
    Press(Qt::Key_Delete);
    EXPECT_EQ(deletes, std::vector<TPlannerItem*>({item}));
    EXPECT_EQ(planner->Items()->Count(), 1) << "the application deletes, not the planner";
    // Every key is reported with the selection after the grid's move.
    std::vector<int> positions;
    // Only the position is kept, and it is read as the handler sees it, after the grid has moved
    // its cursor.
    planner->OnPlannerKeyDown = [&](TObject*, Word&, TShiftState, int pos, int, int, int, int) {
        positions.push_back(pos);
    };
    planner->Items()->UnselectAll();
    // The selection is put on column 1, position 0, so Right moves the cell cursor to column 2,
    // and the key is reported with position 1.
    planner->Grid()->SetSelection({1, 3, 1, 3});
    Press(Qt::Key_Right); // no item: the cell cursor moves to position 1
    EXPECT_EQ(positions, std::vector<int>({1}));
}
