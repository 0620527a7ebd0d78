/*
 * Brush setters and copying that write colour and style and call Changed only when either really
 * differs; assignment goes through Assign.
 */
#include "platform/graphics/TBrush.h"

TBrush::TBrush(const TBrush& other) : TGraphicsObject(other), color_(other.color_), style_(other.style_) {}

TBrush& TBrush::operator=(const TBrush& other)
{
    Assign(other);
    return *this;
}

void TBrush::SetColor(TColor value)
{
    // A bsClear brush turns bsSolid even when the colour is unchanged.
    const TBrushStyle style = style_ == bsClear ? bsSolid : style_;
    if (value == color_ && style == style_)
        return;
    color_ = value;
    style_ = style;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    Changed();
}

void TBrush::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TBrush*>(Source);
    // Non-brush sources and self-assignment change nothing.
    if (!src || src == this || (src->color_ == color_ && src->style_ == style_))
        return;
    color_ = src->color_;
    style_ = src->style_;
    Changed();
}
