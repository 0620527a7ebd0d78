#pragma once
// The meaning of the planner's slots: conversions between slots and times,
// slot colours and the time and day-name texts. A light view over the
// display and mode settings plus the few planner values it needs, so that
// the conversions can be used and tested without a window. The planner
// builds one on demand (TPlanner::Axis).
#include "planner/model/PlannerTypes.h"
#include "platform/graphics/TColor.h"

#include <QString>
#include <functional>
#include <optional>

class TPlannerDisplay;
class TPlannerMode;
class TStringList;

// The time span of one slot; either end may be missing (see CellToTime).
struct TSlotTimes {
    std::optional<TDateTime> From;
    std::optional<TDateTime> To;
};

struct TTimeStrings {
    QString Hours;
    QString Minutes;
    QString AmPm;
};

class TTimeAxis {
public:
    TTimeAxis(const TPlannerDisplay& display, const TPlannerMode& mode);

    // Context the planner supplies; the defaults suit a bare axis.
    THourType HourType = ht24hrs;
    // Bit n set: day-of-week n (1 = Sunday) is non-working.
    unsigned InactiveDays = 0;
    const TStringList* DayNames = nullptr;
    // The current time as the planner sees it (after OnGetCurrentTime).
    std::function<TDateTime()> CurrentTime;
    // Lets the application rewrite the sidebar's time strings.
    std::function<void(unsigned MinutesValue, TTimeStrings& strings)> AdjustTimeStrings;

    // First date of the period (S), last date (E) and the shown month's
    // first day; 0 when the date fields do not form a valid date.
    TDateTime StartDate() const;
    TDateTime EndDate() const;
    TDateTime MonthStart() const;
    // The date slot 0 stands for in the date modes, for values handed out
    // (item times, slot times): raises EConvertError when the date fields
    // form no date, where StartDate quietly gives 0 for painting.
    TDateTime SlotOrigin() const;

    TColor SlotColor(int slot) const;
    // The times a slot spans; raises EConvertError in a date mode whose
    // date fields form no date.
    TSlotTimes CellToTime(int slot) const;
    // The slot TimeToCell gives for the current time, when showCurrent.
    bool IsCurrentSlot(int slot, bool showCurrent) const;
    // The slot holding a time, or -1 when the time lies outside the slots
    // shown (or the mode has no times).
    int TimeToCell(TDateTime time) const;
    TTimeStrings TimeToStrings(unsigned minutesValue) const;
    QString TimeText(unsigned minutesValue) const;
    // Day name of a day number, 1 = Sunday; any integer is wrapped into 1..7.
    QString DayName(int index) const;

    // Number of slots the grid shows: DisplayEnd - DisplayStart + 1.
    int SlotCount() const;

private:
    TDateTime Now() const;

    const TPlannerDisplay& display_;
    const TPlannerMode& mode_;
};
