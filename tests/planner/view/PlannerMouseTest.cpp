// The planner grid's mouse, used on a shown planner as a person would:
// clicks that select and edit, drags that move and resize, right-click
// menus, marks, images, anchors, hover cursors, hints, and handlers that
// free the item in the middle of it all.
#include "tests/planner/view/PaintFixture.h"

#include "markup/THintWindow.h"
#include "planner/view/TGridHitTest.h"
#include "planner/view/TItemEditors.h"
#include "planner/view/TPlannerMouse.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/SafeOpen.h"
#include "platform/controls/TDragManager.h"
#include "platform/controls/TInplaceMemo.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/graphics/TImageList.h"
#include "platform/richtext/RichText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <tuple>

// Drives the grid with QTest mouse events at points worked out from the hit test of the last
// paint, and records move and size reports in the same six-tuple layout as the keys tests.
class MouseTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        QApplication::setActiveWindow(planner.get());
        // Connect focuses the grid and installs the two report handlers on the current planner.
        Connect();
    }

    void Connect()
    {
        planner->Grid()->SetFocus();
        planner->OnItemMove = [this](TObject*, TPlannerItem*, int fb, int fe, int fp, int tb, int te, int tp) {
            moves.push_back({fb, fe, fp, tb, te, tp});
        };
        planner->OnItemSize = [this](TObject*, TPlannerItem*, int pos, int fb, int fe, int tb, int te) {
            // A size report has one position, so it fills both the third and sixth places, in the
            // same layout as a move.
            sizes.push_back({fb, fe, pos, tb, te, pos});
        };
    }

    TPlannerGrid* Grid() const { return planner->Grid(); }
    // QTest takes widget coordinates, and the planner's points are inside the border, so W adds
    // the border width on both axes: with a border of 2, (10,10) becomes (12,12).
    QPoint W(TPoint p) const { return QPoint(p.X + Grid()->BorderWidth(), p.Y + Grid()->BorderWidth()); }

    // The item's box over its slots, from its first cell.
    TRect Box(const TPlannerItem* item) const
    {
        // The item's first slot and position are turned into a grid cell, and the hit test works
        // out the item's box from that cell.
        const TCellIndex cell = planner->Geometry().CellOf({item->ItemBegin(), item->ItemPos()});
        return TGridHitTest(*planner, *Grid()).ItemBox(*item, {cell.Col, cell.Row});
    }
    TItemZones Zones(TPlannerItem* item) const
    {
        // The same cell lookup gives the item's zones: marks, image band and text, where the hit
        // test finds them.
        const TCellIndex cell = planner->Geometry().CellOf({item->ItemBegin(), item->ItemPos()});
        return TGridHitTest(*planner, *Grid()).ZonesOf(*item, {cell.Col, cell.Row});
    }
    // A point inside the item, away from its track, caption and edges.
    TPoint Inside(const TPlannerItem* item) const
    {
        // Vertical: 4 px right of the middle and 12 px above the bottom; horizontal: 12 px left of
        // the right edge and 4 px below the middle. The offsets keep the point off the track along
        // the left or top edge, off the caption and off both resize edges.
        const TRect b = Box(item);
        return planner->IsVertical() ? TPoint((b.Left + b.Right) / 2 + 4, b.Bottom - 12)
                                     : TPoint(b.Right - 12, (b.Top + b.Bottom) / 2 + 4);
    }
    TPoint Track(const TPlannerItem* item) const
    {
        // The track is the strip along the item's left edge when vertical, or its top edge when
        // horizontal; the point is one pixel inside it, halfway along the item.
        const TRect b = Box(item);
        return planner->IsVertical() ? TPoint(b.Left + 1, (b.Top + b.Bottom) / 2) : TPoint((b.Left + b.Right) / 2, b.Top + 1);
    }
    TPoint BeginEdge(const TPlannerItem* item) const
    {
        const TRect b = Box(item);
        // The begin edge is the item's top when vertical and its left when horizontal; the point
        // is one pixel inside it and 20 or 12 px along it, away from the track.
        return planner->IsVertical() ? TPoint(b.Left + 20, b.Top + 1) : TPoint(b.Left + 1, b.Top + 12);
    }
    TPoint EndEdge(const TPlannerItem* item) const
    {
        const TRect b = Box(item);
        // Two pixels inside the bottom (vertical) or the right (horizontal) edge, where a drag
        // resizes the end.
        return planner->IsVertical() ? TPoint(b.Left + 20, b.Bottom - 2) : TPoint(b.Right - 2, b.Top + 12);
    }
    // The centre of a slot cell.
    TPoint CellCentre(int slot, int pos) const
    {
        // A slot and position are mapped to a grid cell, and the centre of that cell's rectangle
        // is returned, in grid client coordinates.
        const TCellIndex c = planner->Geometry().CellOf({slot, pos});
        const TRect r = Grid()->CellRect(c.Col, c.Row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    void Press(TPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        // The left button is the default; callers pass Qt::RightButton for menu tests.
        QTest::mousePress(Grid(), b, mods, W(p));
    }
    void Release(TPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(Grid(), b, {}, W(p)); }
    void Click(TPoint p, Qt::KeyboardModifiers mods = {})
    {
        Press(p, mods);
        Release(p);
    }
    void MoveTo(TPoint p) { QTest::mouseMove(Grid(), W(p)); }
    // Press, move in two steps, release.
    void Drag(TPoint from, TPoint to)
    {
        Press(from);
        MoveTo(TPoint((from.X + to.X) / 2, (from.Y + to.Y) / 2));
        MoveTo(to);
        Release(to);
    }
    void Select(TPlannerItem* item)
    {
        // The points come from the zones of the last paint, so the planner is painted before the
        // click.
        Render(); // the parts are where the last paint put them
        Click(Inside(item));
        ASSERT_EQ(planner->Items()->SelectedItem(), item);
        // Any editor the click opened is closed, so the test goes on from a plain selected item.
        planner->EndEdits();
    }
    static std::tuple<int, int, int> Place(const TPlannerItem* i) { return {i->ItemBegin(), i->ItemEnd(), i->ItemPos()}; }
    // One slot along the time axis is a row's height when time runs down and a column's width when
    // it runs across.
    int Step() const { return planner->IsVertical() ? Grid()->DefaultRowHeight() : Grid()->DefaultColWidth(); }
    // A point `count` slots further along the time axis and `positions`
    // positions across.
    TPoint Shifted(TPoint p, int count, int positions) const
    {
        // The size of one position is read from the first position's column or row, and every
        // position is taken to have that size: vertical, with across 100 and step 20,
        // Shifted((50,60),3,1) gives (150,120).
        const int across = planner->IsVertical() ? Grid()->ColWidths(planner->Geometry().FirstPosCol())
                                                 : Grid()->RowHeights(planner->Geometry().FirstPosRow());
        return planner->IsVertical() ? TPoint(p.X + positions * across, p.Y + count * Step())
                                     : TPoint(p.X + count * Step(), p.Y + positions * across);
    }

    using Report = std::tuple<int, int, int, int, int, int>;
    std::vector<Report> moves, sizes;
};

// --- selection and edit ----------------------------------------------------

TEST_F(MouseTest, TheFirstClickSelectsAndTheSecondEdits)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    int leftClicks = 0, selects = 0;
    // A bool adds 0 or 1, so only clicks on this item are counted.
    planner->OnItemLeftClick = [&](TObject*, TPlannerItem* i) { leftClicks += i == item; };
    planner->OnItemSelect = [&](TObject*, TPlannerItem* i) { selects += i == item; };
    Render();
    Click(Inside(item));
    EXPECT_TRUE(item->Selected());
    EXPECT_TRUE(item->Focus());
    EXPECT_FALSE(planner->Editors().Editing());
    EXPECT_EQ(selects, 1);
    // A second click on the already selected item opens the editor; OnItemLeftClick fires for both
    // clicks, OnItemSelect only for the first.
    Click(Inside(item));
    EXPECT_TRUE(planner->Editors().Editing());
    EXPECT_EQ(planner->Editors().EditedItem(), item);
    EXPECT_EQ(leftClicks, 2);
    EXPECT_EQ(selects, 1) << "a second click on the selected item selects nothing new";
}

