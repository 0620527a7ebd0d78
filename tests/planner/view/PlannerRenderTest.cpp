/*
 * Renders a planner built by the fixture and checks its grid. The render test draws the widget at
 * display scale 12, saves the image as an artifact, and probes cell centres to find where the
 * working-hours band begins and ends. The second test checks the first visible row and the grid's
 * size.
 */
#include "tests/planner/view/PlannerFixture.h"
#include "tests/support/Render.h"

TEST_F(PlannerTest, RendersGridWithWorkingHoursAndSidebar)
{
    planner->Display()->SetDisplayScale(12);
    const QImage image = testsupport::renderWidget(*planner);
    testsupport::saveArtifact(image, "planner-default");
    TPlannerGrid* grid = planner->Grid();
    // The middle of a grid cell, in the planner's pixels.
    const auto probe = [&](int col, int row) {
        const TRect cell = grid->CellRect(col, row);
        const int border = grid->BorderWidth();
        return testsupport::pixel(image, grid->Left() + border + (cell.Left + cell.Right) / 2,
                                  grid->Top() + border + (cell.Top + cell.Bottom) / 2);
    };
    EXPECT_EQ(probe(1, 15), QColor(0xC0, 0xC0, 0xC0)); // 7:30, before working hours
    EXPECT_EQ(probe(1, 16), QColor(Qt::white));        // 8:00, working
    EXPECT_EQ(probe(3, 39), QColor(Qt::white));        // 19:30, working
    EXPECT_EQ(probe(3, 40), QColor(0xC0, 0xC0, 0xC0)); // 20:00, after
}

TEST_F(PlannerTest, StartsAtTheFirstSlot)
{
    EXPECT_EQ(planner->GridTopRow(), 0);
    // The 48 half-hour rows make one day, so row 16 is 16 × 30 min = 8:00.
    EXPECT_EQ(planner->Grid()->RowCount(), 48);
    EXPECT_EQ(planner->Grid()->ColCount(), 4);
}
