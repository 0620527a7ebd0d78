// One geometry for the grid, the header, the selection and hit tests, for
// every sidebar position with the sidebar shown and hidden.
#include "tests/planner/view/PlannerFixture.h"

#include "planner/view/TZelHeader.h"

#include <string>

namespace {

// One layout under test: where the sidebar sits and whether it is shown.
struct Shape {
    TSideBarPosition position;
    bool visible;
};

// All eight combinations of the four sidebar positions with the sidebar shown and hidden.
const Shape shapes[] = {{spLeft, true},  {spLeft, false},  {spRight, true},     {spRight, false},
                        {spTop, true},   {spTop, false},   {spLeftRight, true}, {spLeftRight, false}};

std::string nameOf(const Shape& s)
{
    // The label is correct only while the enum's values run 0 to 3 in this order.
    const char* names[] = {"spLeft", "spRight", "spTop", "spLeftRight"};
    return std::string(names[s.position]) + (s.visible ? " shown" : " hidden");
}

} // namespace

TEST_F(PlannerTest, EveryMappingAndItsInverseAgreeForEverySidebarShape)
{
    // Three positions make positions 0 to 2 the valid range for every loop below.
    planner->SetPositions(3);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(nameOf(shape));
        planner->Sidebar()->SetVisible(shape.visible);
        planner->Sidebar()->SetPosition(shape.position);
        // The geometry is taken by value after both sidebar settings have changed, so it describes
        // the current shape.
        const TPlannerGeometry geometry = planner->Geometry();
        TPlannerGrid* grid = planner->Grid();
        // Only the sidebar on top lays time out across; every other shape is vertical.
        ASSERT_EQ(geometry.Vertical(), shape.position != spTop);
        EXPECT_GT(planner->PositionExtent(), 0);
        for (int pos = 0; pos < 3; ++pos) {
            EXPECT_EQ(geometry.PositionOfSection(geometry.SectionOf(pos)), pos);
            EXPECT_EQ(TPlannerGeometry::PositionOfCaptionLine(TPlannerGeometry::CaptionLineOf(pos)), pos);
            // These are the first slot, an inner one and slot 47. With the half-hour slots seen in
            // the item tests (slot 18 is 9:00), slot 47 is 23:30.
            for (int slot : {0, 5, 47}) {
                const TCellIndex cell = geometry.CellOf({slot, pos});
                // CellOf and PlaceOf must invert each other exactly in every layout, including the
                // hidden-sidebar ones.
                ASSERT_EQ(geometry.PlaceOf(cell), (TSlotPlace{slot, pos})) << "slot " << slot << " pos " << pos;
                EXPECT_TRUE(geometry.IsPositionCell(cell));
                // A real, scrolling cell of the grid, mapped back alike by it.
                EXPECT_LT(cell.Col, grid->ColCount());
                EXPECT_LT(cell.Row, grid->RowCount());
                EXPECT_GE(cell.Col, grid->FixedCols());
                EXPECT_GE(cell.Row, grid->FixedRows());
                // The grid reports slot in X and position in Y whatever the orientation, so the
                // pair compares directly with (slot, pos).
                const TGridCoord back = grid->CellSlot(cell.Col, cell.Row);
                EXPECT_EQ(std::make_pair(back.X, back.Y), std::make_pair(slot, pos));
            }
        }
        // The sidebar's own line shows no position.
        const int sidebarLine = geometry.SidebarLine();
        // The sidebar line is a column in vertical layouts and a row with the sidebar on top.
        // Index 3 picks some cell along it.
        const TCellIndex sidebarCell = geometry.Vertical() ? TCellIndex{sidebarLine, 3} : TCellIndex{3, sidebarLine};
        EXPECT_FALSE(geometry.IsPositionCell(sidebarCell));
    }
}

TEST_F(PlannerTest, SelectionAndPointsMapToTheCellsPosition)
{
    planner->SetPositions(3);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(nameOf(shape));
        planner->Sidebar()->SetVisible(shape.visible);
        planner->Sidebar()->SetPosition(shape.position);
        const TPlannerGeometry geometry = planner->Geometry();
        for (int pos = 0; pos < 3; ++pos) {
            // Slots 4 to 6 are selected, both ends inclusive.
            const TCellIndex first = geometry.CellOf({4, pos});
            const TCellIndex last = geometry.CellOf({6, pos});
            planner->Grid()->SetSelection({first.Col, first.Row, last.Col, last.Row});
            EXPECT_EQ(planner->SelPos(), pos);
            EXPECT_EQ(planner->SelBegin(), 4);
            // SelEnd is one past the last selected slot: selecting slots 4 through 6 gives 7.
            EXPECT_EQ(planner->SelEnd(), 7);
            // An item made at the selection lands where the selection is.
            TPlannerItem* item = planner->AddItemAtSelection();
            EXPECT_EQ(item->ItemPos(), pos);
            EXPECT_EQ(item->ItemBegin(), 4);
            delete item;
            // A point in a cell: position and slot, in grid order.
            const TRect rect = planner->Grid()->CellRect(first.Col, first.Row);
            // A cell scrolled out of view has a rect of no width, so the point check runs only for
            // visible cells.
            if (rect.Right > rect.Left) { // the cell is in view
                const QPoint p = planner->XYToCell((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
                // XYToCell answers in (column, row) order. Positions are columns in vertical
                // layouts and rows with the sidebar on top.
                EXPECT_EQ(p, geometry.Vertical() ? QPoint(pos, 4) : QPoint(4, pos));
            }
        }
    }
}