TEST_F(MouseTest, EditDirectOpensTheEditorAtTheFirstClick)
{
    planner->SetEditDirect(true);
    TPlannerItem* item = PlainItem(4, 8, 1);
    Render();
    Click(Inside(item));
    EXPECT_TRUE(item->Selected());
    EXPECT_EQ(planner->Editors().EditedItem(), item);
}

TEST_F(MouseTest, AClickOnEmptyGridOrInTheGapStripUnselectsAndReportsTheCells)
{
    // With the display starting at slot 10, reported slots are shifted by 10: grid slot 12 is
    // reported as 22.
    planner->Display()->SetDisplayStart(10);
    TPlannerItem* item = PlainItem(4, 8, 1);
    std::vector<std::tuple<int, int, int>> clicks;
    planner->OnPlannerLeftClick = [&](TObject*, int pos, int from, int, int to, int) { clicks.push_back({pos, from, to}); };
    Select(item);
    // The last ItemGap pixels beside the item show the grid.
    const TRect box = Box(item);
    // Half the item gap past the box's right edge lands in the strip that shows the grid, so the
    // click counts as a click on an empty cell.
    Click(TPoint(box.Right + planner->ItemGap() / 2, (box.Top + box.Bottom) / 2));
    EXPECT_FALSE(item->Selected());
    EXPECT_EQ(planner->Items()->SelectedItem(), nullptr);
    Select(item);
    // A click on slot 12 at position 2 is reported as (2,22,23): the display start is added, and
    // the range is one slot long.
    Click(CellCentre(12, 2));
    EXPECT_FALSE(item->Selected());
    ASSERT_EQ(clicks.size(), 2u);
    // The gap click was at the box's vertical middle, so the reported slot is the item's middle:
    // (4+8)/2 = 6, plus 10, gives 16 to 17.
    const int middle = (item->ItemBegin() + item->ItemEnd()) / 2;
    EXPECT_EQ(clicks[0], std::make_tuple(1, 10 + middle, 10 + middle + 1)) << "the gap strip beside the item";
    EXPECT_EQ(clicks[1], std::make_tuple(2, 22, 23));
}

TEST_F(MouseTest, CtrlClickTogglesWithMultiSelectAndUnselectsOthersWithout)
{
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        // Each case builds a new 500 by 600 planner, and the new planner must be made the active
        // window again.
        NewPlanner(500, 600);
        QApplication::setActiveWindow(planner.get());
        planner->SetMultiSelect(multi);
        TPlannerItem* a = PlainItem(2, 4, 0);
        TPlannerItem* b = PlainItem(6, 8, 1);
        Select(a);
        Click(Inside(b), Qt::ControlModifier);
        EXPECT_TRUE(b->Selected());
        // With MultiSelect, a stays selected beside b; without it, the Ctrl-click on b unselects
        // a.
        EXPECT_EQ(a->Selected(), multi);
        Click(Inside(b), Qt::ControlModifier);
        EXPECT_FALSE(b->Selected()) << "a Ctrl-click on a selected item unselects it";
    }
}

TEST_F(MouseTest, DraggingOverCellsKeepsTheSelectionInThePositionWhereItBegan)
{
    std::vector<std::tuple<int, int, int>> changes;
    planner->OnPlannerSelChange = [&](TObject*, int pos, int from, int, int to, int) { changes.push_back({pos, from, to}); };
    // The press is at slot 3, position 1. The moves cross positions 2 and 0, yet the selection
    // stays in position 1 (Left equals Right) and grows to slot 7, which is reported as end 8.
    Press(CellCentre(3, 1));
    MoveTo(CellCentre(6, 2));
    MoveTo(CellCentre(7, 0));
    Release(CellCentre(7, 0));
    const TGridRect sel = Grid()->Selection();
    EXPECT_EQ(sel.Left, sel.Right);
    EXPECT_EQ(planner->SelPos(), 1);
    EXPECT_EQ(planner->SelBegin(), 3);
    EXPECT_EQ(planner->SelEnd(), 8);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_tuple(1, 3, 8));
}

TEST_F(MouseTest, DoubleClicksReachTheItemOrTheGrid)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    TPlannerItem* clicked = nullptr;
    int gridDouble = 0;
    planner->OnItemDblClick = [&](TObject*, TPlannerItem* i) { clicked = i; };
    planner->OnPlannerDblClick = [&](TObject*, int, int, int, int, int) { ++gridDouble; };
    Render();
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, W(Inside(item)));
    EXPECT_EQ(clicked, item);
    // A double-click on an empty cell goes to OnPlannerDblClick, once.
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, W(CellCentre(14, 0)));
    EXPECT_EQ(gridDouble, 1);
}

// --- drags ---------------------------------------------------------------------

