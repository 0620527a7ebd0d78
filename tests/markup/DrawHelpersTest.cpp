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
    const int previous = RotatedFontOn(canvas, 90);
    EXPECT_EQ(previous, 50);
    EXPECT_EQ(canvas.Font().Orientation(), 900);
    RotatedFontOff(canvas, previous);
    EXPECT_EQ(canvas.Font().Orientation(), 50);
    RotatedFontOn(canvas, -90);
    EXPECT_EQ(canvas.Font().Orientation(), 2700);
    RotatedFontOn(canvas, 2147483647);
    EXPECT_GE(canvas.Font().Orientation(), 0);
    EXPECT_LT(canvas.Font().Orientation(), 3600);
}

TEST(DrawHelpers, DoubleChevronBoundsPerDirection)
{
    struct Case { int dir; QRect bounds; };
    // The marks at (10, 20); up and down are 7 wide and 8 high, right and
    // left 9 wide and 7 high.
    const Case cases[] = {
        {0, QRect(QPoint(10, 20), QPoint(16, 27))},
        {1, QRect(QPoint(10, 20), QPoint(16, 27))},
        {2, QRect(QPoint(10, 20), QPoint(18, 26))},
        {3, QRect(QPoint(10, 20), QPoint(18, 26))},
    };
    for (const Case& c : cases) {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        DrawDoubleChevron(canvas, clRed, 10, 20, c.dir);
        EXPECT_EQ(canvas.Pen().Width(), 2);
        canvas.Release();
        testsupport::saveArtifact(image, QString("markup_chevron_%1").arg(c.dir));
        EXPECT_EQ(testsupport::boundsOf(image, Qt::red), c.bounds) << "dir " << c.dir;
    }
}

TEST(DrawHelpers, DoubleChevronIgnoresOtherDirections)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    DrawDoubleChevron(canvas, clRed, 10, 20, 4);
    DrawDoubleChevron(canvas, clRed, 10, 20, -1);
    canvas.Release();
    EXPECT_EQ(testsupport::countPixels(image, Qt::red), 0);
}
