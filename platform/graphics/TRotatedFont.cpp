/*
 * Sets the canvas font's orientation on construction and keeps the old one, which Restore or the
 * destructor puts back once.
 */
#include "platform/graphics/TRotatedFont.h"

#include "platform/graphics/TCanvas.h"

TRotatedFont::TRotatedFont(TCanvas& Canvas, int AngleTenths)
    : canvas_(&Canvas), previous_(Canvas.Font().Orientation())
{
    Canvas.Font().SetOrientation(AngleTenths);
}

TRotatedFont::~TRotatedFont()
{
    Restore();
}

void TRotatedFont::Restore()
{
    if (!canvas_)
        return;
    canvas_->Font().SetOrientation(previous_);
    canvas_ = nullptr;
}
