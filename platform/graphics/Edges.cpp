#include "platform/graphics/Edges.h"

#include "platform/graphics/TCanvas.h"

namespace {

// One-pixel lines of one bevel ring, each side drawn as a filled strip so
// the corners come out exactly: top and left own the top-left corner,
// bottom and right the other three.
void ring(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight, unsigned sides)
{
    // The strips are filled with the brush; brush, background mode and
    // colour are put back so that the caller's text settings survive.
    const TBrush saved(canvas.Brush());
    const TBkMode mode = canvas.BkMode();
    const TColor bk = canvas.BkColor();
    auto strip = [&](const TRect& s, TColor c) {
        canvas.Brush().SetColor(c);
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(s);
    };
    if (sides & BF_TOP)
        strip(TRect(r.Left, r.Top, r.Right - 1, r.Top + 1), topLeft);
    if (sides & BF_LEFT)
        strip(TRect(r.Left, r.Top, r.Left + 1, r.Bottom - 1), topLeft);
    if (sides & BF_BOTTOM)
        strip(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), bottomRight);
    if (sides & BF_RIGHT)
        strip(TRect(r.Right - 1, r.Top, r.Right, r.Bottom), bottomRight);
    canvas.Brush().Assign(saved);
    canvas.SetBkMode(mode);
    canvas.SetBkColor(bk);
}

void shrink(TRect& r, unsigned sides)
{
    if (sides & BF_LEFT)
        ++r.Left;
    if (sides & BF_TOP)
        ++r.Top;
    if (sides & BF_RIGHT)
        --r.Right;
    if (sides & BF_BOTTOM)
        --r.Bottom;
}

} // namespace

void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width)
{
    for (int i = 0; i < Width && !Rect.IsEmpty(); ++i) {
        ring(Canvas, Rect, TopColor, BottomColor, BF_RECT);
        Rect.Inflate(-1, -1);
    }
}

bool DrawEdge(TCanvas& Canvas, TRect& Rect, unsigned Edge, unsigned Flags)
{
    const unsigned outer = Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const unsigned inner = Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (!outer && !inner)
        return false;
    const unsigned sides = Flags & BF_RECT;
    TRect r = Rect;
    if (outer && !r.IsEmpty()) {
        if (outer & BDR_RAISEDOUTER)
            ring(Canvas, r, cl3DLight, cl3DDkShadow, sides);
        else
            ring(Canvas, r, clBtnShadow, clBtnHighlight, sides);
        shrink(r, sides);
    }
    if (inner && !r.IsEmpty()) {
        if (inner & BDR_RAISEDINNER)
            ring(Canvas, r, clBtnHighlight, clBtnShadow, sides);
        else
            ring(Canvas, r, cl3DDkShadow, cl3DLight, sides);
        shrink(r, sides);
    }
    if ((Flags & BF_MIDDLE) && !r.IsEmpty()) {
        const TBrush saved(Canvas.Brush());
        const TBkMode mode = Canvas.BkMode();
        const TColor bk = Canvas.BkColor();
        Canvas.Brush().SetColor(clBtnFace);
        Canvas.FillRect(r);
        Canvas.Brush().Assign(saved);
        Canvas.SetBkMode(mode);
        Canvas.SetBkColor(bk);
    }
    if (Flags & BF_ADJUST)
        Rect = r;
    return true;
}
