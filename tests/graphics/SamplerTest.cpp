// Renders one picture of every primitive and the main text flags, saved as
// an artifact to look at, and checks that each panel received ink.
#include "CanvasFixture.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TImageList.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRotatedFont.h"

namespace {

// Draws every primitive onto one 480 x 300 canvas, then probes each panel's pixels by colour at
// fixed coordinates.
class Sampler : public CanvasFixture {
protected:
    Sampler() : CanvasFixture(480, 300) {}

    // Draws a grey caption without a background box, then sets the font back to black so the text
    // drawn afterwards is not grey.
    void Label(int x, int y, const QString& text)
    {
        canvas->Font().SetHeight(-11);
        canvas->Font().SetColor(clGray);
        canvas->SetBkMode(bkTransparent);
        canvas->TextOut(x, y, text);
        canvas->Font().SetColor(clBlack);
    }
    // FrameRect draws in the brush colour, here a one-pixel silver frame. The text-flag checks
    // expect that frame's top row to stay whole.
    void Panel(const TRect& r, TColor frame = clSilver)
    {
        canvas->Brush().SetColor(frame);
        canvas->FrameRect(r);
    }
};

TEST_F(Sampler, RendersEveryPrimitive)
{
    TCanvas& c = *canvas;
    // Shapes
    c.Brush().SetColor(clYellow);
    c.Pen().SetColor(clNavy);
    // The outline of 10,20 to 60,60 is 50 x 40. Its ring holds 2 * 50 + 2 * 38 = 176 navy pixels,
    // with the 48 x 38 inside yellow.
    c.Rectangle(10, 20, 60, 60);
    c.Pen().SetWidth(2);
    c.Pen().SetColor(clMaroon);
    c.RoundRect(70, 20, 130, 60, 10, 10);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(clBlack);
    c.Brush().SetColor(clSkyBlue);
    c.Polygon({{150, 20}, {189, 20}, {199, 40}, {189, 58}, {150, 58}, {140, 40}});
    c.Brush().SetColor(clRed);
    // An opaque background mode with a cream background colour fills the gaps of the red diagonal
    // cross-hatch. The check further down relies on this when it counts red + cream = 50 * 40.
    c.Brush().SetStyle(bsDiagCross);
    c.SetBkMode(bkOpaque);
    c.SetBkColor(clCream);
    c.FillRect(TRect(210, 20, 260, 60));
    c.Brush().SetStyle(bsSolid);
    c.Pen().SetStyle(psDash);
    c.MoveTo(270, 20);
    c.LineTo(330, 60);
    c.Pen().SetStyle(psSolid);
    c.Pen().SetColor(clBlue);
    c.Pen().SetWidth(2);
    // Two stacked two-pixel polylines, 4 pixels apart, form the chevrons. They are the only blue
    // on the canvas.
    c.Polyline({{340, 30}, {343, 27}, {346, 30}});
    c.Polyline({{340, 34}, {343, 31}, {346, 34}});
    c.Pen().SetWidth(1);
    TRect bevel(360, 20, 400, 60);
    DrawEdge(c, bevel, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    TRect frame(410, 20, 450, 60);
    // The frame is white on the top and left and gray on the bottom and right, one pixel wide,
    // drawn on 410,20 to 450,60.
    Frame3D(c, frame, clWhite, clGray, 1);
    Label(10, 5, "Rectangle  RoundRect  Polygon  hatch  dash  chevrons  edges");

    // Text flags
    const struct {
        TRect r;
        unsigned flags;
        const char* text;
    } cases[] = {
        {TRect(10, 90, 150, 130), DT_LEFT | DT_SINGLELINE | DT_VCENTER, "&Left, vcentre"},
        {TRect(160, 90, 300, 130), DT_CENTER | DT_SINGLELINE | DT_BOTTOM, "Centre, bottom"},
        {TRect(310, 90, 470, 130), DT_RIGHT | DT_SINGLELINE, "Right && top"},
        {TRect(10, 150, 150, 210), DT_WORDBREAK | DT_NOPREFIX, "Word break of a longer text that wraps & more"},
        {TRect(160, 150, 300, 210), DT_SINGLELINE | DT_END_ELLIPSIS, "End ellipsis cuts this far too long line"},
        {TRect(310, 150, 470, 188), DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS,
         "Edit control: whole lines only, last one marked when text goes on and on and on"},
        {TRect(10, 230, 150, 290), DT_EXPANDTABS, "a\tb\tc\n1\t22\t333"},
    };
    for (const auto& k : cases) {
        Panel(k.r);
        c.Font().SetHeight(-13);
        c.Font().SetColor(clBlack);
        c.SetBkMode(bkTransparent);
        // A copy is passed, so whatever DrawText does with its rectangle argument, k.r stays the
        // panel used by the checks at the end.
        TRect r = k.r;
        DrawText(c, k.text, r, k.flags);
    }
    Label(10, 75, "DrawText flags");

    // Rotated text and images
    c.SetBkMode(bkTransparent);
    c.Font().SetHeight(-13);
    {
        // Each TRotatedFont lives only inside its block, so the turn covers one TextOut. The
        // values 900 and 450 go with the texts "Rotated 90" and "45 degrees".
        TRotatedFont rotated(c, 900);
        c.TextOut(170, 290, "Rotated 90");
    }
    {
        TRotatedFont rotated(c, 450);
        c.TextOut(200, 280, "45 degrees");
    }
    TImageList images(16, 16);
    TBitmap glyph(16, 16);
    glyph.Canvas().Brush().SetColor(clGreen);
    glyph.Canvas().FillRect(TRect(0, 0, 16, 16));
    glyph.Canvas().Brush().SetColor(clYellow);
    glyph.Canvas().Pen().SetColor(clRed);
    glyph.Canvas().RoundRect(2, 2, 14, 14, 6, 6);
    images.Add(glyph);
    // The same glyph is drawn enabled at x 320 and disabled at x 340, to be compared in the image
    // checks.
    images.Draw(c, 320, 240, 0, true);
    images.Draw(c, 340, 240, 0, false);
    c.Brush().SetColor(clYellow);
    c.SetBkMode(bkOpaque);
    // In opaque mode TextOut fills the box behind the text with the yellow brush.
    c.TextOut(370, 240, "opaque");

    const QImage& picture = Picture();
    // The picture is saved to be looked at by eye. The checks below do not depend on the saved
    // file.
    testsupport::saveArtifact(picture, "graphics-sampler");
    auto at = [&](int x, int y) { return testsupport::pixel(picture, x, y); };

    // Each panel is probed on its own, so that one primitive drawing
    // nothing cannot hide behind the ink of the others.
    {
        SCOPED_TRACE("Rectangle: navy outline, yellow inside");
        EXPECT_EQ(Count(clNavy, QRect(10, 20, 50, 40)), 2 * 50 + 2 * 38);
        EXPECT_EQ(Count(clYellow, QRect(11, 21, 48, 38)), 48 * 38);
    }
    {
        SCOPED_TRACE("RoundRect: two-pixel maroon outline with cut corners, yellow inside");
        const QRect box(70, 20, 60, 40);
        // Even with the corners cut, a two-pixel ring around a 60 x 40 box has more than 2 * (60 +
        // 40) = 200 maroon pixels.
        EXPECT_GT(Count(clMaroon, box), 2 * (60 + 40));
        EXPECT_EQ(at(100, 40), Q(clYellow));
        EXPECT_EQ(at(70, 20), QColor(Qt::white)) << "the corner is rounded off";
    }
    {
        SCOPED_TRACE("Polygon: black outline, sky blue inside");
        EXPECT_EQ(at(170, 40), Q(clSkyBlue));
        EXPECT_EQ(at(170, 20), Q(clBlack));
        EXPECT_EQ(at(170, 58), Q(clBlack));
        EXPECT_EQ(at(145, 22), QColor(Qt::white)) << "outside the cut corner";
    }
    {
        SCOPED_TRACE("Hatch: red cross-hatch on the cream background, nothing else");
        const QRect box(210, 20, 50, 40);
        const int red = Count(clRed, box);
        EXPECT_GT(red, 100);
        EXPECT_GT(Count(clCream, box), 100);
        // Every one of the 50 * 40 = 2000 pixels is either hatch red or background cream.
        EXPECT_EQ(red + Count(clCream, box), 50 * 40);
    }
    {
        SCOPED_TRACE("Dashed line: ink along the diagonal, with gaps");
        const int ink = Count(clBlack, QRect(270, 20, 61, 41));
        EXPECT_GT(ink, 15);
        EXPECT_LT(ink, 55) << "a solid line would have about 60 pixels";
        EXPECT_EQ(at(270, 20), Q(clBlack)) << "a dash starts the line";
    }
    {
        SCOPED_TRACE("Chevrons: blue, and only in their corner");
        const QRect marks(338, 24, 12, 14);
        EXPECT_GT(Count(clBlue, marks), 10);
        // Equal counts mean no blue pixel lies anywhere outside the chevrons' box.
        EXPECT_EQ(Count(clBlue), Count(clBlue, marks));
    }
    {
        SCOPED_TRACE("Raised edge: light top-left, dark bottom-right, button face inside");
        // The rectangle's right and bottom edges are exclusive, so the outer dark corner is (399,
        // 59). The inner ring sits one pixel further in on each side.
        EXPECT_EQ(at(360, 20), Q(cl3DLight));
        EXPECT_EQ(at(361, 21), Q(clBtnHighlight));
        EXPECT_EQ(at(399, 59), Q(cl3DDkShadow));
        EXPECT_EQ(at(398, 58), Q(clBtnShadow));
        EXPECT_EQ(at(380, 40), Q(clBtnFace));
    }
    {
        SCOPED_TRACE("3D frame: one gray ring on the bottom and right");
        // 40 + 39 = 79: the bottom row of 40 pixels plus the 39 other pixels of the right column.
        EXPECT_EQ(Count(clGray, QRect(410, 20, 40, 40)), 40 + 39);
        EXPECT_EQ(at(449, 59), Q(clGray));
        EXPECT_EQ(at(410, 59), Q(clGray));
        EXPECT_EQ(at(449, 20), Q(clGray));
    }
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // The one-pixel frame is left out of the rectangle in which the black ink is counted.
        const QRect inside(k.r.Left + 1, k.r.Top + 1, k.r.Width() - 2, k.r.Height() - 2);
        EXPECT_GT(Count(clBlack, inside), 40) << "the text is drawn inside its frame";
        EXPECT_EQ(Count(clSilver, QRect(k.r.Left, k.r.Top, k.r.Width(), 1)), k.r.Width()) << "and leaves the frame alone";
    }
    {
        SCOPED_TRACE("Text turned 90 degrees runs up from its start point");
        // The text starts at (170, 290). This 20 x 91 strip covers y 200 to 290, above the start
        // point.
        const QRect above(170, 200, 20, 91);
        EXPECT_GT(Count(clBlack, above), 40);
        EXPECT_EQ(Count(clBlack, QRect(150, 291, 40, 9)), 0) << "nothing below the start point";
    }
    {
        SCOPED_TRACE("Text turned 45 degrees runs up and to the right");
        // Ink is expected only in the box up and to the right of the start point (200, 280), none
        // up-left and none down-right.
        EXPECT_GT(Count(clBlack, QRect(225, 235, 35, 25)), 20) << "its end, up on the right";
        EXPECT_EQ(Count(clBlack, QRect(195, 222, 25, 30)), 0) << "up on the left";
        EXPECT_EQ(Count(clBlack, QRect(235, 268, 30, 32)), 0) << "down on the right";
    }
    {
        SCOPED_TRACE("Images: the glyph as it is, then greyed");
        EXPECT_GT(Count(clGreen, QRect(320, 240, 16, 16)), 100);
        const QRect disabled(340, 240, 16, 16);
        // The disabled copy holds no green, yet it is not all white.
        EXPECT_EQ(Count(clGreen, disabled), 0);
        EXPECT_LT(Count(clWhite, disabled), 16 * 16) << "the greyed glyph is drawn";
    }
    {
        SCOPED_TRACE("Opaque text: black on a yellow box");
        const QRect box(370, 240, 60, 20);
        EXPECT_GT(Count(clYellow, box), 100);
        EXPECT_GT(Count(clBlack, box), 20);
    }
    // These catch the captions drawn by Label, in clGray, which no panel uses.
    EXPECT_GT(Count(clGray, QRect(10, 5, 460, 14)), 50) << "the shapes' label";
    EXPECT_GT(Count(clGray, QRect(10, 75, 100, 14)), 20) << "the text flags' label";
}

} // namespace