class MouseDragTest : public MouseTest, public ::testing::WithParamInterface<TSideBarPosition> {
protected:
    void SetUp() override
    {
        MouseTest::SetUp();
        // Each case runs with one sidebar side, so the drag tests cover time running down and
        // across.
        Shape(GetParam());
    }
};

TEST_P(MouseDragTest, TheTrackMovesTheItemToAnotherSlotAndPositionWithOneReport)
{
    TPlannerItem* item = PlainItem(4, 6, 0);
    Select(item);
    const TPoint from = Track(item);
    Press(from);
    // The moves go one slot, then two slots and one position, then three slots and one position;
    // the item follows by whole slots and keeps its length, so (4,6,0) ends at (7,9,1).
    MoveTo(Shifted(from, 1, 0));
    MoveTo(Shifted(from, 2, 1));
    MoveTo(Shifted(from, 3, 1));
    EXPECT_EQ(Place(item), std::make_tuple(7, 9, 1)) << "the item follows the mouse by whole slots";
    EXPECT_TRUE(moves.empty()) << "nothing is reported before the release";
    // The release gives the only report, from the place before the drag to the place after it.
    Release(Shifted(from, 3, 1));
    EXPECT_EQ(moves, (std::vector<Report>{{4, 6, 0, 7, 9, 1}}));
    EXPECT_FALSE(planner->Grid()->Mouse().Drag().Active());
}

TEST_P(MouseDragTest, EitherEdgeResizesAndAnItemKeepsOneSlot)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    Select(item);
    // Dragging the end edge two slots later moves the end from 8 to 10.
    Drag(EndEdge(item), Shifted(EndEdge(item), 2, 0));
    EXPECT_EQ(Place(item), std::make_tuple(4, 10, 1));
    // Dragging the begin edge three slots earlier moves the begin from 4 to 1.
    Drag(BeginEdge(item), Shifted(BeginEdge(item), -3, 0));
    EXPECT_EQ(Place(item), std::make_tuple(1, 10, 1));
    // Towards the end and past it: the begin stops one slot before it.
    const TPoint from = BeginEdge(item);
    Press(from);
    // The begin edge is pushed 7, 8, 9 and then 30 slots: 1+7 = 8, then 9; 10 and 31 would reach
    // or pass the end at 10, so the begin stops at 9 and one slot is left.
    for (const int by : {7, 8, 9, 30})
        MoveTo(Shifted(from, by, 0));
    Release(Shifted(from, 30, 0));
    EXPECT_EQ(Place(item), std::make_tuple(9, 10, 1));
    EXPECT_EQ(sizes, (std::vector<Report>{{4, 8, 1, 4, 10, 1}, {4, 10, 1, 1, 10, 1}, {1, 10, 1, 9, 10, 1}}));
    EXPECT_TRUE(moves.empty());
}

INSTANTIATE_TEST_SUITE_P(Orientations, MouseDragTest, ::testing::Values(spLeft, spRight, spTop));

