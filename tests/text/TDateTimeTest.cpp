/*
 * Tests the serial date-time type, where 0 is 1899-12-30, each whole unit is one day and the
 * fraction is the time of day. Known dates must encode to their serials and decode back. Every day
 * of a 400-year cycle must agree with QDate. Invalid dates, times and out-of-range serials must
 * raise EConvertError, and the Try forms must leave their output alone. Further tests cover
 * negative values, where the day is truncated toward zero and the time takes the absolute
 * fraction, and millisecond rounding at midnight. Now and Date are checked against Qt's clock.
 */
#include "platform/core/Exceptions.h"
#include "platform/text/TDateTime.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

// A calendar date with the serial number that EncodeDate must give for it.
struct DateCase {
    int year, month, day;
    double serial;
};

// Serial numbers of well-known dates: the zero day, its neighbours on both
// sides, leap days (2000 is a leap year, 1900 is not) and the range ends.
const DateCase kDates[] = {
    {1899, 12, 30, 0},
    {1899, 12, 31, 1},
    {1899, 12, 29, -1},
    {1900, 1, 1, 2},
    {1900, 2, 28, 60},
    {1900, 3, 1, 61},
    {2000, 2, 29, 36585},
    {2000, 3, 1, 36586},
    {2024, 2, 29, 45351},
    {2026, 12, 12, 46368},
    {1, 1, 1, -693593},
    {9999, 12, 31, 2958465},
};

TEST(TDateTime, EncodeDateGivesKnownSerialsAndDecodesBack)
{
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // Whole-day serials are exact doubles, so exact equality is required.
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
        int y = 0, m = 0, d = 0;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
}

TEST(TDateTime, EveryDayOfFourHundredYearsRoundTripsAndAgreesWithQt)
{
    // QDate counts days independently of std::chrono; both must agree on
    // every day, leap rules included.
    const QDate zero(1899, 12, 30);
    // 146097 days make exactly one 400-year Gregorian cycle, so every leap rule occurs. The
    // thousand days before zero cover negative serials.
    for (int serial = -1000; serial < 146097; serial += 1) {
        int y = 0, m = 0, d = 0;
        DecodeDate(serial, y, m, d);
        const QDate q = zero.addDays(serial);
        ASSERT_EQ(QDate(y, m, d), q) << serial;
        ASSERT_EQ(EncodeDate(y, m, d), serial);
        // DayOfWeek counts Sunday as 1 through Saturday as 7, while QDate counts Monday as 1
        // through Sunday as 7. Taking q % 7 + 1 maps Sunday 7 to 1, Monday 1 to 2 and Saturday 6
        // to 7.
        ASSERT_EQ(DayOfWeek(serial), q.dayOfWeek() % 7 + 1) << serial;
    }
}

TEST(TDateTime, InvalidDatesRaiseConvertErrorNamingTheDate)
{
    // Leap days in non-leap years (1900 is not a leap year), days past the month's end, zero or
    // excess month and day, and years outside 1 to 9999.
    const int invalid[][3] = {
        {1900, 2, 29}, {2023, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
        {2024, 1, 0}, {2024, 1, 32}, {0, 1, 1}, {10000, 1, 1}, {-5, 1, 1},
    };
    for (const auto& d : invalid) {
        SCOPED_TRACE(testing::Message() << d[0] << "-" << d[1] << "-" << d[2]);
        try {
            EncodeDate(d[0], d[1], d[2]);
            FAIL() << "no error";
        } catch (const EConvertError& e) {
            // The message must name the offending date; here only its year is checked.
            EXPECT_TRUE(e.Message().contains(QString::number(d[0]))) << e.what();
        }
        TDateTime untouched = 7;
        // The Try form signals failure by returning false and must not write its output.
        EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], untouched));
        EXPECT_EQ(untouched, 7);
    }
}

