// Text output of the canvas: placement, background mode, rotation, and
// bitmap transfers.
#include "CanvasFixture.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRotatedFont.h"

#include <QFontMetrics>

namespace {

// Every test starts from a 120 by 60 canvas whose pixels are all white, as the clNone test's count
// of 120 * 60 white pixels shows, and draws black text 14 pixels high.
class CanvasText : public CanvasFixture {
protected:
    CanvasText() : CanvasFixture(120, 60)
    {
        canvas->Font().SetColor(clBlack);
        canvas->Font().SetHeight(-14);
    }
};

TEST_F(CanvasText, TextTopIsAtTheGivenY)
{
    canvas->SetBkMode(bkTransparent);
    canvas->TextOut(10, 20, "Hgy");
    const QRect ink = Bounds(clBlack);
    ASSERT_FALSE(ink.isEmpty());
    const int height = canvas->TextHeight("Hgy");
    // The ink may start below y, but within a quarter of the cell height, so the text cell begins
    // at the given y rather than the baseline.
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.top(), 20 + height / 4); // the cap of H sits near the top
    // The descenders of g and y must stay inside the TextHeight rows that start at y.
    EXPECT_LE(ink.bottom(), 20 + height - 1);
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + canvas->TextWidth("Hgy"));
}

TEST_F(CanvasText, TextOutMovesThePenToTheEndOfTheText)
{
    canvas->TextOut(10, 20, "abc");
    // Only x advances, by exactly the measured width; y stays where the text started.
    EXPECT_EQ(canvas->PenPos(), TPoint(10 + canvas->TextWidth("abc"), 20));
}

TEST_F(CanvasText, OpaqueTextFillsItsCellWithTheBrushColour)
{
    canvas->Brush().SetColor(clYellow);
    // No SetBkMode here: after only a brush colour change the canvas is opaque, so the text cell
    // gets filled.
    EXPECT_EQ(canvas->BkMode(), bkOpaque);
    canvas->TextOut(10, 10, "Ab");
    const TSize extent = canvas->TextExtent("Ab");
    const QRect cell(10, 10, extent.cx, extent.cy);
    // The union of fill and ink is exactly the TextExtent cell at (10, 10), so nothing spills
    // outside it.
    EXPECT_EQ(Bounds(clYellow) | Bounds(clBlack), cell);
    EXPECT_GT(Count(clBlack, cell), 0);
    // Every cell pixel is either yellow or black, so the two counts add up to cx * cy.
    EXPECT_EQ(Count(clYellow, cell) + Count(clBlack, cell), extent.cx * extent.cy);
}

TEST_F(CanvasText, TransparentModeSetAfterTheBrushLeavesTheBackground)
{
    canvas->Brush().SetColor(clYellow);
    // The mode is set after the brush colour on purpose, because a later brush change resets the
    // mode, as the checks below show.
    canvas->SetBkMode(bkTransparent);
    canvas->TextOut(10, 10, "Ab");
    EXPECT_EQ(Count(clYellow), 0);
    EXPECT_GT(Count(clBlack), 0);
    // A new brush brings the mode back in line with the brush.
    canvas->Brush().SetColor(clAqua);
    EXPECT_EQ(canvas->BkMode(), bkOpaque);
    canvas->Brush().SetStyle(bsClear);
    EXPECT_EQ(canvas->BkMode(), bkTransparent);
}

TEST_F(CanvasText, ClNoneFontColourDrawsNoGlyphs)
{
    canvas->SetBkMode(bkTransparent);
    canvas->Font().SetColor(clNone);
    canvas->TextOut(10, 10, "Ab");
    // With no ink colour and no background fill, all 7200 pixels stay white.
    EXPECT_EQ(Count(clWhite), 120 * 60);
}

TEST_F(CanvasText, TextRectClipsAndFillsTheRectangle)
{
    canvas->Brush().SetColor(clYellow);
    // The text starts inside the rectangle and is far wider than it, so both the fill and the
    // glyphs must stop at x and y below 30, giving the 20 by 20 QRect.
    canvas->TextRect(TRect(10, 10, 30, 30), 12, 12, "WWWWWWWWWWWW");
    EXPECT_EQ(Bounds(clYellow) | Bounds(clBlack), QRect(10, 10, 20, 20));
    EXPECT_GT(Count(clBlack), 0);
}

