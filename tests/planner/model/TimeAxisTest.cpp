// The time axis without a window: slot colours, slot times and the texts.
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TTimeAxis.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/TFormatSettings.h"

#include <gtest/gtest.h>

namespace {

class TimeAxisTest : public ::testing::Test {
protected:
    // Each test starts from default format settings with fixed am and pm strings, so the expected
    // texts do not depend on the machine's settings; the saved global is put back in TearDown.
    void SetUp() override
    {
        saved = FormatSettings();
        FormatSettings() = TFormatSettings();
        FormatSettings().TimeAMString = "am";
        FormatSettings().TimePMString = "pm";
    }
    void TearDown() override { FormatSettings() = saved; }

    // Builds a fresh axis over the fixture's display and mode. The clock callback reads now only
    // when it is called, so a test can move the clock and then build another axis.
    TTimeAxis Axis()
    {
        TTimeAxis axis(display, mode);
        axis.CurrentTime = [this] { return now; };
        return axis;
    }

    TPlannerDisplay display;
    TPlannerMode mode;
    TDateTime now = EncodeDate(2026, 3, 4) + EncodeTime(9, 40, 0, 0);
    TFormatSettings saved;
};

struct TimeTextCase {
    unsigned minutes;
    THourType hourType;
    const char* expected;
};

} // namespace

TEST_F(TimeAxisTest, TimeTextKeepsHoursBareAndMinutesTwoDigits)
{
    // Minutes count from midnight: 810 is 13:30, shown as 1:30 pm in 12-hour form. 0 stays 0:00 am
    // rather than becoming 12, 720 is 12:00 pm, and 1440 and 1500 wrap past midnight to 0:00 and
    // 1:00 am.
    const TimeTextCase cases[] = {
        {810, ht12hrs, "1:30 pm"}, {810, ht24hrs, "13:30"}, {5, ht24hrs, "0:05"},  {0, ht12hrs, "0:00 am"},
        {720, ht12hrs, "12:00 pm"}, {1439, ht24hrs, "23:59"}, {1440, ht24hrs, "0:00"}, {1500, ht12hrs, "1:00 am"},
    };
    for (const auto& c : cases) {
        TTimeAxis axis = Axis();
        axis.HourType = c.hourType;
        EXPECT_EQ(axis.TimeText(c.minutes), c.expected) << c.minutes;
    }
    // The separator is read from the format settings; a fresh axis left at its default hour type
    // gives the 24-hour form.
    FormatSettings().TimeSeparator = '.';
    EXPECT_EQ(Axis().TimeText(810), "13.30");
}

TEST_F(TimeAxisTest, TimeStringsCanBeRewrittenByTheApplication)
{
    TTimeAxis axis = Axis();
    // The hook gets the minutes and the text parts before they are joined. Only the hours part is
    // replaced here, so the separator and the two-digit minutes stay.
    axis.AdjustTimeStrings = [](unsigned minutes, TTimeStrings& s) {
        if (minutes == 720)
            s.Hours = "noon";
    };
    EXPECT_EQ(axis.TimeText(720), "noon:00");
}