TEST_F(MouseTest, AMoveStopsAtOtherItemsAndAtTheGridsEnds)
{
    // With overlap off, a move that would cover another item is refused.
    planner->SetOverlap(false);
    TPlannerItem* item = PlainItem(4, 6, 0);
    // The blocker covers slots 9 to 12 in the same position 0.
    PlainItem(9, 12, 0);
    Select(item);
    const TPoint from = Track(item);
    Press(from);
    MoveTo(Shifted(from, 2, 0));
    // Four slots would give (8,10), which overlaps 9..12, so the item stays at (6,8) from the step
    // before.
    MoveTo(Shifted(from, 4, 0)); // onto the other item: refused
    EXPECT_EQ(Place(item), std::make_tuple(6, 8, 0));
    // Ten slots back would begin at -6, before the first slot, so the item stays where it was.
    MoveTo(Shifted(from, -10, 0)); // before the first slot: refused
    EXPECT_EQ(Place(item), std::make_tuple(6, 8, 0));
    MoveTo(Shifted(from, -4, 0));
    EXPECT_EQ(Place(item), std::make_tuple(0, 2, 0));
    // Seven positions across is past the last one, so the item stays in the last position.
    MoveTo(Shifted(from, -4, 7)); // beyond the last position: it stays in the last one
    EXPECT_EQ(std::get<2>(Place(item)), planner->Positions() - 1);
    Release(Shifted(from, -4, 7));
    // However many steps are held or refused, the release gives one report.
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(MouseTest, AnItemEndingAtTheLastSlotCannotBeMovedFurther)
{
    const int n = planner->Display()->SlotCount();
    // The item takes the last two slots; its end n is one past the last slot.
    TPlannerItem* item = PlainItem(n - 2, n, 1);
    // The grid is scrolled to its end, so the item at the last slots is on screen.
    Grid()->SetTopRow(Grid()->RowCount());
    Select(item);
    const TPoint from = Track(item);
    // A drag that goes nowhere is still reported, as the first of the two reports.
    Drag(from, Shifted(from, 0, 0));
    Press(from);
    // Three slots down in y (time runs down here): the item already ends at the last slot, so it
    // does not move.
    MoveTo(TPoint(from.X, from.Y + 3 * Step()));
    Release(TPoint(from.X, from.Y + 3 * Step()));
    EXPECT_EQ(Place(item), std::make_tuple(n - 2, n, 1));
    // Reported all the same, with from and to equal.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1], (Report{n - 2, n, 1, n - 2, n, 1}));
}

TEST_F(MouseTest, InThePeriodModesWithoutClipAMovePastTheEndIsClipped)
{
    planner->Mode()->SetPlannerType(plDayPeriod);
    // In the day period mode the slots span these ten days, so n is the number of slots in the
    // period.
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    const int n = planner->Display()->SlotCount();
    ASSERT_GT(n, 4);
    TPlannerItem* item = PlainItem(n - 3, n - 1, 0);
    Select(item);
    const TPoint from = Track(item);
    // Two slots later would end at n+1; the end stops at n, and EndCrossing becomes 1.
    Drag(from, Shifted(from, 2, 0));
    EXPECT_EQ(item->ItemEnd(), n);
    EXPECT_EQ(item->EndCrossing, 1);
}

TEST_F(MouseTest, FixedItemsMoveOnlyAsTheyMay)
{
    TPlannerItem* timeOnly = PlainItem(2, 4, 0);
    // With FixedPosition the item changes time but not position: two slots and one position give
    // (4,6,0).
    timeOnly->SetFixedPosition(true);
    Select(timeOnly);
    Drag(Track(timeOnly), Shifted(Track(timeOnly), 2, 1));
    EXPECT_EQ(Place(timeOnly), std::make_tuple(4, 6, 0));

    TPlannerItem* fixed = PlainItem(10, 12, 1);
    // With FixedPos the track drag does not move the item, but the end edge still resizes it.
    fixed->SetFixedPos(true);
    Select(fixed);
    Drag(Track(fixed), Shifted(Track(fixed), 3, 1));
    EXPECT_EQ(Place(fixed), std::make_tuple(10, 12, 1)) << "FixedPos never moves";
    Drag(EndEdge(fixed), Shifted(EndEdge(fixed), 2, 0));
    EXPECT_EQ(Place(fixed), std::make_tuple(10, 14, 1)) << "but its edges still resize";

    // FixedSize as well blocks the edge drag, so the item stays at 10..14.
    fixed->SetFixedSize(true);
    Drag(EndEdge(fixed), Shifted(EndEdge(fixed), 2, 0));
    EXPECT_EQ(Place(fixed), std::make_tuple(10, 14, 1));

    TPlannerItem* scenery = PlainItem(16, 18, 2);
    scenery->SetBackground(true);
    // The background item is selected directly with SelectAt, and its selection is checked before
    // the drags.
    planner->Items()->SelectAt(16, 2, false, 5);
    ASSERT_EQ(planner->Items()->SelectedItem(), scenery);
    Render();
    // Neither the track nor the end edge starts a drag on a background item.
    Drag(Track(scenery), Shifted(Track(scenery), 2, 0));
    Drag(EndEdge(scenery), Shifted(EndEdge(scenery), 2, 0));
    EXPECT_EQ(Place(scenery), std::make_tuple(16, 18, 2)) << "a background item never starts a drag";
}

TEST_F(MouseTest, DirectMoveAndReadOnlyItemsMoveFromTheFirstClick)
{
    struct Case {
        bool directMove, readOnly, fixedPos, moves;
    };
    // DirectMove alone moves, and ReadOnly alone moves; with neither, the item does not move; with
    // all three, FixedPos keeps it in place.
    for (const Case c : {Case{true, false, false, true}, Case{false, true, false, true}, Case{false, false, false, false},
                         Case{true, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.directMove << c.readOnly << c.fixedPos);
        NewPlanner(500, 600);
        QApplication::setActiveWindow(planner.get());
        planner->SetDirectMove(c.directMove);
        TPlannerItem* item = PlainItem(4, 6, 1);
        item->SetReadOnly(c.readOnly);
        item->SetFixedPos(c.fixedPos);
        Render();
        const TPoint from = Inside(item);
        // The drag starts inside an item that is not selected yet, not on its track.
        Drag(from, Shifted(from, 3, 0));
        EXPECT_EQ(item->ItemBegin(), c.moves ? 7 : 4);
        // In no case does the drag leave an editor open.
        EXPECT_FALSE(planner->Editors().Editing());
    }
}

TEST_F(MouseTest, VetoesHoldTheItemButTheReleaseStillReports)
{
    TPlannerItem* item = PlainItem(4, 6, 1);
    int asked = 0;
    planner->OnItemMoving = [&](TObject*, TPlannerItem*, int deltaBegin, int deltaPos, bool& allow) {
        ++asked;
        // The deltas are measured from where the drag began: one slot later is allowed, three is
        // refused, and any change of position is refused.
        allow = deltaPos == 0 && deltaBegin < 2; // one slot later at most, never across
    };
    // Every resize is refused.
    planner->OnItemSizing = [&](TObject*, TPlannerItem*, int, int, bool& allow) { allow = false; };
    Select(item);
    const TPoint from = Track(item);
    Press(from);
    MoveTo(Shifted(from, 1, 0));
    MoveTo(Shifted(from, 3, 0));
    MoveTo(Shifted(from, 1, 1));
    Release(Shifted(from, 1, 1));
    // One slot is allowed, three slots are refused, and the step across positions is refused, so
    // the item ends at (5,7,1).
    EXPECT_EQ(Place(item), std::make_tuple(5, 7, 1));
    // The handler is asked at least once for each of the three moves.
    EXPECT_GE(asked, 3);
    Drag(EndEdge(item), Shifted(EndEdge(item), 2, 0));
    EXPECT_EQ(Place(item), std::make_tuple(5, 7, 1));
    // The move is reported once, from the start to the last allowed place.
    EXPECT_EQ(moves, (std::vector<Report>{{4, 6, 1, 5, 7, 1}}));
    // The refused resize is still reported on release, with from and to equal.
    EXPECT_EQ(sizes, (std::vector<Report>{{5, 7, 1, 5, 7, 1}}));
}

TEST_F(MouseTest, AnItemFreedByAVetoHandlerEndsTheDragWithoutAReport)
{
    TPlannerItem* item = PlainItem(4, 6, 1);
    TPlannerItem* other = PlainItem(10, 12, 1);
    // This handler frees the item in the middle of the drag.
    planner->OnItemMoving = [&](TObject*, TPlannerItem* i, int, int, bool&) { delete i; };
    Select(item);
    const TPoint from = Track(item);
    Press(from);
    MoveTo(Shifted(from, 1, 0));
    MoveTo(Shifted(from, 2, 0));
    Release(Shifted(from, 2, 0));
    // Only the other item is left.
    EXPECT_EQ(planner->Items()->Count(), 1);
    EXPECT_EQ(Place(other), std::make_tuple(10, 12, 1)) << "the drag never switches to another item";
    EXPECT_TRUE(moves.empty());
    // The drag ends when its item is freed, and no drag is left running.
    EXPECT_FALSE(Grid()->Mouse().Drag().Active());
}

TEST_F(MouseTest, DraggingToTheTopScrollsAlongAndKeepsTheItemUnderTheMouse)
{
    // The grid starts at row 10, and the item is at slots 12 to 14.
    Grid()->SetTopRow(10);
    TPlannerItem* item = PlainItem(12, 14, 1);
    Select(item);
    const TPoint from = Track(item);
    Press(from);
    // Moving one and then two slots up takes the item past the top: the grid scrolls (its top row
    // goes below 10), and the item follows to begin at 10 or earlier.
    for (int k = 1; k <= 2; ++k)
        MoveTo(Shifted(from, -k, 0));
    EXPECT_LT(Grid()->TopRow(), 10);
    EXPECT_LE(item->ItemBegin(), 10);
    Release(Shifted(from, -2, 0));
}

TEST_F(MouseTest, AMouseRestingBelowTheGridKeepsTheDragScrolling)
{
    TPlannerItem* item = PlainItem(10, 12, 1);
    Select(item);
    const TPoint from = Track(item);
    Press(from);
    // The point is 4 px below the grid's client area.
    const TPoint below(from.X, Grid()->ClientHeight() + 4);
    MoveTo(below);
    const int top = Grid()->TopRow();
    const int begin = item->ItemBegin();
    // With the mouse outside, a repeat timer keeps the drag going.
    EXPECT_TRUE(Grid()->TimerRunning(TItemDrag::RepeatTimer));
    // Waiting eight repeat intervals gives the timer time to fire several times while the mouse
    // stays still.
    QTest::qWait(8 * TItemDrag::RepeatInterval);
    EXPECT_GT(Grid()->TopRow(), top) << "the grid went on scrolling with the mouse at rest";
    EXPECT_GT(item->ItemBegin(), begin);
    // The item is moved along with the scroll, so its end reaches at least the last visible row.
    EXPECT_GE(item->ItemEnd(), Grid()->TopRow() + Grid()->VisibleRowCount() - 1) << "the item stays in view";
    MoveTo(from);
    // Back inside the grid, the repeat timer stops.
    EXPECT_FALSE(Grid()->TimerRunning(TItemDrag::RepeatTimer)) << "back inside, the repeat stops";
    Release(from);
    // The scrolled steps and the mouse steps end in one report on release.
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(MouseTest, TheTimeHintFollowsADragOnlyWithHintOnItemChange)
{
    for (const bool hint : {true, false}) {
        SCOPED_TRACE(hint);
        NewPlanner(500, 600);
        QApplication::setActiveWindow(planner.get());
        planner->SetHintOnItemChange(hint);
        // The slots are half hours, so slot 16 is 8:00; two slots later the item begins at 18,
        // 9:00, and the hint text starts with "9".
        TPlannerItem* item = PlainItem(16, 18, 1); // 8:00 - 9:00 in half hours
        Select(item);
        const TPoint from = Track(item);
        Press(from);
        MoveTo(Shifted(from, 2, 0));
        // Without HintOnItemChange the drag has no hint window at all.
        THintWindow* window = Grid()->Mouse().Drag().Hint();
        ASSERT_EQ(window != nullptr, hint);
        if (hint) {
            EXPECT_TRUE(window->isVisible());
            // The hint shows the item's start time and end time, joined by " - ".
            EXPECT_EQ(window->Text(), item->StartTimeString() + " - " + item->EndTimeString());
            EXPECT_TRUE(window->Text().startsWith(QStringLiteral("9")));
        }
        Release(Shifted(from, 2, 0));
        if (hint) {
            // The release takes the hint window down.
            EXPECT_FALSE(window->isVisible());
        }
        EXPECT_EQ(item->ItemBegin(), 18);
    }
}

// --- right button --------------------------------------------------------------

TEST_F(MouseTest, ARightClickOpensTheItemsMenuThenItemPopupEachPrepared)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    // Both menus are owned by the planner.
    auto* own = new TPopupMenu(planner.get());
    auto* shared = new TPopupMenu(planner.get());
    own->Add("own");
    shared->Add("shared");
    item->SetPopupMenu(own);
    planner->SetItemPopup(shared);
    std::vector<QString> events;
    planner->OnItemRightClick = [&](TObject*, TPlannerItem*) { events.push_back("right click"); };
    planner->OnItemPopupPrepare = [&](TObject*, TPopupMenu* m, TPlannerItem* i) {
        events.push_back("prepare " + m->Items(0)->Caption + (i == item ? " for item" : ""));
    };
    // The handler stands in for showing a menu while this object exists; its return picks the
    // entry, and -1 picks none.
    TScopedPopupMenuHandler menus([&](const TPopupMenu& m, int, int) {
        events.push_back("open " + m.Items(0)->Caption + (planner->PopupItem() == item ? " for item" : ""));
        return -1;
    });
    const TGridRect before = Grid()->Selection();
    Render();
    Press(Inside(item), {}, Qt::RightButton);
    Release(Inside(item), Qt::RightButton);
    // The right-click event comes first; then the item's own menu is prepared and opened, and then
    // the planner's ItemPopup is prepared and opened. PopupItem is the item while each menu is
    // open.
    EXPECT_EQ(events, (std::vector<QString>{"right click", "prepare own for item", "open own for item",
                                            "prepare shared for item", "open shared for item"}));
    // The grid's cell selection is compared with the one saved before the click.
    EXPECT_TRUE(Grid()->Selection() == before) << "the right button never changes the cells";
}

TEST_F(MouseTest, ARightClickOnEmptyGridOpensTheGridsMenuWithNoItem)
{
    auto* menu = new TPopupMenu(planner.get());
    menu->Add("grid");
    planner->SetGridPopup(menu);
    // PopupItem is set to an item beforehand, and it must be cleared when the grid's menu opens
    // over an empty cell.
    planner->SetPopupItem(PlainItem(1, 2, 0));
    int reports = 0;
    planner->OnPlannerRightClick = [&](TObject*, int, int, int, int, int) { ++reports; };
    bool opened = false;
    TScopedPopupMenuHandler menus([&](const TPopupMenu& m, int, int) {
        // The grid's menu must open with no popup item and with the grid as its PopupComponent.
        opened = &m == menu && planner->PopupItem() == nullptr && m.PopupComponent() == Grid();
        return -1;
    });
    // The press alone is expected to open the menu and give one report.
    Press(CellCentre(14, 2), {}, Qt::RightButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(reports, 1);
}

TEST_F(MouseTest, HandlersThatFreeTheItemStopTheMenus)
{
    enum Where { InRightClick, InPrepare, InMenuAction };
    for (const Where where : {InRightClick, InPrepare, InMenuAction}) {
        SCOPED_TRACE(where);
        NewPlanner(500, 600);
        QApplication::setActiveWindow(planner.get());
        TPlannerItem* item = PlainItem(4, 8, 1);
        auto* menu = new TPopupMenu(planner.get());
        int actions = 0;
        // The entry frees the popup item, and PopupItem must be cleared at once.
        menu->Add("delete", [&](TObject*) {
            ++actions;
            delete planner->PopupItem();
            EXPECT_EQ(planner->PopupItem(), nullptr);
        });
        item->SetPopupMenu(menu);
        // The same menu is both the item's own and the planner's ItemPopup, so it could open
        // twice.
        planner->SetItemPopup(menu);
        if (where == InRightClick)
            planner->OnItemRightClick = [](TObject*, TPlannerItem* i) { delete i; };
        if (where == InPrepare)
            planner->OnItemPopupPrepare = [](TObject*, TPopupMenu*, TPlannerItem* i) { delete i; };
        int opened = 0;
        TScopedPopupMenuHandler menus([&](const TPopupMenu&, int, int) {
            ++opened;
            // Returning 0 picks the "delete" entry; -1 picks none.
            return where == InMenuAction ? 0 : -1;
        });
        Render();
        Press(Inside(item), {}, Qt::RightButton);
        // In every case the item ends up freed.
        EXPECT_EQ(planner->Items()->Count(), 0);
        // An item freed in the right-click or prepare handler opens no menu; an item freed by the
        // menu's entry opens one menu only.
        EXPECT_EQ(opened, where == InMenuAction ? 1 : 0) << "no menu opens for an item that has gone";
        EXPECT_EQ(actions, where == InMenuAction ? 1 : 0);
    }
}

// --- parts of a selected item ------------------------------------------------

TEST_F(MouseTest, MarksOpenOnlyWhatTheSafeOpenerAcceptsAndTheAttachmentComesFirst)
{
    TPlannerItem* item = PlainItem(4, 10, 1);
    item->SetCaptionType(ctText);
    item->SetCaptionText("Visit");
    // The URL and the attachment are ones that the opener must refuse.
    item->SetURL("javascript:alert(1)");
    item->SetAttachement("/bin/sh");
    std::vector<QString> links;
    planner->OnItemURLClick = [&](TObject*, TPlannerItem*, const QString& link, bool&) { links.push_back("url " + link); };
    planner->OnItemAttachementClick = [&](TObject*, TPlannerItem*, const QString& link, bool&) {
        links.push_back("file " + link);
    };
    std::vector<QUrl> opened;
    // This handler takes every open request and records its URL.
    TScopedOpenHandler opener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<QString> refusals;
    // Refusal messages are collected and answered with mrOk.
    TScopedMessageHandler messages([&](const TMessageRequest& r) {
        refusals.push_back(r.Text);
        return mrOk;
    });
    Select(item);
    Render();
    const TItemZones zones = Zones(item);
    ASSERT_FALSE(zones.AttachmentMark.IsEmpty());
    ASSERT_FALSE(zones.LinkMark.IsEmpty());
    // The attachment mark takes the far right, so the link mark ends to its left.
    EXPECT_LT(zones.LinkMark.Right, zones.AttachmentMark.Right) << "the attachment takes the far right";
    const auto centre = [](const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };
    // Both clicks reach their handlers, which leave autoHandle as it is; neither target is opened,
    // two refusals are shown, and no editor starts.
    Click(centre(zones.AttachmentMark));
    Click(centre(zones.LinkMark));
    EXPECT_EQ(links, (std::vector<QString>{"file /bin/sh", "url javascript:alert(1)"}));
    EXPECT_TRUE(opened.empty()) << "neither a program nor a script URL is opened";
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_FALSE(planner->Editors().Editing());

    // An https URL is opened: one request, with the URL unchanged.
    item->SetURL("https://example.org/plan");
    Render();
    Click(centre(Zones(item).LinkMark));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://example.org/plan"));

    // The application may take the click itself.
    planner->OnItemURLClick = [](TObject*, TPlannerItem*, const QString&, bool& autoHandle) { autoHandle = false; };
    Click(centre(Zones(item).LinkMark));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MouseTest, TheMarksAreWhereTheyAreDrawn)
{
    TPlannerItem* item = PlainItem(4, 10, 1);
    item->SetCaptionType(ctText);
    item->SetURL("https://example.org");
    Select(item);
    Render();
    const TRect mark = Zones(item).LinkMark;
    const int b = Grid()->BorderWidth();
    // The mark's box is shifted by the border width, as W does, to find it in the rendered
    // picture.
    const QRect inImage(mark.Left + b, mark.Top + b, mark.Width(), mark.Height());
    // Some pixels have the caption colour and some do not: the mark lies on the caption band, with
    // its strokes in another colour.
    const int caption = Count(CaptionQ, inImage);
    EXPECT_GT(caption, 0) << "the mark sits on the caption band";
    EXPECT_LT(caption, inImage.width() * inImage.height()) << "and its strokes are drawn there";
}

TEST_F(MouseTest, ImageClicksNameTheImageAndMissNothingElse)
{
    // Three solid 16 by 16 images, at indexes 0 to 2.
    auto* images = new TImageList(16, 16, planner.get());
    for (const Qt::GlobalColor c : {Qt::blue, Qt::magenta, Qt::cyan}) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(c);
        images->AddImage(image);
    }
    planner->SetPlannerImages(images);
    TPlannerItem* item = PlainItem(4, 12, 1);
    // ImageID shows one image, and ImageIndexes adds a second, so the band holds two images.
    item->SetImageID(0);
    item->ImageIndexes()->Add(2);
    std::vector<int> hits;
    planner->OnItemImageClick = [&](TObject*, TPlannerItem*, int index) { hits.push_back(index); };
    Select(item);
    Render();
    const TItemZones zones = Zones(item);
    ASSERT_EQ(zones.ImageCount, 2);
    // The clicks are 4 px into the band, 2 px into each image, and 6 px past the last one.
    const int y = zones.Images.Top + 4;
    Click(TPoint(zones.Images.Left + 2, y));
    Click(TPoint(zones.Images.Left + zones.ImageStep + 2, y));
    Click(TPoint(zones.Images.Right + 6, y)); // in the band, past the images
    // The ImageID image is reported as -1 and the first ImageIndexes entry as 0; the click past
    // the images reports nothing.
    EXPECT_EQ(hits, (std::vector<int>{-1, 0}));
    EXPECT_FALSE(planner->Editors().Editing()) << "no edit starts in the image band";
}

TEST_F(MouseTest, AnAnchorInTheTextFiresItsEventAndShowsTheLinkCursor)
{
    TPlannerItem* item = PlainItem(4, 12, 1);
    // The whole visible text is the link, so a point near the text's top left falls on it.
    item->Text()->SetText("<a href=\"room:12\">Room twelve twelve</a>");
    std::vector<QString> anchors;
    planner->OnItemAnchorClick = [&](TObject*, TPlannerItem*, const QString& a) { anchors.push_back("click " + a); };
    planner->OnItemAnchorEnter = [&](TObject*, TPlannerItem*, const QString& a) { anchors.push_back("enter " + a); };
    planner->OnItemAnchorExit = [&](TObject*, TPlannerItem*, const QString& a) { anchors.push_back("exit " + a); };
    Select(item);
    Render();
    const TRect text = Zones(item).Text;
    const TPoint onLink(text.Left + 8, text.Top + 6);
    MoveTo(onLink);
    // Over the link the grid shows the hand cursor.
    EXPECT_EQ(Grid()->Cursor(), crHandPoint);
    Click(onLink);
    EXPECT_FALSE(planner->Editors().Editing());
    MoveTo(Inside(item));
    EXPECT_NE(Grid()->Cursor(), crHandPoint);
    // Entering, clicking and leaving the link each fire once, in that order, and the click starts
    // no edit.
    EXPECT_EQ(anchors, (std::vector<QString>{"enter room:12", "click room:12", "exit room:12"}));
}

TEST_F(MouseTest, HoverCursorsNameWhatADragWouldDo)
{
    for (const TSideBarPosition shape : {spLeft, spTop}) {
        SCOPED_TRACE(shape);
        NewPlanner(500, 600);
        QApplication::setActiveWindow(planner.get());
        Shape(shape);
        TPlannerItem* item = PlainItem(4, 8, 1);
        TPlannerItem* other = PlainItem(12, 14, 0);
        Select(item);
        MoveTo(Track(item));
        // The track shows the move cursor, and the end edge a resize cursor along the time axis:
        // west-east with spTop, north-south otherwise.
        EXPECT_EQ(Grid()->Cursor(), crSizeAll);
        MoveTo(EndEdge(item));
        EXPECT_EQ(Grid()->Cursor(), shape == spTop ? crSizeWE : crSizeNS);
        MoveTo(Inside(item));
        EXPECT_EQ(Grid()->Cursor(), crDefault);
        MoveTo(Track(other));
        // Another item that is not selected shows no drag cursors.
        EXPECT_EQ(Grid()->Cursor(), crDefault) << "only the selected item shows them";
        item->SetFixedPos(true);
        MoveTo(Track(item));
        // A FixedPos item's track no longer shows the move cursor.
        EXPECT_NE(Grid()->Cursor(), crSizeAll);
    }
}

// --- hints -----------------------------------------------------------------------

TEST_F(MouseTest, HintsShowTheItemsTextAsPlainText)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    // The hint colour must come back in every THintInfo.
    planner->SetHintColor(0x123456);
    struct Case {
        QString text;
        bool html;
        QString shown;
    };
    QTextDocument doc;
    const QString rtf = "{\\rtf1\\ansi {\\b Bold} plain}";
    // Newlines become carriage returns; HTML is stripped to its text, the image included, unless
    // HTMLHint is on; RTF is turned into its plain text.
    const std::vector<Case> cases = {
        {"line one\nline two", false, "line one\rline two"},
        {"<b>bold</b> and <img src=\"file:///etc/passwd\">", false, "bold and "},
        {"<b>bold</b>", true, "<b>bold</b>"},
        {rtf, false, RtfToPlainText(rtf)},
    };
    // An edit in progress in the rich editor is left alone by hints.
    planner->SetRichText("{\\rtf1 kept}");
    // The rich editor holds an edit before the hints; it is read again after the loop to show that
    // hints did not touch it.
    const QString kept = RtfToPlainText(planner->GetRichText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        planner->SetHTMLHint(c.html);
        item->Text()->SetText(c.text);
        THintInfo info;
        info.CursorPos = Inside(item);
        // Hint returns true when the point is on an item with text.
        ASSERT_TRUE(Grid()->Mouse().Hint(info));
        EXPECT_EQ(info.HintStr.trimmed(), c.shown.trimmed());
        EXPECT_EQ(info.HintColor, 0x123456);
    }
    EXPECT_EQ(RtfToPlainText(planner->GetRichText()), kept);

    // A handler's text replaces the item's.
    planner->OnItemHint = [](TObject*, TPlannerItem*, QString& hint) { hint = "from the handler"; };
    THintInfo info;
    info.CursorPos = Inside(item);
    ASSERT_TRUE(Grid()->Mouse().Hint(info));
    EXPECT_EQ(info.HintStr, "from the handler");

    THintInfo empty;
    empty.CursorPos = CellCentre(20, 0);
    // Over an empty cell there is no hint, but the colour is still filled in.
    EXPECT_FALSE(Grid()->Mouse().Hint(empty));
    EXPECT_EQ(empty.HintColor, 0x123456) << "the colour is set with or without an item";
}

TEST_F(MouseTest, NoHintIsPreparedDuringADrag)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    item->Text()->SetText("text");
    Select(item);
    Press(Track(item));
    MoveTo(Shifted(Track(item), 1, 0));
    THintInfo info;
    info.CursorPos = Inside(item);
    // While the drag is running no hint is prepared; after the release, one is.
    EXPECT_FALSE(Grid()->Mouse().Hint(info));
    Release(Shifted(Track(item), 1, 0));
    EXPECT_TRUE(Grid()->Mouse().Hint(info));
}

