/*
 * Stores the planner's scroll bar settings. The style, width and color setters skip unchanged
 * values and call ApplyScrollProps otherwise, while SetFlat only stores the flag.
 */
#include "planner/TPlannerScrollBar.h"

#include "planner/TPlanner.h"

TPersistent* TPlannerScrollBar::GetOwner() const
{
    return planner_;
}

void TPlannerScrollBar::SetFlat(bool value)
{
    flat_ = value;
}

void TPlannerScrollBar::SetStyle(TPlannerScrollStyle value)
{
    if (style_ == value)
        return;
    style_ = value;
    ApplyScrollProps();
}

void TPlannerScrollBar::SetWidth(int value)
{
    if (width_ == value)
        return;
    width_ = value;
    ApplyScrollProps();
}

void TPlannerScrollBar::SetColor(TColor value)
{
    if (color_ == value)
        return;
    color_ = value;
    ApplyScrollProps();
}

void TPlannerScrollBar::ApplyScrollProps() {}

void TPlannerScrollBar::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerScrollBar*>(Source);
    // Fields are copied directly, so no ApplyScrollProps call follows; a source of another class,
    // or this object, changes nothing.
    if (!other || other == this)
        return;
    flat_ = other->flat_;
    style_ = other->style_;
    width_ = other->width_;
    color_ = other->color_;
}
