/*
 * Tests reading dates, times and date-times from text under the fixture's settings, where dates
 * use '-', times use '.', and the am/pm words are "morning" and "afternoon". Tests that change
 * ShortDateFormat or LongTimeFormat write to the process-wide FormatSettings(), and the fixture
 * undoes the change. Accepted text is compared with EncodeDate and EncodeTime. Rejected text must
 * raise EConvertError, and the Try forms must return false. Round trips through DateToStr and
 * DateTimeToStr show that writing and reading agree.
 */
#include "FormatSettingsFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/StrToDate.h"

#include <QDate>

namespace {

using StrToDateTest = FormatSettingsTest;

TEST_F(StrToDateTest, ReadsInTheShortDateOrder)
{
    struct Case {
        const char* format;
        const char* text;
        int y, m, d;
    };
    const int thisYear = QDate::currentDate().year();
    // Only the order of d, m and y in the format counts. The format's '/' and quoted text play no
    // part, and the input uses the '-' separator. Spaces around the parts are skipped and a
    // missing year means this year. A four-digit year is taken as written, so "0026" stays year
    // 26, while the two-digit "26" becomes 2026.
    const Case cases[] = {
        {"dd/mm/yyyy", "05-03-2026", 2026, 3, 5},
        {"dd/mm/yyyy", " 5 - 3 - 2026 ", 2026, 3, 5},
        {"dd/mm/yyyy", "29-02-2024", 2024, 2, 29},
        {"dd/mm/yyyy", "5-3", thisYear, 3, 5},
        {"dd/mm/yyyy", "05-03-0026", 26, 3, 5},
        {"m/d/yyyy", "3-5-2026", 2026, 3, 5},
        {"m/d/yyyy", "3-5", thisYear, 3, 5},
        {"yyyy/mm/dd", "2026-03-05", 2026, 3, 5},
        {"yyyy/mm/dd", "3-5", thisYear, 3, 5},
        {"'Date:' dd/mm/yy", "05-03-26", 2026, 3, 5},
    };
    for (const Case& c : cases) {
        FormatSettings().ShortDateFormat = QString::fromUtf8(c.format);
        // Each case overwrites the shared short format, and the fixture puts the setting back
        // after the test.
        EXPECT_EQ(StrToDate(QString::fromUtf8(c.text)), EncodeDate(c.y, c.m, c.d)) << c.format << " " << c.text;
    }
}

TEST_F(StrToDateTest, TwoDigitYearsLandNearToday)
{
    const int thisYear = QDate::currentDate().year();
    const int twoDigits = thisYear % 100;
    int y, m, d;
    // Today's last two digits, padded to two places, must expand to this very year.
    DecodeDate(StrToDate(QStringLiteral("01-01-%1").arg(twoDigits, 2, 10, QChar(u'0'))), y, m, d);
    EXPECT_EQ(y, thisYear);
    // Fifty years in the past stays in the past window, one less lies ahead.
    const int window = FormatSettings().TwoDigitYearCenturyWindow;
    // With a window of 50 in 2026, "76" must give 1976 (still inside the past window), and "75"
    // must give 2075.
    DecodeDate(StrToDate(QStringLiteral("01-01-%1").arg((thisYear - window) % 100, 2, 10, QChar(u'0'))), y, m, d);
    EXPECT_EQ(y, thisYear - window);
    DecodeDate(StrToDate(QStringLiteral("01-01-%1").arg((thisYear - window - 1) % 100, 2, 10, QChar(u'0'))), y, m, d);
    EXPECT_EQ(y, thisYear - window - 1 + 100);
}

TEST_F(StrToDateTest, BadTextRaisesConvertErrorQuotingTheText)
{
    // Empty or blank text, letters, a lone number, 31 February, the wrong separator, trailing
    // characters, an extra part, month 13, a leading separator, an empty part and a year too large
    // to hold.
    const char* bad[] = {"", "  ", "abc", "05", "31-02-2026", "05/03/2026", "05-03-2026x", "05-03-2026-1",
        "05-13-2026", "-05-03-2026", "05--03", "99999999999-1-1"};
    for (const char* text : bad) {
        try {
            StrToDate(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const EConvertError& e) {
            // The error message must quote the rejected input so that the user sees what was
            // wrong.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(text))) << e.what();
        }
        // TryStrToDate reports failure by its result alone and must leave the output variable as
        // it was.
        TDateTime untouched = 5;
        EXPECT_FALSE(TryStrToDate(QString::fromUtf8(text), untouched));
        EXPECT_EQ(untouched, 5);
    }
}

TEST_F(StrToDateTest, ShortDateTextReadsBackForEveryDayOfAYear)
{
    // The unpadded d/m form is included, so reading must accept one- and two-digit parts alike.
    for (const char* format : {"dd/mm/yyyy", "m/d/yyyy", "yyyy/mm/dd", "d/m/yyyy"}) {
        FormatSettings().ShortDateFormat = QString::fromUtf8(format);
        // Every day of the leap year 2024, written with the current short format, must read back
        // to the same serial. ASSERT stops at the first mismatch instead of reporting hundreds.
        for (TDateTime day = EncodeDate(2024, 1, 1); day <= EncodeDate(2024, 12, 31); day += 1)
            ASSERT_EQ(StrToDate(DateToStr(day)), day) << format << " " << DateToStr(day).toStdString();
    }
}

TEST_F(StrToDateTest, TimesWithAndWithoutMorningAfternoon)
{
    struct Case {
        const char* text;
        int h, n, s, z;
    };
    // The fourth part is a decimal fraction of a second, so ".5" is 500 ms and ".045" is 45 ms.
    // Both the fixture's am/pm words and AM/PM in either case are accepted. 12 with morning is
    // 00:00, and 12 with afternoon stays 12:00.
    const Case cases[] = {
        {"14.07", 14, 7, 0, 0},
        {"14.07.09", 14, 7, 9, 0},
        {"14.07.09.045", 14, 7, 9, 45},
        {"14.07.09.5", 14, 7, 9, 500},
        {"2.07 afternoon", 14, 7, 0, 0},
        {"2 PM", 14, 0, 0, 0},
        {"12.00 morning", 0, 0, 0, 0},
        {"12.30 afternoon", 12, 30, 0, 0},
        {"9 am", 9, 0, 0, 0},
        {" 0.00 ", 0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToTime(QString::fromUtf8(c.text)), EncodeTime(c.h, c.n, c.s, c.z)) << c.text;

    // Rejected: an hour without minutes, hour 24, minute 60, 13 with pm, 0 with am, an unknown
    // word, the ':' separator that the fixture does not use, and a fraction with more than three
    // digits.
    const char* bad[] = {"", "14", "24.00", "14.60", "13.00 pm", "0 am", "14.07 tomorrow", "14:07", "14.07.09.1234"};
    for (const char* text : bad)
        EXPECT_THROW(StrToTime(QString::fromUtf8(text)), EConvertError) << text;
}

TEST_F(StrToDateTest, DateTimeReadsBothPartsAndReadsBackFormattedText)
{
    const TDateTime value = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0);
    // Date and time are separated by a space and must come in that order; a bad time part fails
    // the whole text.
    EXPECT_EQ(StrToDateTime(QStringLiteral("05-03-2026 14.07.09")), value);
    EXPECT_EQ(StrToDateTime(DateTimeToStr(value)), value);
    EXPECT_EQ(StrToDateTime(QStringLiteral("05-03-2026")), EncodeDate(2026, 3, 5));
    EXPECT_THROW(StrToDateTime(QStringLiteral("05-03-2026 25.00")), EConvertError);
    EXPECT_THROW(StrToDateTime(QStringLiteral("14.07 05-03-2026")), EConvertError);

    // Only milliseconds past midnight, before and after 1899: written with
    // a time format that shows them, they read back.
    FormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss.zzz");
    for (const TDateTime date : {EncodeDate(2026, 3, 5), EncodeDate(1860, 1, 1)}) {
        // Before the zero day the serial is negative and its fraction counts away from zero, so
        // 750 ms past midnight is subtracted there. For example, 1860-01-01 plus 750 ms is that
        // day's serial minus 750/86400000.
        const TDateTime millisecond = date < 0 ? date - EncodeTime(0, 0, 0, 750) : date + EncodeTime(0, 0, 0, 750);
        // The format's ':' characters are written as the fixture's '.' time separator, and the
        // last twelve characters are the time part.
        EXPECT_EQ(DateTimeToStr(millisecond).right(12).toStdString(), "00.00.00.750") << "the fixture separates by dots";
        EXPECT_EQ(StrToDateTime(DateTimeToStr(millisecond)), millisecond);
    }
}

} // namespace
