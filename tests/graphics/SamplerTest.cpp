// Renders one picture of every primitive and the main text flags, saved as
// an artifact to look at, and checks that each panel received ink.
#include "CanvasFixture.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TImageList.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRotatedFont.h"

namespace {

class Sampler : public CanvasFixture {
protected:
    Sampler() : CanvasFixture(480, 300) {}

    void Label(int x, int y, const QString& text)
    {
        canvas->Font().SetHeight(-11);
        canvas->Font().SetColor(clGray);
        canvas->SetBkMode(bkTransparent);
        canvas->TextOut(x, y, text);
        canvas->Font().SetColor(clBlack);
    }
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
    c.Rectangle(10, 20, 60, 60);
    c.Pen().SetWidth(2);
    c.Pen().SetColor(clMaroon);
    c.RoundRect(70, 20, 130, 60, 10, 10);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(clBlack);
    c.Brush().SetColor(clSkyBlue);
    c.Polygon({{150, 20}, {189, 20}, {199, 40}, {189, 58}, {150, 58}, {140, 40}});
    c.Brush().SetColor(clRed);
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
    c.Polyline({{340, 30}, {343, 27}, {346, 30}});
    c.Polyline({{340, 34}, {343, 31}, {346, 34}});
    c.Pen().SetWidth(1);
    TRect bevel(360, 20, 400, 60);
    DrawEdge(c, bevel, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    TRect frame(410, 20, 450, 60);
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
        TRect r = k.r;
        DrawText(c, k.text, r, k.flags);
    }
    Label(10, 75, "DrawText flags");

    // Rotated text and images
    c.SetBkMode(bkTransparent);
    c.Font().SetHeight(-13);
    {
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
    images.Draw(c, 320, 240, 0, true);
    images.Draw(c, 340, 240, 0, false);
    c.Brush().SetColor(clYellow);
    c.SetBkMode(bkOpaque);
    c.TextOut(370, 240, "opaque");

    const QImage& picture = Picture();
    const QString path = testsupport::saveArtifact(picture, "graphics-sampler");
    EXPECT_FALSE(path.isEmpty());
    EXPECT_GT(Count(clBlack, QRect(10, 90, 460, 200)), 500);
    EXPECT_GT(Count(clNavy), 0);
    EXPECT_GT(Count(clGreen, QRect(320, 240, 16, 16)), 0);
}

} // namespace
