/*
 * Implements the pen's setters and Assign with the shared change rule: a value is stored, and
 * Changed called, only when it differs from the one held.
 */
#include "platform/graphics/TPen.h"

TPen::TPen(const TPen& other)
    : TGraphicsObject(other), color_(other.color_), width_(other.width_), style_(other.style_)
{
}

TPen& TPen::operator=(const TPen& other)
{
    Assign(other);
    return *this;
}

void TPen::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    Changed();
}

void TPen::SetWidth(int value)
{
    // Widths below 1 are stored as 1, so SetWidth(0) on a default pen fires nothing.
    if (value < 1)
        value = 1;
    if (value == width_)
        return;
    width_ = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    Changed();
}

void TPen::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TPen*>(Source);
    if (!src || src == this)
        return;
    // A pen whose values all match already is left untouched and fires nothing.
    if (src->color_ == color_ && src->width_ == width_ && src->style_ == style_)
        return;
    color_ = src->color_;
    width_ = src->width_;
    style_ = src->style_;
    Changed();
}
