// The planner control: positions, selection, hooks, timer and layout.
#include "tests/planner/view/PlannerFixture.h"

#include "planner/model/TNavigatorButtons.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/view/TPlannerPanel.h"
#include "planner/model/TWeekDays.h"
#include "planner/view/TZelHeader.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TImageList.h"

TEST_F(PlannerTest, PositionsGrowAndShrinkTheirStructures)
{
    // Zero and negative counts are ignored, leaving the count at 3.
    planner->SetPositions(0);
    planner->SetPositions(-2);
    EXPECT_EQ(planner->Positions(), 3);
    planner->SetPositions(5);
    // The header has a caption over the sidebar as well, so at least 6 for 5 positions; spare
    // captions may follow.
    EXPECT_GE(planner->Header()->Captions()->Count(), 6);
    ASSERT_EQ(planner->Grid()->CellColors().Count(), 5);
    // Each position gets 256 slot colours, all clNone when new.
    for (int p = 0; p < 5; ++p)
        for (int s = 0; s < 256; ++s)
            ASSERT_EQ((*planner->Grid()->CellColors().Items(p))[s], clNone);
    // 5 position columns and the sidebar column.
    EXPECT_EQ(planner->Grid()->ColCount(), 6);
    planner->SetPositions(2);
    EXPECT_EQ(planner->Grid()->CellColors().Count(), 2);
    EXPECT_EQ(planner->Grid()->ColCount(), 3);
}

namespace {
// The grid shape expected for one sidebar setting; firstPosCol and firstPosRow are where position
// 0 lies.
struct SidebarCase {
    TSideBarPosition position;
    bool visible;
    int cols, rows, fixedCols, fixedRows, firstPosCol, firstPosRow;
};
} // namespace

TEST_F(PlannerTest, SidebarPositionShapesTheGrid)
{
    // With the sidebar to the left or right the grid has 48 slot rows and 3 position columns plus
    // one sidebar column (spRight keeps it unfixed), spLeftRight visible adds one on each side;
    // spTop swaps the axes to 48 columns and 4 rows.
    const SidebarCase cases[] = {
        {spLeft, true, 4, 48, 1, 0, 1, 0},      {spRight, true, 4, 48, 0, 0, 0, 0},
        {spLeftRight, true, 5, 48, 1, 0, 1, 0}, {spLeftRight, false, 4, 48, 1, 0, 1, 0},
        {spTop, true, 48, 4, 0, 1, 0, 1},
    };
    for (const SidebarCase& c : cases) {
        // All cases run on one planner in turn, so each starts from the previous case's sidebar.
        planner->Sidebar()->SetVisible(c.visible);
        planner->Sidebar()->SetPosition(c.position);
        TPlannerGrid* grid = planner->Grid();
        EXPECT_EQ(grid->ColCount(), c.cols) << c.position;
        EXPECT_EQ(grid->RowCount(), c.rows) << c.position;
        EXPECT_EQ(grid->FixedCols(), c.fixedCols) << c.position;
        EXPECT_EQ(grid->FixedRows(), c.fixedRows) << c.position;
        EXPECT_EQ(planner->Sidebar()->FirstPosCol(), c.firstPosCol) << c.position;
        EXPECT_EQ(planner->Sidebar()->FirstPosRow(), c.firstPosRow) << c.position;
        EXPECT_EQ(planner->HeaderControl()->Orientation(), c.position == spTop ? hoVertical : hoHorizontal);
    }
}

TEST_F(PlannerTest, AddItemAtSelectionTakesTheGridSelection)
{
    // Column 2, rows 4 to 6: the end is one past the last row (7), and the position is the column
    // less the sidebar's (1).
    planner->Grid()->SetSelection({2, 4, 2, 6});
    TPlannerItem* item = planner->AddItemAtSelection();
    EXPECT_EQ(item->ItemBegin(), 4);
    EXPECT_EQ(item->ItemEnd(), 7);
    EXPECT_EQ(item->ItemPos(), 1);
    EXPECT_TRUE(item->Visible());
}

