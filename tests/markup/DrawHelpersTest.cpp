/*
 * Checks three markup drawing helpers on a TCanvas: mapping text alignment to DrawText flags,
 * turning the canvas font by a number of degrees and back, and drawing a red double chevron. The
 * chevron tests paint onto a white 40 x 40 QImage and call Release on the canvas before the image
 * is inspected. Ink is then found by colour through the testsupport helpers. Each chevron
 * direction is told apart by its bounding box, one inked apex and one blank point on the opposite
 * side.
 */
#include "markup/DrawHelpers.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/TCanvas.h"
#include "tests/support/Render.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(DrawHelpers, AlignmentFlags)
{
    EXPECT_EQ(AlignToFlag(taLeftJustify), DT_LEFT);
    EXPECT_EQ(AlignToFlag(taRightJustify), DT_RIGHT);
    EXPECT_EQ(AlignToFlag(taCenter), DT_CENTER);
}

TEST(DrawHelpers, RotatedFontOnAndOff)
{
    TCanvas canvas;
    canvas.Font().SetOrientation(50);
    // RotatedFontOn takes degrees and stores tenths, so 90 becomes 900. It returns the previous
    // orientation, which RotatedFontOff puts back.
    const int previous = RotatedFontOn(canvas, 90);
    EXPECT_EQ(previous, 50);
    EXPECT_EQ(canvas.Font().Orientation(), 900);
    RotatedFontOff(canvas, previous);
    EXPECT_EQ(canvas.Font().Orientation(), 50);
    // -90 degrees wraps to 270, stored as 2700.
    RotatedFontOn(canvas, -90);
    EXPECT_EQ(canvas.Font().Orientation(), 2700);
    // Even INT_MAX degrees must end up within 0 to 3599 tenths.
    RotatedFontOn(canvas, 2147483647);
    EXPECT_GE(canvas.Font().Orientation(), 0);
    EXPECT_LT(canvas.Font().Orientation(), 3600);
}

TEST(DrawHelpers, DoubleChevronBoundsAndApexPerDirection)
{
    // The marks at (10, 20); up and down are 7 wide and 8 high, right and
    // left 9 wide and 7 high. Up and down share their box, as do right and
    // left: the apex, inked, and the middle of the opposite side, blank,
    // tell them apart.
    struct Case {
        int dir;
        const char* name;
        QRect bounds;
        QPoint apex;
        QPoint opposite;
    };
    const Case cases[] = {
        {0, "up", QRect(QPoint(10, 20), QPoint(16, 27)), {13, 20}, {13, 27}},
        {1, "down", QRect(QPoint(10, 20), QPoint(16, 27)), {13, 27}, {13, 20}},
        {2, "right", QRect(QPoint(10, 20), QPoint(18, 26)), {18, 23}, {10, 23}},
        {3, "left", QRect(QPoint(10, 20), QPoint(18, 26)), {10, 23}, {18, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        DrawDoubleChevron(canvas, clRed, 10, 20, c.dir);
        // The helper leaves the pen two pixels wide.
        EXPECT_EQ(canvas.Pen().Width(), 2);
        canvas.Release();
        testsupport::saveArtifact(image, QString("markup_chevron_%1").arg(c.dir));
        EXPECT_EQ(testsupport::boundsOf(image, Qt::red), c.bounds);
        EXPECT_EQ(testsupport::pixel(image, c.apex.x(), c.apex.y()), QColor(Qt::red)) << "the apex";
        EXPECT_EQ(testsupport::pixel(image, c.opposite.x(), c.opposite.y()), QColor(Qt::white)) << "between the open ends";
    }
}

TEST(DrawHelpers, DoubleChevronIgnoresOtherDirections)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    // Directions outside 0 to 3 draw nothing at all.
    DrawDoubleChevron(canvas, clRed, 10, 20, 4);
    DrawDoubleChevron(canvas, clRed, 10, 20, -1);
    canvas.Release();
    EXPECT_EQ(testsupport::countPixels(image, Qt::red), 0);
}
