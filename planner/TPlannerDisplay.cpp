/*
 * Stores the time-axis settings: the slot range, the slot length in time units, the pixel size per
 * slot, the working-time range and the colours. It then asks the planner to rebuild its axis. Each
 * boundary is kept both in slots and in absolute time units, so SetDisplayUnit can convert between
 * the two. With ScaleToFit on, changing the range resizes the slots so the whole range fills the
 * grid.
 */
#include "planner/TPlannerDisplay.h"

#include "planner/TPlanner.h"
#include "planner/TPlannerGrid.h"
#include "planner/TPlannerItem.h"
#include "planner/TPlannerItems.h"
#include "planner/TPlannerSideBar.h"

TPlannerDisplay::TPlannerDisplay(TPlanner* planner) : planner_(planner)
{
    RecomputeAbsolute();
}

TPersistent* TPlannerDisplay::GetOwner() const
{
    return planner_;
}

void TPlannerDisplay::Refresh()
{
    if (planner_)
        planner_->UpdateAxis();
}

void TPlannerDisplay::RecomputeAbsolute()
{
    // With the defaults and unit 30: active 16..40 gives 480..1200, and display 0..47 gives
    // 0..1410.
    absActiveStart_ = activeStart_ * displayUnit_;
    absActiveEnd_ = activeEnd_ * displayUnit_;
    absDisplayStart_ = displayStart_ * displayUnit_;
    absDisplayEnd_ = displayEnd_ * displayUnit_;
}

void TPlannerDisplay::SetDisplayStart(int value)
{
    displayStart_ = value;
    absDisplayStart_ = value * displayUnit_;
    Refresh();
    // Fit ends in SetDisplayScale, so the axis is refreshed a second time with the new slot size.
    if (scaleToFit_)
        Fit();
}

void TPlannerDisplay::SetDisplayEnd(int value)
{
    displayEnd_ = value;
    absDisplayEnd_ = value * displayUnit_;
    Refresh();
    if (scaleToFit_)
        Fit();
}

// There is no equality check. Every item is invalidated because a new slot size moves every item's
// pixel place.
void TPlannerDisplay::SetDisplayScale(int value)
{
    displayScale_ = value;
    if (planner_) {
        TPlannerItems* items = planner_->Items();
        for (int i = 0; i < items->Count(); ++i)
            items->Items(i)->InvalidateItem();
    }
    Refresh();
}

void TPlannerDisplay::SetDisplayUnit(int value)
{
    // A zero unit is ignored because the conversions below divide by it.
    if (value == 0)
        return;
    // While loading, only the unit is stored; the other fields keep their read values until the
    // planner calls RecomputeAbsolute.
    if (planner_ && planner_->IsLoading()) {
        displayUnit_ = value;
        return;
    }
    TPlannerGrid* grid = planner_ ? planner_->Grid() : nullptr;
    const bool vertical = !planner_ || planner_->IsVertical();
    // This is measured with the old unit, before it is replaced. For example, top row 16 at unit
    // 30 gives 480; with the new unit 60 the top row becomes 8.
    const int topTime = grid && vertical ? grid->TopRow() * displayUnit_ : 0;
    displayUnit_ = value;
    // The division is integer and truncates. For example, an absolute end of 1410 with unit 60
    // gives slot 23.
    activeStart_ = absActiveStart_ / value;
    activeEnd_ = absActiveEnd_ / value;
    displayStart_ = absDisplayStart_ / value;
    displayEnd_ = absDisplayEnd_ / value;
    if (grid) {
        // The rows change length: keep the same clock time at the top.
        if (vertical)
            grid->SetTopRow(topTime / value);
        else
            grid->SetLeftCol(grid->LeftCol());
    }
    Refresh();
}

void TPlannerDisplay::SetActiveStart(int value)
{
    activeStart_ = value;
    absActiveStart_ = (value + displayStart_) * displayUnit_;
    Refresh();
}

void TPlannerDisplay::SetActiveEnd(int value)
{
    activeEnd_ = value;
    absActiveEnd_ = (value + displayStart_) * displayUnit_;
    Refresh();
}

void TPlannerDisplay::SetColorNonActive(TColor value)
{
    colorNonActive_ = value;
    Refresh();
}

void TPlannerDisplay::SetColorActive(TColor value)
{
    colorActive_ = value;
    Refresh();
}

void TPlannerDisplay::SetColorCurrent(TColor value)
{
    colorCurrent_ = value;
    Refresh();
}

void TPlannerDisplay::SetColorCurrentItem(TColor value)
{
    colorCurrentItem_ = value;
    Refresh();
}

void TPlannerDisplay::SetShowCurrent(bool value)
{
    showCurrent_ = value;
    Refresh();
    if (planner_)
        planner_->UpdateTimer();
}

void TPlannerDisplay::SetShowCurrentItem(bool value)
{
    showCurrentItem_ = value;
    Refresh();
    if (!planner_)
        return;
    planner_->UpdateTimer();
    // Turning the current-item marker off also clears the active slot, using -1.
    if (!value)
        planner_->Items()->SetActiveSlot(-1);
}

void TPlannerDisplay::SetScaleToFit(bool value)
{
    if (value == scaleToFit_)
        return;
    scaleToFit_ = value;
    if (value) {
        savedScale_ = displayScale_;
        Fit();
    } else {
        // Switching fit off restores the scale saved when fit was switched on.
        SetDisplayScale(savedScale_);
    }
}

void TPlannerDisplay::Fit()
{
    if (!planner_ || !planner_->Grid())
        return;
    // For example, slots 0..47 give 48 slots; a client height of 960 then gives a scale of 20,
    // with any remainder dropped by integer division.
    const int slotCount = displayEnd_ - displayStart_ + 1;
    if (slotCount <= 0)
        return;
    const int extent = planner_->IsVertical() ? planner_->Grid()->ClientHeight() : planner_->Grid()->ClientWidth();
    SetDisplayScale(extent / slotCount);
}

// Fields are copied directly instead of through the setters, so there is a single refresh at the
// end rather than one per field, and no refit.
void TPlannerDisplay::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerDisplay*>(Source);
    if (!other || other == this)
        return;
    displayStart_ = other->displayStart_;
    displayScale_ = other->displayScale_;
    displayEnd_ = other->displayEnd_;
    displayUnit_ = other->displayUnit_;
    activeEnd_ = other->activeEnd_;
    activeStart_ = other->activeStart_;
    colorNonActive_ = other->colorNonActive_;
    colorActive_ = other->colorActive_;
    colorCurrent_ = other->colorCurrent_;
    colorCurrentItem_ = other->colorCurrentItem_;
    absActiveStart_ = other->absActiveStart_;
    absActiveEnd_ = other->absActiveEnd_;
    absDisplayStart_ = other->absDisplayStart_;
    absDisplayEnd_ = other->absDisplayEnd_;
    showCurrent_ = other->showCurrent_;
    showCurrentItem_ = other->showCurrentItem_;
    scaleToFit_ = other->scaleToFit_;
    savedScale_ = other->savedScale_;
    Refresh();
    if (planner_)
        planner_->UpdateTimer();
}