TEST_F(PlannerTest, SelectionReportDependsOnTheSidebar)
{
    // SelPos is the column less FirstPosCol: 2 - 1 = 1, but 2 with spRight, where FirstPosCol is
    // 0.
    planner->Grid()->SetSelection({2, 4, 3, 6});
    EXPECT_EQ(planner->SelBegin(), 4);
    EXPECT_EQ(planner->SelEnd(), 7);
    EXPECT_EQ(planner->SelPos(), 1);
    planner->Sidebar()->SetPosition(spRight);
    planner->Grid()->SetSelection({2, 4, 3, 6});
    EXPECT_EQ(planner->SelPos(), 2);
    planner->Sidebar()->SetPosition(spTop);
    // With spTop slots run across: columns 5 to 8 give 5 and 9, row 2 less FirstPosRow 1 gives
    // position 1.
    planner->Grid()->SetSelection({5, 2, 8, 2});
    EXPECT_EQ(planner->SelBegin(), 5);
    EXPECT_EQ(planner->SelEnd(), 9);
    EXPECT_EQ(planner->SelPos(), 1);
}

TEST_F(PlannerTest, XYToCellIsInPositionTerms)
{
    // Column 2 row 3 is position 1 (after the sidebar column), slot 3.
    const TRect cell = planner->Grid()->CellRect(2, 3);
    const QPoint p = planner->XYToCell(cell.Left + 1, cell.Top + 1);
    EXPECT_EQ(p, QPoint(1, 3));
}

TEST_F(PlannerTest, MovePositionCarriesItemsAndCaption)
{
    TPlannerItem* a = AddItem(1, 2, 0);
    TPlannerItem* b = AddItem(1, 2, 1);
    TPlannerItem* c = AddItem(1, 2, 2);
    planner->Header()->Captions()->SetLines({"", "A", "B", "C"});
    // Position 0 goes to 2 and the others each shift down one; caption index 0 is the sidebar's,
    // so the positions' captions start at 1.
    planner->MovePosition(0, 2);
    EXPECT_EQ(planner->Positions(), 3);
    EXPECT_EQ(a->ItemPos(), 2);
    EXPECT_EQ(b->ItemPos(), 0);
    EXPECT_EQ(c->ItemPos(), 1);
    // Spare empty captions may follow; the ones in use moved with the position.
    EXPECT_EQ(planner->Header()->Captions()->Lines().mid(0, 4), (QStringList{"", "B", "C", "A"}));
    // Moves that name no two positions change nothing.
    for (auto [from, to] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {1, 1}}) {
        planner->MovePosition(from, to);
        EXPECT_EQ(planner->Positions(), 3);
        EXPECT_EQ(std::make_tuple(a->ItemPos(), b->ItemPos(), c->ItemPos()), std::make_tuple(2, 0, 1))
            << from << " to " << to;
    }
}

TEST_F(PlannerTest, InsertAndDeletePosition)
{
    TPlannerItem* a = AddItem(1, 2, 0);
    AddItem(1, 2, 1);
    TPlannerItem* c = AddItem(1, 2, 2);
    planner->Header()->Captions()->SetLines({"", "A", "B", "C"});
    // The items in the deleted position go with it, and later positions shift down one.
    planner->DeletePosition(1);
    EXPECT_EQ(planner->Items()->Count(), 2);
    EXPECT_EQ(a->ItemPos(), 0);
    EXPECT_EQ(c->ItemPos(), 1);
    EXPECT_EQ(planner->Positions(), 2);
    EXPECT_EQ(planner->Header()->Captions()->Lines().mid(0, 3), (QStringList{"", "A", "C"}));
    // Everything from position 0 shifts up one, and an empty caption is inserted for the new
    // position.
    planner->InsertPosition(0);
    EXPECT_EQ(a->ItemPos(), 1);
    EXPECT_EQ(planner->Header()->Captions()->Lines().mid(0, 4), (QStringList{"", "", "A", "C"}));
}

TEST_F(PlannerTest, ShowCurrentRunsOneTimerAtMost)
{
    TPlannerDisplay* display = planner->Display();
    // Two rounds check that the timer starts again after it has stopped; it runs while either flag
    // is set.
    for (int round = 0; round < 2; ++round) {
        display->SetShowCurrent(true);
        EXPECT_TRUE(planner->TimerRunning());
        display->SetShowCurrentItem(true);
        display->SetShowCurrent(false);
        EXPECT_TRUE(planner->TimerRunning()); // the item flag still needs it
        display->SetShowCurrentItem(false);
        EXPECT_FALSE(planner->TimerRunning());
    }
    // Clearing a flag that is already clear keeps the timer stopped.
    display->SetShowCurrent(false);
    EXPECT_FALSE(planner->TimerRunning());
}

