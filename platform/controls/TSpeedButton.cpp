/*
 * Draws the button itself in Paint from the flat_, down_ and glyph_ state. The mouse handlers and
 * setters change that state and ask for a repaint. The hint text is the tool tip only while
 * ShowHint is on.
 */
#include "platform/controls/TSpeedButton.h"

#include "platform/graphics/Edges.h"

TSpeedButton::TSpeedButton(TComponent* AOwner, QWidget* AParent) : TCustomControl(AOwner, AParent)
{
    SetColor(clBtnFace);
}

void TSpeedButton::SetFlat(bool value)
{
    if (flat_ == value)
        return;
    flat_ = value;
    Invalidate();
}

void TSpeedButton::SetShowHint(bool value)
{
    showHint_ = value;
    UpdateToolTip();
}

void TSpeedButton::SetHint(const QString& value)
{
    hint_ = value;
    UpdateToolTip();
}

void TSpeedButton::UpdateToolTip()
{
    setToolTip(showHint_ ? hint_ : QString());
}

void TSpeedButton::SetGlyph(const TBitmap& value)
{
    glyph_.Assign(&value);
    glyph_.SetTransparent(true);
    Invalidate();
}

void TSpeedButton::Paint()
{
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    // A flat button shows a frame only while pressed. Pressing swaps the light and dark edges,
    // which turns the raised frame sunken.
    if (!flat_ || down_) {
        // A raised (or, while pressed, sunken) one-pixel frame.
        const TColor light = down_ ? clBtnShadow : clBtnHighlight;
        const TColor dark = down_ ? clBtnHighlight : clBtnShadow;
        TRect frame = client;
        Frame3D(canvas, frame, light, dark, 1);
    }
    if (glyph_.Empty())
        return;
    // The glyph is centred and shifted one pixel right and down while pressed. For example, a
    // 16-pixel glyph on a 23-pixel button starts at (23 - 16) / 2 = 3, or at 4 when down.
    const int shift = down_ ? 1 : 0;
    canvas.Draw((client.Width() - glyph_.Width()) / 2 + shift, (client.Height() - glyph_.Height()) / 2 + shift,
                glyph_);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        down_ = true;
        Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && down_) {
        down_ = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}