TEST_F(MouseTest, ScrollSynchMakesTheGridFollowTheThumbWhileItIsDragged)
{
    // The grid's vertical scroll bar is found among its children.
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : Grid()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical)
            bar = b;
    ASSERT_NE(bar, nullptr);
    for (const bool synch : {false, true}) {
        SCOPED_TRACE(synch);
        planner->SetScrollSynch(synch);
        Grid()->SetTopRow(0);
        const int before = Grid()->TopRow();
        // The thumb is held down and moved to the end: with ScrollSynch the grid follows at once.
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        EXPECT_EQ(Grid()->TopRow() != before, synch) << "while the thumb is held";
        bar->setSliderDown(false);
        // In both cases the grid is at the thumb's place after the thumb is let go.
        EXPECT_NE(Grid()->TopRow(), before) << "and once it is let go";
    }
}

// --- drops from other controls ---------------------------------------------------

TEST_F(MouseTest, ADragFromAnotherControlReachesTheSixEventsWithTheirPoints)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    // A separate shown control is the source of the drag.
    TCustomControl source;
    source.resize(50, 50);
    source.show();
    std::vector<QString> events;
    // Enter or move depends on where the pointer was when the drag began.
    const auto name = [](TDragState s) { return s == dsDragLeave ? "leave" : "over"; };
    // The item handler gets the grid as sender, the source control, and accept already true, set
    // before the cell handler.
    planner->OnDragOverItem = [&](TObject* sender, TObject* src, int x, int y, TPlannerItem* i, TDragState s, bool& accept) {
        events.push_back(QStringLiteral("item %1 %2,%3 %4").arg(name(s)).arg(x).arg(y).arg(i == item));
        EXPECT_EQ(sender, Grid());
        EXPECT_EQ(src, &source);
        EXPECT_TRUE(accept) << "the cell handler accepted before";
    };
    planner->OnDragOverCell = [&](TObject*, TObject*, int x, int y, TDragState s, bool& accept) {
        events.push_back(QStringLiteral("cell %1 %2,%3").arg(name(s)).arg(x).arg(y));
        EXPECT_TRUE(accept);
    };
    planner->OnDragDropCell = [&](TObject*, TObject*, int x, int y) { events.push_back(QStringLiteral("drop cell %1,%2").arg(x).arg(y)); };
    planner->OnDragDropItem = [&](TObject*, TObject*, int x, int y, TPlannerItem* i) {
        events.push_back(QStringLiteral("drop item %1,%2 %3").arg(x).arg(y).arg(i == item));
    };
    Render();
    const TPoint onItem = Inside(item);
    // Item events get the grid's cell coordinates, cell events the planner's XYToCell values, so
    // both are worked out here.
    const TGridCoord cell = Grid()->MouseCoord(onItem.X, onItem.Y);
    // The drag starts at once, without waiting for the mouse to move.
    source.BeginDrag(true);
    TDragManager::MoveTo(Grid()->mapToGlobal(W(onItem)));
    TDragManager::Drop(Grid()->mapToGlobal(W(onItem)));
    const QString gridCell = QStringLiteral("%1,%2").arg(cell.X).arg(cell.Y);
    const QPoint plannerCell = planner->XYToCell(onItem.X, onItem.Y);
    const QString cellText = QStringLiteral("%1,%2").arg(plannerCell.x()).arg(plannerCell.y());
    ASSERT_GE(events.size(), 4u);
    // Only the last four events are compared, since enter and move events before them vary: cell
    // over, item over, drop on the cell, drop on the item.
    const std::vector<QString> last(events.end() - 4, events.end());
    EXPECT_EQ(last, (std::vector<QString>{"cell over " + cellText, "item over " + gridCell + " 1",
                                          "drop cell " + cellText, "drop item " + gridCell + " 1"}));
}

