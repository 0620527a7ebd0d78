/*
 * Holds the seven day flags; each setter and Assign write the flags, then call OnChanged when set,
 * Assign once for all seven, even when nothing changed.
 */
#include "planner/model/TWeekDays.h"

void TWeekDays::Store(bool& field, bool value)
{
    field = value;
    if (OnChanged)
        OnChanged(this);
}

bool TWeekDays::IsInactive(int dayOfWeek) const
{
    switch (dayOfWeek) {
    case 1: return sun_;
    case 2: return mon_;
    case 3: return tue_;
    case 4: return wed_;
    case 5: return thu_;
    case 6: return fri_;
    case 7: return sat_;
    default: return false;
    }
}

void TWeekDays::Assign(const TPersistent* Source)
{
    // A source of another type, or this object itself, leaves the flags as they are and fires
    // nothing.
    const auto* other = dynamic_cast<const TWeekDays*>(Source);
    if (!other || other == this)
        return;
    sat_ = other->sat_;
    sun_ = other->sun_;
    mon_ = other->mon_;
    tue_ = other->tue_;
    wed_ = other->wed_;
    thu_ = other->thu_;
    fri_ = other->fri_;
    if (OnChanged)
        OnChanged(this);
}
