// Pixel rules of the canvas primitives, checked pixel by pixel.
#include "CanvasFixture.h"

#include <QRegion>

namespace {

class CanvasShapes : public CanvasFixture {};

// Half-open: (0,0,10,10) is 100 pixels, and column 10 and row 10 stay white.
TEST_F(CanvasShapes, FillRectPaintsExactlyTheHalfOpenRectangle)
{
    canvas->Brush().SetColor(clRed);
    canvas->FillRect(TRect(0, 0, 10, 10));
    canvas->FillRect(TRect(20, 5, 23, 6)); // 3 x 1
    EXPECT_EQ(Count(clRed), 100 + 3);
    // Bounds is the union of both fills: x from 0 to 23, y from 0 to 10.
    EXPECT_EQ(Bounds(clRed), QRect(0, 0, 23, 10));
    EXPECT_EQ(At(9, 9), clRed);
    EXPECT_EQ(At(10, 9), clWhite);
    EXPECT_EQ(At(9, 10), clWhite);
}

TEST_F(CanvasShapes, EmptyAndInvertedRectanglesPaintNothing)
{
    canvas->Brush().SetColor(clRed);
    canvas->Pen().SetColor(clBlue);
    // First zero width, then right below left and bottom above top. FillRect does not swap the
    // corners, unlike Rectangle.
    canvas->FillRect(TRect(10, 10, 10, 20));
    canvas->FillRect(TRect(10, 10, 5, 5));
    canvas->Rectangle(TRect(30, 10, 30, 10));
    EXPECT_EQ(Count(clRed) + Count(clBlue), 0);
}

TEST_F(CanvasShapes, RectangleFillsInsideAndOutlinesOutermostPixels)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // The outline takes the outermost pixels of the 10 by 6 box: 2 * 10 across plus 2 * 4 down the
    // sides. The fill is the 8 by 4 inside.
    canvas->Rectangle(2, 3, 12, 9); // 10 x 6
    EXPECT_EQ(Bounds(clBlue), QRect(2, 3, 10, 6));
    EXPECT_EQ(Count(clBlue), 2 * 10 + 2 * 4);
    EXPECT_EQ(Count(clYellow), 8 * 4);
    EXPECT_EQ(Bounds(clYellow), QRect(3, 4, 8, 4));
}

TEST_F(CanvasShapes, RectangleWithSwappedCornersIsNormalised)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // Corners given as right, bottom, left, top give the same box as (2,3,12,9).
    canvas->Rectangle(12, 9, 2, 3);
    EXPECT_EQ(Bounds(clBlue), QRect(2, 3, 10, 6));
}

TEST_F(CanvasShapes, WidePenGrowsInwardsAndStaysInsideTheRectangle)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // A 3-pixel pen grows inwards: the outline stays within the 20 by 20 box, and the fill shrinks
    // to 14 by 14, starting at 13.
    canvas->Pen().SetWidth(3);
    canvas->Rectangle(10, 10, 30, 30);
    EXPECT_EQ(Bounds(clBlue), QRect(10, 10, 20, 20));
    EXPECT_EQ(Bounds(clYellow), QRect(13, 13, 14, 14));
    EXPECT_EQ(Count(clBlue), 20 * 20 - 14 * 14);
}

TEST_F(CanvasShapes, ClearBrushOrClNoneLeavesTheInsideAlone)
{
    canvas->Pen().SetColor(clBlue);
    canvas->Brush().SetStyle(bsClear);
    canvas->Rectangle(0, 0, 10, 10);
    EXPECT_EQ(Count(clWhite, QRect(1, 1, 8, 8)), 64);

    canvas->Brush().SetColor(clNone);
    canvas->Rectangle(20, 0, 30, 10);
    EXPECT_EQ(Count(clWhite, QRect(21, 1, 8, 8)), 64);
    // Each 10 by 10 outline is 2 * 10 + 2 * 8 = 36 pixels.
    EXPECT_EQ(Count(clBlue), 2 * 36);
}

TEST_F(CanvasShapes, ClNonePenDrawsNoOutlineButTheFillCoversTheRectangle)
{
    canvas->Brush().SetColor(clRed);
    canvas->Pen().SetColor(clNone);
    canvas->Rectangle(0, 0, 10, 10);
    canvas->MoveTo(0, 20);
    canvas->LineTo(30, 20);
    // With no outline, the fill takes the whole 10 by 10 and not just its inside.
    EXPECT_EQ(Count(clRed), 100);
    EXPECT_EQ(Count(clNone), 0);
    // The line drawn with the clNone pen leaves its row white.
    EXPECT_EQ(Count(clWhite, QRect(0, 20, 30, 1)), 30);
}

