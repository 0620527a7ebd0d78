/*
 * Keeps the planner's mode values and tells the host what to redo after each change. Type, week
 * start, year, month and format ask for a repaint (pcRepaint), while the period setters, SetPeriod
 * and Assign ask the host to apply the period (pcPeriod). Day and month values outside their
 * calendar ranges are dropped without a report, and with no host every setter only stores.
 */
#include "planner/model/TPlannerMode.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/TComponent.h"

TPlannerMode::TPlannerMode(TPlannerHost* host) : host_(host)
{
    // Year and Month start at today's, and the period runs from today to 48 days later; the day
    // goes into a local because only the period keeps one.
    const TDateTime today = Date();
    int day = 0;
    DecodeDate(today, v_.Year, v_.Month, day);
    v_.PeriodStartYear = v_.Year;
    v_.PeriodStartMonth = v_.Month;
    v_.PeriodStartDay = day;
    DecodeDate(today + 48, v_.PeriodEndYear, v_.PeriodEndMonth, v_.PeriodEndDay);
}

TPersistent* TPlannerMode::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

void TPlannerMode::Repaint()
{
    if (host_)
        host_->Changed(pcRepaint);
}

void TPlannerMode::ApplyPeriod()
{
    if (host_)
        host_->Changed(pcPeriod);
}

void TPlannerMode::SetPlannerType(TPlannerType value)
{
    v_.PlannerType = value;
    Repaint();
}

void TPlannerMode::SetWeekStart(int value)
{
    v_.WeekStart = value;
    Repaint();
}

void TPlannerMode::SetYear(int value)
{
    v_.Year = value;
    Repaint();
}

void TPlannerMode::SetMonth(int value)
{
    v_.Month = value;
    Repaint();
}

void TPlannerMode::SetDateTimeFormat(const QString& value)
{
    v_.DateTimeFormat = value;
    Repaint();
}

namespace {
bool validDay(int value)
{
    // Month length is not checked here: day 31 is taken for any month.
    return value >= 1 && value <= 31;
}
bool validMonth(int value)
{
    return value >= 1 && value <= 12;
}
} // namespace

void TPlannerMode::SetPeriodStartDay(int value)
{
    if (!validDay(value))
        return;
    v_.PeriodStartDay = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodStartMonth(int value)
{
    if (!validMonth(value))
        return;
    v_.PeriodStartMonth = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodStartYear(int value)
{
    v_.PeriodStartYear = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodEndDay(int value)
{
    if (!validDay(value))
        return;
    v_.PeriodEndDay = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodEndMonth(int value)
{
    if (!validMonth(value))
        return;
    v_.PeriodEndMonth = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriodEndYear(int value)
{
    v_.PeriodEndYear = value;
    ApplyPeriod();
}

void TPlannerMode::SetPeriod(TDateTime start, TDateTime end)
{
    // The parts come from DecodeDate, so the range checks of the single setters are not needed.
    DecodeDate(start, v_.PeriodStartYear, v_.PeriodStartMonth, v_.PeriodStartDay);
    DecodeDate(end, v_.PeriodEndYear, v_.PeriodEndMonth, v_.PeriodEndDay);
    ApplyPeriod();
}

void TPlannerMode::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerMode*>(Source);
    if (!other || other == this)
        return;
    v_ = other->v_;
    ApplyPeriod();
}
