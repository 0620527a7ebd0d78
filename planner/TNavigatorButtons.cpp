/*
 * Stores the navigator button settings and passes each change on to the planner's previous and
 * next buttons when they exist. Visibility is handled differently: it redoes the caption and the
 * grid layout.
 */
#include "planner/TNavigatorButtons.h"

#include "planner/TPlanner.h"
#include "planner/TPlannerCaption.h"
#include "platform/controls/TSpeedButton.h"

TPersistent* TNavigatorButtons::GetOwner() const
{
    return planner_;
}

void TNavigatorButtons::SetVisible(bool value)
{
    visible_ = value;
    if (!planner_)
        return;
    // Visibility reaches the buttons only through the caption and grid layout, never directly, and
    // the caption is applied before the grid is laid out.
    planner_->Caption()->ApplyCaption();
    planner_->LayoutGrid();
}

void TNavigatorButtons::SetFlat(bool value)
{
    flat_ = value;
    if (planner_ && planner_->PrevButton()) {
        planner_->PrevButton()->SetFlat(value);
        planner_->NextButton()->SetFlat(value);
    }
}

void TNavigatorButtons::SetShowHint(bool value)
{
    showHint_ = value;
    if (planner_ && planner_->PrevButton()) {
        planner_->PrevButton()->SetShowHint(value);
        planner_->NextButton()->SetShowHint(value);
    }
}

void TNavigatorButtons::SetPrevHint(const QString& value)
{
    prevHint_ = value;
    if (planner_ && planner_->PrevButton())
        planner_->PrevButton()->SetHint(value);
}

void TNavigatorButtons::SetNextHint(const QString& value)
{
    nextHint_ = value;
    if (planner_ && planner_->NextButton())
        planner_->NextButton()->SetHint(value);
}

// Copies through the setters so that the planner's buttons follow. Visibility goes last, so the
// caption and grid are redone after the other values are in place.
void TNavigatorButtons::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TNavigatorButtons*>(Source);
    if (!other || other == this)
        return;
    SetFlat(other->flat_);
    SetShowHint(other->showHint_);
    SetPrevHint(other->prevHint_);
    SetNextHint(other->nextHint_);
    SetVisible(other->visible_);
}