TEST_F(MouseTest, ADropIsRefusedUnlessAHandlerAccepts)
{
    TCustomControl source;
    source.show();
    int drops = 0;
    planner->OnDragDropCell = [&](TObject*, TObject*, int, int) { ++drops; };
    // There is only an item handler, and it leaves accept untouched, so the drop must be refused.
    planner->OnDragOverItem = [](TObject*, TObject*, int, int, TPlannerItem*, TDragState, bool&) {};
    source.BeginDrag(true);
    TDragManager::Drop(Grid()->mapToGlobal(W(CellCentre(10, 1))));
    EXPECT_EQ(drops, 0) << "no drag-over handler that accepts: no drop";
}

// --- geometry edge cases ----------------------------------------------------------

TEST_F(MouseTest, ThePositionGapStripIsNoPartOfTheItemWhereverTheSidebarIs)
{
    for (const TSideBarPosition shape : {spLeft, spRight, spLeftRight}) {
        SCOPED_TRACE(shape);
        NewPlanner(600, 600);
        QApplication::setActiveWindow(planner.get());
        Shape(shape);
        // A 12 px gap strip is kept at the start of each position.
        planner->SetPositionGap(12);
        TPlannerItem* item = PlainItem(4, 8, 1);
        Render();
        // Slot 5 at position 1 is inside the item, which covers slots 4 to 8.
        const TCellIndex cell = planner->Geometry().CellOf({5, 1});
        const TRect r = Grid()->CellRect(cell.Col, cell.Row);
        // 6 px from the cell's left is in the 12 px strip; 20 px is past it, on the item.
        Click(TPoint(r.Left + 6, r.Top + 5)); // in the gap strip
        EXPECT_FALSE(item->Selected());
        Click(TPoint(r.Left + 12 + 8, r.Top + 5)); // just past it, on the item
        EXPECT_TRUE(item->Selected());
    }
}