TEST(TDateTime, EncodeTimeAndDecodeTimeRoundTrip)
{
    // The cases include the first and the last millisecond of the day. All must encode into [0,
    // 1).
    const int times[][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {12, 0, 0, 0}, {13, 30, 15, 250}, {23, 59, 59, 999}};
    for (const auto& t : times) {
        const TDateTime v = EncodeTime(t[0], t[1], t[2], t[3]);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
        int h = -1, n = -1, s = -1, z = -1;
        DecodeTime(v, h, n, s, z);
        EXPECT_EQ(h, t[0]);
        EXPECT_EQ(n, t[1]);
        EXPECT_EQ(s, t[2]);
        EXPECT_EQ(z, t[3]);
        // Together with a date far from zero the time survives too.
        DecodeTime(46368 + v, h, n, s, z);
        EXPECT_EQ(QTime(h, n, s, z), QTime(t[0], t[1], t[2], t[3]));
    }
    // Noon and 06:00 are exactly half and a quarter of a day, both exact in binary, so exact
    // comparison holds.
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

TEST(TDateTime, InvalidTimesRaiseConvertError)
{
    const int invalid[][4] = {{24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {0, -1, 0, 0}};
    for (const auto& t : invalid) {
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
        TDateTime untouched = 3;
        EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], untouched));
        EXPECT_EQ(untouched, 3);
    }
}

TEST(TDateTime, NegativeValuesKeepTheDayAndTakeTheAbsoluteFractionAsTime)
{
    struct Case {
        double value;
        QDate date;
        QTime time;
    };
    // The day is the integer part truncated toward zero and the time is the absolute fraction. So
    // -1.25 is 1899-12-29 at 06:00, and -1.75 is 18:00 on the same day, not the 06:00 of the day
    // before that flooring would give. The value -0.5 falls on day 0 at noon.
    const Case cases[] = {
        {-0.5, QDate(1899, 12, 30), QTime(12, 0)},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)},
        {-1.75, QDate(1899, 12, 29), QTime(18, 0)},
        {-2.0, QDate(1899, 12, 28), QTime(0, 0)},
        {-365.5, QDate(1898, 12, 30), QTime(12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int y, m, d, h, n, s, z;
        DecodeDate(c.value, y, m, d);
        DecodeTime(c.value, h, n, s, z);
        EXPECT_EQ(QDate(y, m, d), c.date);
        EXPECT_EQ(QTime(h, n, s, z), c.time);
    }
    // 1899-12-29 was a Friday, 1899-12-30 a Saturday.
    EXPECT_EQ(DayOfWeek(-1.25), 6);
    // -0.5 lies on day 0, so it shares that Saturday (7) with 0, and serial 1 is Sunday 1899-12-31
    // (1).
    EXPECT_EQ(DayOfWeek(-0.5), 7);
    EXPECT_EQ(DayOfWeek(0), 7);
    EXPECT_EQ(DayOfWeek(1), 1);
}

TEST(TDateTime, TimeJustBeforeMidnightRoundsToTheNextDayConsistently)
{
    // Date and time come from the same millisecond rounding, so the result
    // is the next midnight rather than an impossible 24:00 on the same day.
    const double value = 46368 + 0.9999999999;
    int y, m, d, h, n, s, z;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, z);
    EXPECT_EQ(QDate(y, m, d), QDate(2026, 12, 13));
    EXPECT_EQ(QTime(h, n, s, z), QTime(0, 0));
}

TEST(TDateTime, ValuesOutsideTheCalendarRaiseConvertError)
{
    // NaN, both infinities, huge magnitudes, and one day past each end of the range, since 2958465
    // is 9999-12-31 and -693593 is 0001-01-01.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2958466.0, -693594.0};
    for (double v : bad) {
        int y, m, d;
        EXPECT_THROW(DecodeDate(v, y, m, d), EConvertError) << v;
        EXPECT_THROW(DayOfWeek(v), EConvertError) << v;
    }
}

TEST(TDateTime, NowAndDateFollowTheClock)
{
    const QDateTime before = QDateTime::currentDateTime();
    // Now and Date are read between two Qt clock readings, so the decoded Now must fall between
    // them.
    const TDateTime now = Now();
    const TDateTime today = Date();
    const QDateTime after = QDateTime::currentDateTime();
    // Date carries no time of day.
    EXPECT_EQ(today, std::trunc(today));
    int y, m, d, h, n, s, z;
    DecodeDate(now, y, m, d);
    DecodeTime(now, h, n, s, z);
    const QDateTime got(QDate(y, m, d), QTime(h, n, s, z));
    EXPECT_LE(before, got);
    EXPECT_GE(after, got);
    // Date is read after Now, so a midnight between the two calls leaves Date one day ahead.
    EXPECT_TRUE(std::trunc(now) == today || std::trunc(now) + 1 == today); // midnight may pass
}

} // namespace
