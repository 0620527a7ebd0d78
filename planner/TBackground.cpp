/*
 * Holds the planner's background picture and repaints the planner whenever it is set.
 */
#include "planner/TBackground.h"

#include "planner/TPlanner.h"

TPersistent* TBackground::GetOwner() const
{
    return planner_;
}

void TBackground::SetBitmap(const TBitmap* value)
{
    // A null value keeps the current picture yet still repaints.
    if (value)
        bitmap_.Assign(value);
    if (planner_)
        planner_->Invalidate();
}

void TBackground::Assign(const TPersistent* Source)
{
    if (const auto* other = dynamic_cast<const TBackground*>(Source); other && other != this)
        SetBitmap(&other->bitmap_);
}