TEST_F(MouseTest, SlotsOfNoSizeNeverDivideByZero)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    item->Text()->SetText("text");
    // A scale of zero or below gives slots of no size.
    for (const int scale : {0, -3}) {
        SCOPED_TRACE(scale);
        planner->Display()->SetDisplayScale(scale);
        Render();
        // A cell centre, a point near the top left, and one on the top edge: each gets a click, a
        // drag and a hint, and none may crash.
        for (const TPoint p : {CellCentre(5, 1), TPoint(40, 3), TPoint(200, 0)}) {
            Click(p);
            Press(p);
            MoveTo(TPoint(p.X + 30, p.Y + 30));
            Release(TPoint(p.X + 30, p.Y + 30));
            THintInfo info;
            info.CursorPos = p;
            Grid()->Mouse().Hint(info);
        }
        planner->Items()->SelectAt(4, 1, false, 5);
        // The item's drag is driven directly: begin a move at (10,10), one step to (60,90), then
        // finish.
        TItemDrag& drag = Grid()->Mouse().Drag();
        drag.Begin(TDragKind::Move, item, TPoint(10, 10));
        drag.Step(TPoint(60, 90));
        drag.Finish();
        // The item's begin and position must stay within the grid.
        EXPECT_GE(item->ItemBegin(), 0);
        EXPECT_LT(item->ItemPos(), planner->Positions());
    }
}

TEST_F(MouseTest, TheItemHintShowsInTheLibrarysWindowAsPlainText)
{
    TPlannerItem* item = PlainItem(4, 8, 1);
    // Img tag, escaped entity, no closing tag.
    item->Text()->SetText("<img src=\"file:///etc/hostname\">&lt;b&gt; not bold");
    planner->SetShowHint(true);
    Render();
    const QPoint at = W(Inside(item));
    // A tooltip help event is sent to the grid, as the application does for a hovering mouse.
    QHelpEvent help(QEvent::ToolTip, at, Grid()->mapToGlobal(at));
    QApplication::sendEvent(Grid(), &help);
    THintWindow* window = Grid()->ItemHint();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The hint window shows plain text, not HTML.
    EXPECT_FALSE(window->Html());
    // Without "</" the text is not markup: shown as it stands, the tag
    // included, and nothing is loaded.
    EXPECT_EQ(window->Text(), item->Text()->Lines().join(QString()));
    // Leaving the item's cell takes it down.
    MoveTo(CellCentre(20, 0));
    // Moving to another cell hides the hint.
    EXPECT_FALSE(window->isVisible());
}