TEST_F(TimeAxisTest, DayNamesWrapIntoTheWeek)
{
    TStringList names;
    names.SetLines({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
    TTimeAxis axis = Axis();
    axis.DayNames = &names;
    // Index 1 is the list's first name, and indexes wrap by seven in both directions: 0 gives Sat,
    // -1 gives Fri, -7 gives Sat and 15 gives Sun.
    const std::pair<int, const char*> cases[] = {{1, "Sun"}, {7, "Sat"}, {8, "Sun"}, {14, "Sat"},
                                                 {0, "Sat"}, {-1, "Fri"}, {-7, "Sat"}, {15, "Sun"}};
    for (auto [index, name] : cases)
        EXPECT_EQ(axis.DayName(index), name) << index;
    // With only three names, indexes 1 to 3 use the list, and later indexes fall back to the
    // built-in names.
    names.SetLines({"Dim", "Lun", "Mar"});
    EXPECT_EQ(axis.DayName(2), "Lun");
    EXPECT_EQ(axis.DayName(5), "Thu"); // beyond the list: built-in names
}

TEST_F(TimeAxisTest, SlotColorByPlannerType)
{
    // With half-hour slots, slots 16 to 39 cover 8:00 to 20:00, the range expected to be active by
    // default. Slot 15 just before it and slot 40 just after it are inactive.
    const TColor active = display.ColorActive();
    const TColor inactive = display.ColorNonActive();
    EXPECT_EQ(Axis().SlotColor(15), inactive);
    EXPECT_EQ(Axis().SlotColor(16), active);
    EXPECT_EQ(Axis().SlotColor(39), active);
    EXPECT_EQ(Axis().SlotColor(40), inactive);

    mode.SetPlannerType(plWeek);
    mode.SetWeekStart(0);
    // The two slots after each seventh are the weekend, whatever the days.
    EXPECT_EQ(Axis().SlotColor(0), inactive);
    EXPECT_EQ(Axis().SlotColor(1), inactive);
    EXPECT_EQ(Axis().SlotColor(2), active);
    EXPECT_EQ(Axis().SlotColor(7), inactive);
    // The remainder keeps the dividend's sign, so slot -6 is not a weekend.
    EXPECT_EQ(Axis().SlotColor(-6), active);
}

TEST_F(TimeAxisTest, DateModesColourInactiveDaysOfTheWeek)
{
    mode.SetPlannerType(plMonth);
    mode.SetYear(2026);
    mode.SetMonth(3); // 1 March 2026 is a Sunday
    TTimeAxis axis = Axis();
    // Bit n marks day n, with Sunday as day 1, so this mask makes Sunday and Saturday inactive.
    // Slot 0 of March 2026 is 1 March.
    axis.InactiveDays = (1u << 1) | (1u << 7);
    EXPECT_EQ(axis.SlotColor(0), display.ColorNonActive()); // Sunday
    EXPECT_EQ(axis.SlotColor(1), display.ColorActive());
    EXPECT_EQ(axis.SlotColor(6), display.ColorNonActive()); // Saturday

    // Half-day slots come two per day from the Friday start: slot 1 is Friday afternoon, and slots
    // 2 and 3 are Saturday's morning and afternoon.
    mode.SetPlannerType(plHalfDayPeriod);
    mode.SetPeriod(EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 12)); // starts on a Friday
    EXPECT_EQ(axis.SlotColor(1), display.ColorActive());
    EXPECT_EQ(axis.SlotColor(2), display.ColorNonActive());
    EXPECT_EQ(axis.SlotColor(3), display.ColorNonActive());
}

TEST_F(TimeAxisTest, InvalidMonthNeverRaisesWhilePainting)
{
    // Month 13 has no valid date. Colouring falls back to active and StartDate to zero instead of
    // raising.
    mode.SetPlannerType(plMonth);
    mode.SetMonth(13);
    EXPECT_EQ(Axis().SlotColor(3), display.ColorActive());
    EXPECT_EQ(Axis().StartDate(), 0);
}

TEST_F(TimeAxisTest, PeriodDatesAreZeroForIncompleteDates)
{
    mode.SetPlannerType(plDayPeriod);
    mode.SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    EXPECT_EQ(Axis().StartDate(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(Axis().EndDate(), EncodeDate(2026, 3, 10));
    // Setting day 31 first keeps the end valid as 31 March. Changing the month afterwards makes it
    // 31 February, which is no date, so EndDate gives zero.
    mode.SetPeriodEndDay(31);
    mode.SetPeriodEndMonth(2); // 31 February
    EXPECT_EQ(Axis().EndDate(), 0);
    // PeriodStartDay still reports 1, the day it held before.
    mode.SetPeriodStartDay(0); // ignored
    EXPECT_EQ(mode.PeriodStartDay(), 1);
}

TEST_F(TimeAxisTest, CellToTimeAndTimeToCellAreInversesInTheDay)
{
    const TDateTime today = EncodeDate(2026, 3, 4);
    // Slot 19 runs from 9:30 to 10:00 with half-hour slots, and the fixture's 9:40 maps back to
    // it.
    TSlotTimes times = Axis().CellToTime(19);
    ASSERT_TRUE(times.From && times.To);
    EXPECT_DOUBLE_EQ(*times.From, today + EncodeTime(9, 30, 0, 0));
    EXPECT_DOUBLE_EQ(*times.To, today + EncodeTime(10, 0, 0, 0));
    EXPECT_EQ(Axis().TimeToCell(now), 19);
    // The last slot of the day ends at midnight, which is no time of day.
    times = Axis().CellToTime(47);
    EXPECT_TRUE(times.From.has_value());
    EXPECT_FALSE(times.To.has_value());
    // Slot 48 lies past the day's 48 slots, so even its start has no value.
    EXPECT_FALSE(Axis().CellToTime(48).From.has_value());
}

TEST_F(TimeAxisTest, CurrentSlotFollowsTheClock)
{
    // 9:40 falls in slot 19. With the second argument false, no slot counts as current.
    EXPECT_TRUE(Axis().IsCurrentSlot(19, true));
    EXPECT_FALSE(Axis().IsCurrentSlot(19, false));
    EXPECT_FALSE(Axis().IsCurrentSlot(20, true));
    now = EncodeDate(2026, 3, 4) + EncodeTime(23, 45, 0, 0);
    EXPECT_TRUE(Axis().IsCurrentSlot(47, true)); // the slot ending at midnight
    // Week slots carry no time of day, so no slot is current.
    mode.SetPlannerType(plWeek);
    EXPECT_FALSE(Axis().IsCurrentSlot(3, true));
}

TEST_F(TimeAxisTest, DateModesMapTheCurrentTimeToItsOwnSlot)
{
    mode.SetPlannerType(plMonth);
    mode.SetYear(2026);
    mode.SetMonth(3);
    EXPECT_EQ(Axis().TimeToCell(now), 3); // 4 March is slot 3
    EXPECT_TRUE(Axis().IsCurrentSlot(3, true));

    mode.SetPlannerType(plDayPeriod);
    mode.SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    // Day-period slot 3 is also 4 March. Half-day slots double the day offset, so the morning of 4
    // March is 2 × 3 = 6.
    EXPECT_EQ(Axis().TimeToCell(now), 3);
    mode.SetPlannerType(plHalfDayPeriod);
    EXPECT_EQ(Axis().TimeToCell(now), 6); // morning of 4 March
}

TEST_F(TimeAxisTest, HalfDaySlotsStartAtMidnightAndNoon)
{
    // Slot n starts at the first day plus n half-days, so slot 3 runs from noon of 2 March to
    // midnight.
    mode.SetPlannerType(plHalfDayPeriod);
    mode.SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    display.SetDisplayEnd(17);
    const TDateTime first = EncodeDate(2026, 3, 1);
    for (int slot : {0, 1, 2, 3, 6, 7}) {
        const TSlotTimes times = Axis().CellToTime(slot);
        EXPECT_DOUBLE_EQ(*times.From, first + slot * 0.5) << slot;
        EXPECT_DOUBLE_EQ(*times.To, first + slot * 0.5 + 0.5) << slot;
        // Each slot's own times map back to it, the afternoon's too.
        EXPECT_EQ(Axis().TimeToCell(*times.From), slot);
        EXPECT_EQ(Axis().TimeToCell(*times.From + 0.25), slot);
    }
    now = EncodeDate(2026, 3, 2) + EncodeTime(15, 0, 0, 0); // afternoon: slot 3
    EXPECT_TRUE(Axis().IsCurrentSlot(3, true));
    EXPECT_FALSE(Axis().IsCurrentSlot(2, true));
}

struct OutsideCase {
    TPlannerType type;
    const char* when;
    TDateTime time;
};

TEST_F(TimeAxisTest, TimesOutsideTheShownSlotsHaveNoSlot)
{
    mode.SetYear(2026);
    mode.SetMonth(3);
    mode.SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    display.SetDisplayStart(16); // 8:00 to 17:30 in the day
    display.SetDisplayEnd(35);
    // Display slots 16 to 35 make 20 shown slots, so the date modes show 1 to 20 March and 21
    // March lies past them. An hour before the period is a day offset of -1/24; truncating it
    // toward zero would land in slot 0, but -1 is expected.
    const OutsideCase cases[] = {
        {plDay, "before the first slot", EncodeTime(7, 59, 0, 0)},
        {plDay, "after the last slot", EncodeTime(18, 0, 0, 0)},
        {plMonth, "in the month before", EncodeDate(2026, 2, 28) + 0.9},
        {plMonth, "past the slots", EncodeDate(2026, 3, 21)},
        {plDayPeriod, "before the period", EncodeDate(2026, 2, 20)},
        {plDayPeriod, "an hour before it", EncodeDate(2026, 3, 1) - 1.0 / 24},
        {plHalfDayPeriod, "before the period", EncodeDate(2026, 2, 28) + 0.75},
        {plDayPeriod, "past the slots", EncodeDate(2026, 3, 21)},
        {plWeek, "a week has no times", EncodeDate(2026, 3, 4)},
    };
    for (const OutsideCase& c : cases) {
        mode.SetPlannerType(c.type);
        EXPECT_EQ(Axis().TimeToCell(c.time), -1) << c.type << " " << c.when;
        // The clock is moved to the same outside time, so none of the 20 shown slots may count as
        // current.
        now = c.time;
        for (int slot = 0; slot < 20; ++slot)
            ASSERT_FALSE(Axis().IsCurrentSlot(slot, true)) << c.type << " " << c.when << " slot " << slot;
    }
}

TEST_F(TimeAxisTest, SlotTimesOfAnInvalidDateRaiseButPaintingDoesNot)
{
    mode.SetPlannerType(plMonth);
    mode.SetYear(2026);
    mode.SetMonth(13);
    // Asking for the slot times of a month that cannot exist raises. StartDate, TimeToCell,
    // IsCurrentSlot and SlotColor instead fall back to zero, -1, false and active.
    EXPECT_THROW(Axis().CellToTime(3), EConvertError);
    EXPECT_EQ(Axis().StartDate(), 0);
    EXPECT_EQ(Axis().TimeToCell(now), -1);
    EXPECT_FALSE(Axis().IsCurrentSlot(3, true));
    EXPECT_EQ(Axis().SlotColor(3), display.ColorActive());
    // Once the month is valid again, slot 3 is 4 February.
    mode.SetMonth(2);
    EXPECT_DOUBLE_EQ(*Axis().CellToTime(3).From, EncodeDate(2026, 2, 4));
}