TEST_F(CanvasShapes, SettingBrushColourMakesAClearBrushSolid)
{
    canvas->Brush().SetStyle(bsClear);
    canvas->Brush().SetColor(clRed);
    // Giving the brush a colour turns the clear style back to solid.
    EXPECT_EQ(canvas->Brush().Style(), bsSolid);
    canvas->FillRect(TRect(0, 0, 2, 2));
    EXPECT_EQ(Count(clRed), 4);
}

// One line, from its start point to its end point, and how many pixels it is expected to colour.
struct LineCase {
    const char* name;
    TPoint from, to;
    int pixels;
};

class CanvasLines : public CanvasFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CanvasLines, LineToLeavesOutItsEndPoint)
{
    const LineCase& c = GetParam();
    canvas->Pen().SetColor(clRed);
    canvas->MoveTo(c.from.X, c.from.Y);
    canvas->LineTo(c.to.X, c.to.Y);
    EXPECT_EQ(Count(clRed), c.pixels);
    // In every case here, the start pixel is drawn unless the line has no length, the end pixel is
    // not drawn, and the pen ends on it.
    EXPECT_EQ(At(c.from.X, c.from.Y), c.pixels ? clRed : clWhite);
    EXPECT_EQ(At(c.to.X, c.to.Y), clWhite);
    EXPECT_EQ(canvas->PenPos(), c.to);
}

// The count is the longer of the two distances: 10 for (0,0) to (10,10), 12 for the steep (20,0)
// to (23,12), and 0 for a zero-length line.
INSTANTIATE_TEST_SUITE_P(Directions, CanvasLines,
                         ::testing::Values(LineCase{"right", {5, 5}, {15, 5}, 10},
                                           LineCase{"left", {15, 5}, {5, 5}, 10},
                                           LineCase{"down", {5, 5}, {5, 25}, 20},
                                           LineCase{"up", {5, 25}, {5, 5}, 20},
                                           LineCase{"diagonal", {0, 0}, {10, 10}, 10},
                                           LineCase{"steep", {20, 0}, {23, 12}, 12},
                                           LineCase{"zeroLength", {7, 7}, {7, 7}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasShapes, PolylineLeavesOutOnlyItsLastPoint)
{
    canvas->Pen().SetColor(clRed);
    canvas->Polyline({{0, 0}, {10, 0}, {10, 10}});
    // Two 10-pixel segments. The shared vertex (10,0) is drawn as the start of the second one.
    EXPECT_EQ(Count(clRed), 20);
    EXPECT_EQ(At(10, 0), clRed);
    EXPECT_EQ(At(10, 10), clWhite);
}

TEST_F(CanvasShapes, WidePenLineCentresOnItsPathWithTheExtraPixelAbove)
{
    canvas->Pen().SetColor(clRed);
    canvas->Pen().SetWidth(2);
    canvas->MoveTo(0, 10);
    canvas->LineTo(20, 10);
    // Width 2 on row 10 covers rows 9 and 10.
    EXPECT_EQ(Bounds(clRed), QRect(0, 9, 20, 2));
    // Leftwards and upwards the end point is still the one left out.
    canvas->Pen().SetColor(clBlue);
    canvas->MoveTo(50, 30);
    canvas->LineTo(40, 30);
    // From 50 leftwards to 40 the pixels are 41 to 50, since 40 is the end point.
    EXPECT_EQ(Bounds(clBlue), QRect(41, 29, 10, 2));
    canvas->Pen().SetColor(clGreen);
    canvas->Pen().SetWidth(3);
    canvas->MoveTo(30, 39);
    canvas->LineTo(30, 20);
    // Width 3 upwards from row 39 to row 20 covers rows 21 to 39 and columns 29 to 31.
    EXPECT_EQ(Bounds(clGreen), QRect(29, 21, 3, 19));
}

TEST_F(CanvasShapes, DottedPenLeavesGaps)
{
    canvas->Pen().SetColor(clRed);
    canvas->Pen().SetStyle(psDot);
    canvas->MoveTo(0, 0);
    canvas->LineTo(12, 0);
    // three on, three off
    EXPECT_EQ(Count(clRed), 6);
    EXPECT_EQ(At(0, 0), clRed);
    EXPECT_EQ(At(3, 0), clWhite);
    EXPECT_EQ(At(6, 0), clRed);
}

TEST_F(CanvasShapes, PolygonOutlinesItsVerticesAndFillsTheInside)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // Unlike Rectangle, the polygon includes its far vertices. Vertices 2 to 11 give a 10 by 10
    // outline of 36 pixels and an 8 by 8 inside.
    canvas->Polygon({{2, 2}, {11, 2}, {11, 11}, {2, 11}});
    EXPECT_EQ(Bounds(clBlue), QRect(2, 2, 10, 10));
    EXPECT_EQ(Count(clBlue), 36);
    EXPECT_EQ(Count(clYellow), 64);
    for (const TPoint p : {TPoint(2, 2), TPoint(11, 2), TPoint(11, 11), TPoint(2, 11)})
        EXPECT_EQ(At(p.X, p.Y), clBlue) << p.X << "," << p.Y;
}

TEST_F(CanvasShapes, PolygonFillStaysInsideItsOutline)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // The hexagon of an item shape.
    const int l = 5, t = 5, r = 55, b = 35, m = t + (b - t) / 2;
    // With l 5, t 5, r 55 and b 35, the middle row m is 20. The outline's box runs from x 5 to 54
    // and from y 5 to 33, which is 50 by 29.
    canvas->Polygon({{l + 10, t}, {r - 11, t}, {r - 1, m}, {r - 11, b - 2}, {l + 10, b - 2}, {l, m}});
    const QRect yellow = Bounds(clYellow);
    const QRect blue = Bounds(clBlue);
    EXPECT_EQ(blue, QRect(l, t, r - 1 - l + 1, b - 2 - t + 1));
    EXPECT_TRUE(blue.contains(yellow));
    // No fill pixel to the left of the outline on the middle row.
    EXPECT_EQ(At(l, m), clBlue);
    EXPECT_EQ(At(l + 1, m), clYellow);
    EXPECT_EQ(At(l - 1, m), clWhite);
}

