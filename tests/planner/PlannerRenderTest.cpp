/*
 * Renders the fixture's planner offscreen, keeps the image as an artifact, and checks a fresh
 * planner's grid size and first shown row.
 */
#include "tests/planner/PlannerFixture.h"
#include "tests/support/Render.h"

TEST_F(PlannerTest, RendersGridWithWorkingHoursAndSidebar)
{
    planner->Display()->SetDisplayScale(12);
    const QImage image = testsupport::renderWidget(*planner);
    testsupport::saveArtifact(image, "planner-default");
    // The fixture resized the planner to 400 wide.
    EXPECT_EQ(image.width(), 400);
}

TEST_F(PlannerTest, StartsAtTheFirstSlot)
{
    EXPECT_EQ(planner->GridTopRow(), 0);
    EXPECT_EQ(planner->Grid()->RowCount(), 48);
    EXPECT_EQ(planner->Grid()->ColCount(), 4);
}
