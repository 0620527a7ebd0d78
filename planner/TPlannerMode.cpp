/*
 * Holds the planner's mode settings and its date period, each end kept as separate year, month and
 * day fields. Mode setters store the value and invalidate the planner. Period setters store the
 * value and ask the planner to re-apply the period, which then reads these fields back. With no
 * planner attached, both kinds of setter only store the value.
 */
#include "planner/TPlannerMode.h"

#include "planner/TPlanner.h"

// Year and month start at today's date, and the period runs from today to the date decoded from
// today + 48.
TPlannerMode::TPlannerMode(TPlanner* planner) : planner_(planner)
{
    const TDateTime today = Date();
    // DecodeDate needs somewhere to put the day, but only the period start keeps it.
    int day = 0;
    DecodeDate(today, year_, month_, day);
    periodStartYear_ = year_;
    periodStartMonth_ = month_;
    periodStartDay_ = day;
    DecodeDate(today + 48, periodEndYear_, periodEndMonth_, periodEndDay_);
}

TPersistent* TPlannerMode::GetOwner() const
{
    return planner_;
}

void TPlannerMode::Repaint()
{
    if (planner_)
        planner_->Invalidate();
}

void TPlannerMode::ApplyPeriod()
{
    if (planner_)
        planner_->ApplyPeriod();
}

void TPlannerMode::SetPlannerType(TPlannerType value)
{
    plannerType_ = value;
    Repaint();
}

void TPlannerMode::SetWeekStart(int value)
{
    weekStart_ = value;
    Repaint();
}

void TPlannerMode::SetYear(int value)
{
    year_ = value;
    Repaint();
}

void TPlannerMode::SetMonth(int value)
{
    month_ = value;
    Repaint();
}

void TPlannerMode::SetDateTimeFormat(const QString& value)
{
    dateTimeFormat_ = value;
    Repaint();
}

namespace {
bool validDay(int value)
{
    return value >= 1 && value <= 31;
}
bool validMonth(int value)
{
    return value >= 1 && value <= 12;
}
} // namespace

void TPlannerMode::SetPeriodStartDay(int value)
{
    // The check is a range check only and ignores the month field: 31 passes even while the month
    // is 2, while 0 or 32 return without storing or applying anything.
    if (!validDay(value))
        return;
    periodStartDay_ = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodStartMonth(int value)
{
    if (!validMonth(value))
        return;
    periodStartMonth_ = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodStartYear(int value)
{
    // Years have no range check; any value is stored and applied.
    periodStartYear_ = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodEndDay(int value)
{
    if (!validDay(value))
        return;
    periodEndDay_ = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodEndMonth(int value)
{
    if (!validMonth(value))
        return;
    periodEndMonth_ = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodEndYear(int value)
{
    periodEndYear_ = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriod(TDateTime start, TDateTime end)
{
    DecodeDate(start, periodStartYear_, periodStartMonth_, periodStartDay_);
    DecodeDate(end, periodEndYear_, periodEndMonth_, periodEndDay_);
    ApplyPeriod();
}

void TPlannerMode::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerMode*>(Source);
    // A source of another class, or this object itself, is ignored.
    if (!other || other == this)
        return;
    clip_ = other->clip_;
    plannerType_ = other->plannerType_;
    weekStart_ = other->weekStart_;
    year_ = other->year_;
    month_ = other->month_;
    dateTimeFormat_ = other->dateTimeFormat_;
    periodStartDay_ = other->periodStartDay_;
    periodStartMonth_ = other->periodStartMonth_;
    periodStartYear_ = other->periodStartYear_;
    periodEndDay_ = other->periodEndDay_;
    periodEndMonth_ = other->periodEndMonth_;
    periodEndYear_ = other->periodEndYear_;
    // Every field except the planner pointer is copied, then the period is applied once; mode
    // fields copied here cause no repaint of their own.
    ApplyPeriod();
}
