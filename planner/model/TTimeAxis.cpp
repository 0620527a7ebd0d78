/*
 * Maps planner slots to times and back according to PlannerType. In day mode a slot is DisplayUnit
 * minutes counted from DisplayStart on today's date. In month, day-period and half-day-period
 * modes a slot is a day or half day counted from the start date, while week and custom modes have
 * no built-in mapping. Display and mode are read on every call, so answers follow their current
 * values. Date parts that do not form a date give 0, which the methods here treat as no date.
 */
#include "planner/model/TTimeAxis.h"

#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerMode.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"
#include "platform/text/TFormatSettings.h"

#include <cmath>

namespace {

// A date from its parts, or 0 when the parts do not make a valid date; the
// planner never raises for a half-entered period.
TDateTime safeDate(int year, int month, int day)
{
    // A zero part means the period is not filled in yet, so no encoding is tried.
    if (year == 0 || month == 0 || day == 0)
        return 0;
    try {
        return EncodeDate(year, month, day);
    } catch (const EConvertError&) {
        return 0;
    }
}

// Fallback labels, Sun first, that DayName uses when DayNames is unset or too short.
const char* const builtInDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

TTimeAxis::TTimeAxis(const TPlannerDisplay& display, const TPlannerMode& mode) : display_(display), mode_(mode) {}

TDateTime TTimeAxis::Now() const
{
    // CurrentTime, when set, replaces the system clock for the current-slot test and for today's
    // date in day mode.
    return CurrentTime ? CurrentTime() : ::Now();
}

int TTimeAxis::SlotCount() const
{
    // Both ends count: DisplayStart 16 and DisplayEnd 39 give 24 slots.
    return display_.DisplayEnd() - display_.DisplayStart() + 1;
}

TDateTime TTimeAxis::MonthStart() const
{
    return safeDate(mode_.Year(), mode_.Month(), 1);
}

TDateTime TTimeAxis::StartDate() const
{
    if (mode_.PlannerType() == plMonth)
        return MonthStart();
    return safeDate(mode_.PeriodStartYear(), mode_.PeriodStartMonth(), mode_.PeriodStartDay());
}

TDateTime TTimeAxis::EndDate() const
{
    if (mode_.PlannerType() == plMonth) {
        const TDateTime start = MonthStart();
        // The end is the day of the last slot, or 0 when the month is not set.
        return start == 0 ? 0 : start + (display_.DisplayEnd() - display_.DisplayStart());
    }
    return safeDate(mode_.PeriodEndYear(), mode_.PeriodEndMonth(), mode_.PeriodEndDay());
}

TDateTime TTimeAxis::SlotOrigin() const
{
    if (mode_.PlannerType() == plMonth)
        return EncodeDate(mode_.Year(), mode_.Month(), 1);
    return EncodeDate(mode_.PeriodStartYear(), mode_.PeriodStartMonth(), mode_.PeriodStartDay());
}

TColor TTimeAxis::SlotColor(int slot) const
{
    const auto byDay = [&](TDateTime date) {
        if (date == 0)
            return display_.ColorActive();
        // Bit DayOfWeek(date) of InactiveDays marks that weekday non-active; date 0 counts as
        // active.
        const bool inactive = (InactiveDays >> DayOfWeek(date)) & 1u;
        return inactive ? display_.ColorNonActive() : display_.ColorActive();
    };
    switch (mode_.PlannerType()) {
    case plDay:
        return slot < display_.ActiveStart() || slot >= display_.ActiveEnd() ? display_.ColorNonActive()
                                                                             : display_.ColorActive();
    case plWeek: {
        // With WeekStart 0, slots 0, 1, 7 and 8 leave remainders 0 or 1 and are non-active.
        const int r = (slot - mode_.WeekStart()) % 7;
        return r == 0 || r == 1 ? display_.ColorNonActive() : display_.ColorActive();
    }
    case plMonth: {
        const TDateTime start = MonthStart();
        return byDay(start == 0 ? 0 : start + slot);
    }
    case plDayPeriod: {
        const TDateTime start = StartDate();
        return byDay(start == 0 ? 0 : start + slot);
    }
    case plHalfDayPeriod: {
        const TDateTime start = StartDate();
        // Two half-day slots share a date: slots 4 and 5 both fall on start + 2.
        return byDay(start == 0 ? 0 : start + slot / 2);
    }
    case plCustom:
        break;
    }
    return display_.ColorActive();
}

TSlotTimes TTimeAxis::CellToTime(int slot) const
{
    TSlotTimes times;
    switch (mode_.PlannerType()) {
    case plDay: {
        const TDateTime today = std::floor(Now());
        // DisplayStart 16, DisplayUnit 30 and slot 2 give 540 minutes, so From is 9:00 today and
        // To is 9:30.
        int minutes = (display_.DisplayStart() + slot) * display_.DisplayUnit();
        if (minutes >= 0 && minutes / 60 < 24)
            times.From = today + EncodeTime(minutes / 60, minutes % 60, 0, 0);
        minutes += display_.DisplayUnit();
        // A slot that ends at 24:00 or later gets no To, and one that starts at 24:00 or later
        // gets no From.
        if (minutes >= 0 && minutes / 60 <= 23)
            times.To = today + EncodeTime(minutes / 60, minutes % 60, 0, 0);
        break;
    }
    case plMonth:
    case plDayPeriod:
        times.From = SlotOrigin() + slot;
        times.To = *times.From + 1;
        break;
    case plHalfDayPeriod:
        times.From = SlotOrigin() + slot * 0.5;
        times.To = *times.From + 0.5;
        break;
    case plWeek:
    case plCustom:
        break;
    }
    return times;
}

bool TTimeAxis::IsCurrentSlot(int slot, bool showCurrent) const
{
    // The slot >= 0 test keeps -1, the no-slot answer of TimeToCell, from matching a slot of -1.
    return showCurrent && slot >= 0 && TimeToCell(Now()) == slot;
}

int TTimeAxis::TimeToCell(TDateTime time) const
{
    int slot = -1;
    switch (mode_.PlannerType()) {
    case plDay: {
        int hour = 0, minute = 0, second = 0, msec = 0;
        DecodeTime(time, hour, minute, second, msec);
        // Seconds are dropped and the division rounds down: 9:40 with unit 30 and start 16 gives
        // 580 / 30 = 19, minus 16, slot 3.
        slot = (hour * 60 + minute) / display_.DisplayUnit() - display_.DisplayStart();
        break;
    }
    // The date modes give the slot whose day (or half day) contains the
    // time, the same slot that CellToTime maps back to it.
    case plMonth:
    case plDayPeriod:
    case plHalfDayPeriod: {
        const TDateTime start = StartDate();
        if (start == 0)
            return -1;
        const double perDay = mode_.PlannerType() == plHalfDayPeriod ? 2 : 1;
        // In half-day mode, start + 1.75 days gives floor(3.5) = 3.
        slot = static_cast<int>(std::floor((time - start) * perDay));
        break;
    }
    case plWeek:
    case plCustom:
        return -1;
    }
    // Times before the first slot or after the last give -1.
    return slot >= 0 && slot < SlotCount() ? slot : -1;
}

TTimeStrings TTimeAxis::TimeToStrings(unsigned minutesValue) const
{
    // In 12-hour mode 810 minutes gives hours 13, so PM and 1, with minutes 30; midnight keeps
    // hour 0 with AM, and noon stays 12 with PM.
    unsigned hours = (minutesValue / 60) % 24;
    const unsigned minutes = minutesValue % 60;
    TTimeStrings strings;
    if (HourType == ht12hrs) {
        strings.AmPm = hours < 12 ? FormatSettings().TimeAMString : FormatSettings().TimePMString;
        if (hours > 12)
            hours -= 12;
    }
    // Minutes are padded to two digits, so 5 becomes 05; hours are not padded.
    strings.Minutes = QString::asprintf("%.2u", minutes);
    strings.Hours = QString::number(hours);
    if (AdjustTimeStrings)
        AdjustTimeStrings(minutesValue, strings);
    return strings;
}

QString TTimeAxis::TimeText(unsigned minutesValue) const
{
    const TTimeStrings strings = TimeToStrings(minutesValue);
    QString text = strings.Hours + FormatSettings().TimeSeparator + strings.Minutes;
    if (!strings.AmPm.isEmpty())
        text = text + ' ' + strings.AmPm;
    return text;
}

QString TTimeAxis::DayName(int index) const
{
    int n = index;
    // The index wraps into 1 to 7: 8 gives 1, 14 gives 0 and then 7, 0 gives 7, and -1 gives 6.
    if (n > 7)
        n %= 7;
    while (n < 1)
        n += 7;
    // A DayNames list shorter than n falls back to the built-in name for that day.
    if (DayNames && n <= DayNames->Count())
        return DayNames->Strings(n - 1);
    return QString::fromLatin1(builtInDayNames[n - 1]);
}