TEST_F(PlannerTest, DisplayUnitChangeKeepsTheClockTimeAtTheTop)
{
    planner->resize(400, 300);
    planner->GridTopRow(); // layout settled
    // With 30-minute slots row 18 is 9:00; at 60 minutes the same time is row 9.
    planner->SetGridTopRow(18); // 9:00
    ASSERT_EQ(planner->GridTopRow(), 18);
    planner->Display()->SetDisplayUnit(60);
    TPlannerDisplay* display = planner->Display();
    EXPECT_EQ(display->DisplayStart(), 0);
    EXPECT_EQ(display->DisplayEnd(), 23);
    EXPECT_EQ(display->ActiveStart(), 8);
    EXPECT_EQ(display->ActiveEnd(), 20);
    EXPECT_EQ(planner->GridTopRow(), 9);
    EXPECT_EQ(planner->Grid()->RowCount(), 24);
    // A zero unit is ignored.
    planner->Display()->SetDisplayUnit(0);
    EXPECT_EQ(display->DisplayUnit(), 60);
}

TEST_F(PlannerTest, DisplayUnitChangeReplacesItemsAtTheSameTimes)
{
    // 30-minute slots: 18 to 21 is 9:00 to 10:30.
    TPlannerItem* item = AddItem(18, 21); // 9:00 to 10:30
    planner->Display()->SetDisplayUnit(60);
    EXPECT_EQ(item->ItemBegin(), 9);
    EXPECT_EQ(item->ItemEnd(), 11); // 10:30 rounds up to the next hour
    // Back at 15 minutes the end is 10:30 again (42), not the rounded 11:00 (44), so the item's
    // times outlive the hourly slots.
    planner->Display()->SetDisplayUnit(15);
    EXPECT_EQ(item->ItemBegin(), 36);
    EXPECT_EQ(item->ItemEnd(), 42);
}

TEST_F(PlannerTest, PeriodSettingsApplyToTheDisplay)
{
    TPlannerMode* mode = planner->Mode();
    // Ten days, one row each: rows 0 to 9.
    mode->SetPlannerType(plDayPeriod);
    mode->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    EXPECT_EQ(planner->Display()->DisplayStart(), 0);
    EXPECT_EQ(planner->Display()->DisplayEnd(), 9);
    EXPECT_EQ(planner->Grid()->RowCount(), 10);
    mode->SetPlannerType(plHalfDayPeriod);
    EXPECT_EQ(planner->Display()->DisplayEnd(), 9); // the type alone only repaints
    // Setting a period field recomputes the end; with half days it reads 18.
    mode->SetPeriodEndDay(10);
    EXPECT_EQ(planner->Display()->DisplayEnd(), 18);
    mode->SetPeriodEndMonth(13);
    EXPECT_EQ(mode->PeriodEndMonth(), 3);
    mode->SetPeriod(EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 1)); // reversed: unchanged
    EXPECT_EQ(planner->Display()->DisplayEnd(), 18);
}