TEST_F(CanvasText, RotatedTextRunsUpwardsFromItsStartPoint)
{
    canvas->SetBkMode(bkTransparent);
    const int width = canvas->TextWidth("Rotated");
    const int height = canvas->TextHeight("Rotated");
    {
        // The rotation lasts only for this scope: orientation is 900 inside it and back to 0 once
        // the guard is destroyed.
        TRotatedFont rotated(*canvas, 900);
        EXPECT_EQ(canvas->Font().Orientation(), 900);
        canvas->TextOut(20, 55, "Rotated");
    }
    EXPECT_EQ(canvas->Font().Orientation(), 0);
    const QRect ink = Bounds(clBlack);
    ASSERT_FALSE(ink.isEmpty());
    // Text goes up from y = 55, its glyphs to the right of x = 20.
    EXPECT_GE(ink.left(), 20);
    // Rotated, the text's width runs vertically and its height horizontally, so the x span is
    // bounded by the height and the y span by the width plus one pixel.
    EXPECT_LE(ink.right(), 20 + height);
    EXPECT_LE(ink.bottom(), 55);
    EXPECT_GE(ink.top(), 55 - width - 1);
    EXPECT_GT(ink.height(), ink.width());
}

TEST_F(CanvasText, HeightOfTheFontGivesTheLineHeight)
{
    for (int h : {-10, -14, -20}) {
        canvas->Font().SetHeight(h);
        const QFontMetrics& fm = canvas->FontMetrics();
        // The line height is ascent plus descent with no leading, and for each size it lies
        // between -h and 1.5 times -h, e.g. 14 to 21 for -14.
        EXPECT_EQ(canvas->TextHeight("x"), fm.ascent() + fm.descent());
        EXPECT_GE(canvas->TextHeight("x"), -h);
        EXPECT_LE(canvas->TextHeight("x"), -h * 3 / 2);
    }
}

TEST_F(CanvasText, BoldTextIsWider)
{
    const int plain = canvas->TextWidth("Planner");
    canvas->Font().SetStyle({fsBold});
    EXPECT_GT(canvas->TextWidth("Planner"), plain);
}

TEST_F(CanvasText, DrawPutsABitmapAndHonoursItsTransparentColour)
{
    TBitmap bitmap(4, 3);
    bitmap.Canvas().Brush().SetColor(clFuchsia);
    bitmap.Canvas().FillRect(TRect(0, 0, 4, 3));
    bitmap.Canvas().Brush().SetColor(clGreen);
    bitmap.Canvas().FillRect(TRect(1, 1, 3, 2));
    // The 4 by 3 fuchsia bitmap has a 2 by 1 green block at (1, 1), so an opaque copy leaves 12 -
    // 2 = 10 fuchsia pixels, with the green at (6, 6).
    canvas->Draw(5, 5, bitmap);
    EXPECT_EQ(Count(clFuchsia), 10);
    EXPECT_EQ(Bounds(clGreen), QRect(6, 6, 2, 1));

    // With fuchsia marked transparent, the second copy at x = 20 leaves only its two green pixels
    // on the white canvas.
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(clFuchsia);
    canvas->Draw(20, 5, bitmap);
    EXPECT_EQ(Count(clFuchsia, QRect(20, 5, 4, 3)), 0);
    EXPECT_EQ(Count(clGreen, QRect(20, 5, 4, 3)), 2);
}

TEST_F(CanvasText, CopyRectTilesFromABitmapCanvas)
{
    TBitmap tile(2, 2);
    tile.Canvas().Brush().SetColor(clRed);
    // Only the tile's top-left pixel is red; At(11, 10) shows the rest of the tile is white.
    tile.Canvas().FillRect(TRect(0, 0, 1, 1));
    canvas->CopyRect(TRect(10, 10, 12, 12), tile.Canvas(), TRect(0, 0, 2, 2));
    // A 1 by 1 copy of the red pixel lands at (20, 10); exactly two red pixels in all rules out
    // scaling or extra copies.
    canvas->CopyRect(TRect(20, 10, 21, 11), tile.Canvas(), TRect(0, 0, 1, 1));
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(11, 10), clWhite);
    EXPECT_EQ(At(20, 10), clRed);
    EXPECT_EQ(Count(clRed), 2);
}

TEST_F(CanvasText, StretchDrawScalesIntoTheRectangle)
{
    TBitmap bitmap(2, 2);
    bitmap.Canvas().Brush().SetColor(clBlue);
    bitmap.Canvas().FillRect(TRect(0, 0, 2, 2));
    // The 2 by 2 source is stretched to cover exactly the 20 by 10 destination; the right and
    // bottom edges are exclusive.
    canvas->StretchDraw(TRect(10, 10, 30, 20), bitmap);
    EXPECT_EQ(Bounds(clBlue), QRect(10, 10, 20, 10));
}

} // namespace