TEST_F(CanvasShapes, DegeneratePolygonsAreSafe)
{
    canvas->Pen().SetColor(clBlue);
    canvas->Brush().SetColor(clYellow);
    canvas->Polygon({});
    // Zero or one point draws nothing.
    canvas->Polygon({{5, 5}});
    EXPECT_EQ(Count(clBlue), 0);
    canvas->Polygon({{0, 0}, {4, 0}});
    EXPECT_EQ(Count(clBlue), 5); // a two-point polygon is its line, both ends included
}

TEST_F(CanvasShapes, RoundRectKeepsItsCornersInsideTheRectangle)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // The box is half-open like Rectangle: 30 by 25 from (10,5).
    canvas->RoundRect(10, 5, 40, 30, 10, 10);
    EXPECT_EQ(Bounds(clBlue), QRect(10, 5, 30, 25));
    EXPECT_TRUE(QRect(10, 5, 30, 25).contains(Bounds(clYellow)));
    // Corners are cut: the corner pixels stay white, edge middles are outline.
    EXPECT_EQ(At(10, 5), clWhite);
    EXPECT_EQ(At(39, 29), clWhite);
    EXPECT_EQ(At(25, 5), clBlue);
    EXPECT_EQ(At(10, 17), clBlue);
    EXPECT_EQ(At(39, 17), clBlue);
    EXPECT_EQ(At(25, 29), clBlue);
    EXPECT_EQ(At(25, 17), clYellow);
}

TEST_F(CanvasShapes, RoundRectWithWidePenStaysInside)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    canvas->Pen().SetWidth(2);
    canvas->RoundRect(TRect(10, 5, 40, 30), 10, 10);
    EXPECT_EQ(Bounds(clBlue), QRect(10, 5, 30, 25));
    EXPECT_EQ(At(25, 5), clBlue);
    // Width 2 puts rows 5 and 6 of the top edge in the outline and row 7 in the fill.
    EXPECT_EQ(At(25, 6), clBlue);
    EXPECT_EQ(At(25, 7), clYellow);
}

TEST_F(CanvasShapes, RoundRectWithAPenWiderThanTheShapeIsAllOutline)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // A pen far wider than the shape turns all of it into outline, with no fill left.
    canvas->Pen().SetWidth(1000);
    canvas->RoundRect(10, 5, 40, 30, 10, 10);
    EXPECT_EQ(Count(clYellow), 0);
    EXPECT_EQ(Bounds(clBlue), QRect(10, 5, 30, 25));
    EXPECT_EQ(At(25, 17), clBlue);
}

TEST_F(CanvasShapes, HugeRoundRectFillsWhatShows)
{
    canvas->Brush().SetColor(clYellow);
    canvas->Pen().SetColor(clBlue);
    // Only the part over the 60 by 40 image is drawn. Its edges and rounded corners lie far
    // outside, so every pixel is fill: 2400.
    canvas->RoundRect(-5000, -5000, 5000, 5000, 100, 100);
    EXPECT_EQ(Count(clYellow), 60 * 40);
}

