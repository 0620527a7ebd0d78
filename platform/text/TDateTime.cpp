/*
 * Converts between TDateTime doubles and calendar fields. Encoding checks the fields, turns the
 * date into std::chrono days since the Unix epoch shifted by UnixDateDelta, and adds the time as
 * milliseconds over a day. Decoding first passes the value through SplitValue, which checks the
 * range and rounds to whole milliseconds, then derives the civil date or divides the milliseconds.
 * Now and Date take the local wall clock from Qt.
 */
#include "platform/text/TDateTime.h"

#include "platform/core/Exceptions.h"

#include <QDateTime>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

using namespace std::chrono;

constexpr std::int64_t MSecsPerDay = 86'400'000;
// Days from 30 December 1899 to the Unix epoch, 1 January 1970.
constexpr int UnixDateDelta = 25569;
constexpr int MinYear = 1;
constexpr int MaxYear = 9999;

// The value as a day number and a time of day, both from the value rounded
// to whole milliseconds, so that date and time always agree (23:59:59.9996
// is the next day at midnight, not the same day at 24:00).
struct Split {
    std::int64_t day;
    std::int64_t msecs;
};

// Division truncates toward zero, so the day keeps the sign and the absolute remainder is the
// time: -1.25 gives a total of -108000000, day -1 and msecs 21600000, which is 06:00.
Split SplitValue(TDateTime Value)
{
    // The calendar runs from 1 January 1 to 31 December 9999.
    constexpr std::int64_t FirstDay = -693593;
    constexpr std::int64_t LastDay = 2958465;
    // The range is checked before multiplying, which rejects NaN and infinity and keeps llround
    // within int64. Values up to a day outside the range still truncate into it, so the day is
    // checked again after rounding.
    const bool inRange = std::isfinite(Value) && Value > FirstDay - 1.0 && Value < LastDay + 1.0;
    const std::int64_t total = inRange ? static_cast<std::int64_t>(std::llround(Value * MSecsPerDay)) : 0;
    const Split split{total / MSecsPerDay, std::llabs(total % MSecsPerDay)};
    if (!inRange || split.day < FirstDay || split.day > LastDay)
        throw EConvertError(
            QStringLiteral("Date-time value %1 lies outside the years 1 to 9999").arg(Value, 0, 'g', 17));
    return split;
}

year_month_day CivilDate(std::int64_t day)
{
    return year_month_day{sys_days{days{day - UnixDateDelta}}};
}

} // namespace

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result)
{
    // The bounds come first so that the casts to unsigned stay meaningful; ok() then rejects days
    // past the month's end, such as 30 February.
    if (Year < MinYear || Year > MaxYear || Month < 1 || Month > 12 || Day < 1 || Day > 31)
        return false;
    const year_month_day date{year{Year}, month{static_cast<unsigned>(Month)}, day{static_cast<unsigned>(Day)}};
    if (!date.ok())
        return false;
    // 1 January 1970 is epoch day 0, so it encodes as 25569.
    Result = static_cast<double>(sys_days{date}.time_since_epoch().count() + UnixDateDelta);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime result = 0;
    if (!TryEncodeDate(Year, Month, Day, result))
        throw EConvertError(QStringLiteral("Invalid date %1-%2-%3 (year-month-day)").arg(Year).arg(Month).arg(Day));
    return result;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        return false;
    // 60LL makes the sum 64-bit; 06:00 gives 21600000 milliseconds, which is 0.25 of a day.
    const std::int64_t msecs = ((Hour * 60LL + Min) * 60 + Sec) * 1000 + MSec;
    Result = static_cast<double>(msecs) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    TDateTime result = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, result))
        throw EConvertError(
            QStringLiteral("Invalid time %1:%2:%3.%4").arg(Hour).arg(Min).arg(Sec).arg(MSec));
    return result;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day)
{
    const year_month_day date = CivilDate(SplitValue(Value).day);
    Year = static_cast<int>(date.year());
    Month = static_cast<int>(static_cast<unsigned>(date.month()));
    Day = static_cast<int>(static_cast<unsigned>(date.day()));
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec)
{
    std::int64_t msecs = SplitValue(Value).msecs;
    MSec = static_cast<int>(msecs % 1000);
    msecs /= 1000;
    Sec = static_cast<int>(msecs % 60);
    msecs /= 60;
    Min = static_cast<int>(msecs % 60);
    Hour = static_cast<int>(msecs / 60);
}

TDateTime Now()
{
    // The civil calendar of std::chrono has no time zones in this compiler's
    // library; Qt supplies the local wall-clock time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime Date()
{
    const QDate d = QDate::currentDate();
    return EncodeDate(d.year(), d.month(), d.day());
}

int DayOfWeek(TDateTime Value)
{
    // c_encoding counts Sunday as 0, so adding 1 gives 1 for Sunday through 7 for Saturday.
    const weekday wd{sys_days{days{SplitValue(Value).day - UnixDateDelta}}};
    return static_cast<int>(wd.c_encoding()) + 1;
}