TEST_F(PlannerTest, HooksReportOnTheSelectedItem)
{
    TPlannerItem* moved = nullptr;
    int values[6] = {};
    // The hook gets the planner as sender, the selected item and the six numbers as passed.
    planner->OnItemMove = [&](TObject* sender, TPlannerItem* item, int a, int b, int c, int d, int e, int f) {
        EXPECT_EQ(sender, planner.get());
        moved = item;
        int v[6] = {a, b, c, d, e, f};
        std::copy(v, v + 6, values);
    };
    // No item is selected, so the hook is not called.
    planner->DoItemMoved(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(moved, nullptr);
    TPlannerItem* item = AddItem(1, 3, 2);
    planner->Items()->SetSelectedItem(item);
    planner->DoItemMoved(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(moved, item);
    EXPECT_EQ(values[5], 6);
    int sizedPosition = -1;
    // The third parameter is a position; it is expected to be 2, the selected item's position.
    planner->OnItemSize = [&](TObject*, TPlannerItem*, int position, int, int, int, int) { sizedPosition = position; };
    planner->DoItemSized(1, 2, 1, 3);
    EXPECT_EQ(sizedPosition, 2);
}

TEST_F(PlannerTest, NavigatorButtonsCallTheHooks)
{
    int next = 0, prev = 0;
    planner->OnPlannerNext = [&](TObject*) { ++next; };
    planner->OnPlannerPrev = [&](TObject*) { ++prev; };
    // fire calls each button's OnClick with the button as sender.
    fire(planner->NextButton()->OnClick, planner->NextButton());
    fire(planner->PrevButton()->OnClick, planner->PrevButton());
    fire(planner->PrevButton()->OnClick, planner->PrevButton());
    EXPECT_EQ(next, 1);
    EXPECT_EQ(prev, 2);
}

TEST_F(PlannerTest, RemovedImageListIsForgotten)
{
    auto* images = new TImageList(16, 16);
    planner->SetPlannerImages(images);
    // Freeing the list after it was assigned clears the planner's pointer to it.
    delete images;
    EXPECT_EQ(planner->PlannerImages(), nullptr);
}

TEST_F(PlannerTest, ChildLayoutFollowsCaptionHeaderAndButtons)
{
    // The caption panel is 32 px high and the grid starts under it.
    planner->resize(300, 400);
    EXPECT_EQ(planner->CaptionPanel()->Height(), 32);
    EXPECT_EQ(planner->Grid()->Top(), 32);
    // A 16 px header goes between caption and grid, and the grid shrinks by the same amount.
    planner->Header()->SetVisible(true);
    EXPECT_EQ(planner->HeaderControl()->Top(), 32);
    EXPECT_EQ(planner->HeaderControl()->Height(), 16);
    EXPECT_EQ(planner->Grid()->Top(), 48);
    EXPECT_EQ(planner->Grid()->Height(), 400 - 48);
    // A 16 px button at each end narrows the header by 32, with the next button at the right edge.
    planner->NavigatorButtons()->SetVisible(true);
    EXPECT_EQ(planner->HeaderControl()->Left(), 16);
    EXPECT_EQ(planner->HeaderControl()->Width(), 300 - 32);
    EXPECT_TRUE(planner->NextButton()->Visible());
    EXPECT_EQ(planner->NextButton()->Left(), 300 - 16);
    planner->Caption()->SetVisible(false);
    EXPECT_EQ(planner->HeaderControl()->Top(), 0);
    // With spTop the buttons hide, and the header becomes a 16 px column left of the grid.
    planner->Sidebar()->SetPosition(spTop);
    EXPECT_FALSE(planner->NextButton()->Visible());
    EXPECT_EQ(planner->HeaderControl()->Width(), 16);
    EXPECT_EQ(planner->Grid()->Left(), 16);
}

TEST_F(PlannerTest, InactiveDaysFollowTheFlagsFromTheStart)
{
    // A new planner's weekend is inactive before any flag is assigned.
    EXPECT_TRUE(planner->IsInactiveDay(1));
    EXPECT_TRUE(planner->IsInactiveDay(7));
    EXPECT_FALSE(planner->IsInactiveDay(2));
    // Setting Monday adds it to the weekend days rather than replacing them; 1 is Sunday, 7
    // Saturday.
    planner->InActiveDays()->SetMon(true);
    EXPECT_TRUE(planner->IsInactiveDay(1)); // Sunday, already flagged
    EXPECT_TRUE(planner->IsInactiveDay(2));
    EXPECT_TRUE(planner->IsInactiveDay(7));
    EXPECT_FALSE(planner->IsInactiveDay(3));
}

TEST_F(PlannerTest, FlatDropsTheGridBorder)
{
    // Ctl3D starts off and is on after flat is turned off again.
    EXPECT_EQ(planner->Grid()->BorderStyle(), bsSingle);
    EXPECT_FALSE(planner->Grid()->Ctl3D());
    planner->SetFlat(true);
    EXPECT_EQ(planner->Grid()->BorderStyle(), bsNone);
    planner->SetFlat(false);
    EXPECT_EQ(planner->Grid()->BorderStyle(), bsSingle);
    EXPECT_TRUE(planner->Grid()->Ctl3D());
}

TEST_F(PlannerTest, InsertingOrMovingPositionsMovesEachLinkedItemOnce)
{
    // Each item moves once per position change even though the two items are linked to each other.
    planner->SetPositions(4);
    TPlannerItem* a = AddItem(2, 4, 1);
    TPlannerItem* b = AddItem(6, 8, 2);
    a->LinkedItem = b;
    b->LinkedItem = a;
    planner->InsertPosition(0);
    EXPECT_EQ(a->ItemPos(), 2);
    EXPECT_EQ(b->ItemPos(), 3);
    planner->DeletePosition(0);
    EXPECT_EQ(a->ItemPos(), 1);
    EXPECT_EQ(b->ItemPos(), 2);
    // Of 4 positions, 1 goes to 3 and 2 and 3 shift down: a from 1 to 3, b from 2 to 1.
    planner->MovePosition(1, 3); // as a header drag and drop does
    EXPECT_EQ(a->ItemPos(), 3);
    EXPECT_EQ(b->ItemPos(), 1);
    // The link still works for the user's own moves.
    a->SetItemPos(2);
    EXPECT_EQ(b->ItemPos(), 0);
    // No link update is left in progress afterwards.
    EXPECT_FALSE(planner->Items()->LinkUpdating());
}