TEST_F(CanvasShapes, ClipRectLimitsEveryPrimitive)
{
    canvas->SetClipRect(TRect(10, 10, 20, 20));
    EXPECT_TRUE(canvas->HasClip());
    EXPECT_EQ(canvas->ClipRect(), TRect(10, 10, 20, 20));
    canvas->Brush().SetColor(clRed);
    canvas->Pen().SetColor(clRed);
    canvas->FillRect(TRect(0, 0, 60, 40));
    canvas->Rectangle(0, 0, 60, 40);
    canvas->MoveTo(0, 0);
    // Every primitive, text included, is red, and all of it must fall within the 10 by 10 clip.
    canvas->LineTo(59, 39);
    canvas->Font().SetColor(clRed);
    canvas->TextOut(0, 0, "WWWWWWWW");
    EXPECT_EQ(Bounds(clRed), QRect(10, 10, 10, 10));
    // The 60 by 10 band above the clip stays white: 600 pixels.
    EXPECT_EQ(Count(clWhite, QRect(0, 0, 60, 10)), 600);
}

TEST_F(CanvasShapes, ClipRegionIntersectAndClear)
{
    QRegion region(QRect(0, 0, 10, 10));
    region += QRect(30, 0, 10, 10);
    canvas->SetClipRegion(region);
    // ClipRect reports the region's bounding box, from x 0 to 40.
    EXPECT_EQ(canvas->ClipRect(), TRect(0, 0, 40, 10));
    canvas->IntersectClipRect(TRect(5, 0, 35, 5));
    canvas->Brush().SetColor(clRed);
    canvas->FillRect(TRect(0, 0, 60, 40));
    // The intersection leaves x 5 to 10 and x 30 to 35 over rows 0 to 5: two 5 by 5 squares.
    EXPECT_EQ(Count(clRed), 5 * 5 + 5 * 5);
    // x 15 lies in the gap between the two squares.
    EXPECT_EQ(At(15, 2), clWhite);

    canvas->ClearClip();
    EXPECT_FALSE(canvas->HasClip());
    // Without a clip, the rectangle is the whole image.
    EXPECT_EQ(canvas->ClipRect(), TRect(0, 0, 60, 40));
    canvas->FillRect(TRect(15, 20, 16, 21));
    EXPECT_EQ(At(15, 20), clRed);
}

TEST_F(CanvasShapes, HatchBrushPaintsLinesOverTheBackgroundColourWhenOpaque)
{
    canvas->Brush().SetColor(clBlue);
    canvas->Brush().SetStyle(bsHorizontal);
    // Checked before any fill: the default background mode is transparent, so the gaps keep the
    // white already there.
    EXPECT_EQ(canvas->BkMode(), bkTransparent); // a hatch brush leaves gaps clear
    canvas->FillRect(TRect(0, 0, 16, 16));
    const int lines = Count(clBlue, QRect(0, 0, 16, 16));
    EXPECT_GT(lines, 0);
    EXPECT_EQ(Count(clWhite, QRect(0, 0, 16, 16)), 256 - lines);

    canvas->SetBkMode(bkOpaque);
    canvas->SetBkColor(clYellow);
    canvas->FillRect(TRect(20, 0, 36, 16));
    // In opaque mode with a yellow background, the same lines are drawn and the gaps turn yellow.
    EXPECT_EQ(Count(clBlue, QRect(20, 0, 16, 16)), lines);
    EXPECT_EQ(Count(clYellow, QRect(20, 0, 16, 16)), 256 - lines);
}

TEST_F(CanvasShapes, PixelsReadsWhatWasDrawnAndClNoneOutside)
{
    canvas->SetPixels(3, 4, clGreen);
    EXPECT_EQ(canvas->Pixels(3, 4), clGreen);
    EXPECT_EQ(canvas->Pixels(4, 4), clWhite);
    // Reading outside the 60 by 40 image gives clNone, on either side.
    EXPECT_EQ(canvas->Pixels(-1, 0), clNone);
    EXPECT_EQ(canvas->Pixels(60, 0), clNone);
}

TEST(CanvasWithoutDevice, MeasuresButDrawsNothing)
{
    TCanvas canvas;
    // Without a device, the canvas assumes 96 pixels per inch and still measures text.
    EXPECT_EQ(canvas.PixelsPerInch(), 96);
    EXPECT_GT(canvas.TextWidth("Hello"), 0);
    EXPECT_GT(canvas.TextHeight("Hello"), 0);
    EXPECT_EQ(canvas.Painter(), nullptr);
    canvas.FillRect(TRect(0, 0, 10, 10));
    canvas.TextOut(0, 0, "x");
    // Drawing calls are dropped, and there is no pixel to read.
    EXPECT_EQ(canvas.Pixels(0, 0), clNone);
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());
}

TEST(CanvasOnNullImage, DoesNotPaint)
{
    QImage image;
    TCanvas canvas(&image);
    canvas.FillRect(TRect(0, 0, 10, 10));
    // A null image gives no painter, and the fill does nothing.
    EXPECT_EQ(canvas.Painter(), nullptr);
}

} // namespace
