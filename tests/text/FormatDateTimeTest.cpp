/*
 * Tests text formatting of TDateTime values with specifier strings, and building format settings
 * from a QLocale. Formatting reads separators, day and month names and am/pm strings from the
 * global FormatSettings() at call time. Tests that replace those settings outside the fixture save
 * a copy first and assign it back afterwards. ConvertQtDateTimeFormat turns Qt format strings into
 * this code's specifiers and reports the separator it found. The locale tests check that dates
 * written with a locale's short format read back through TryStrToDate.
 */
#include "FormatSettingsFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/StrToDate.h"

#include <QDate>
#include <QLocale>

namespace {

// Thursday 5 March 2026: one-digit day and month show the padding rules.
const TDateTime kAfternoon = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 45);
// A single-digit hour, minute, second and millisecond show the padding of h, n, s and z.
const TDateTime kMorning = EncodeDate(2026, 3, 5) + EncodeTime(9, 4, 3, 7);

struct FormatCase {
    const char* format;
    TDateTime value;
    const char* expected;
};

using FormatDateTimeTest = FormatSettingsTest;

// An m directly after an hour token means minutes, and an am/pm token after an hour switches to
// the 12-hour clock: 14 prints as 2, and 0:30 as 12.30 am. "h a" has no am/pm token, so the hour
// stays 14.
TEST_F(FormatDateTimeTest, SpecifierTable)
{
    // The fixture's separators are '-' (date) and '.' (time), its am/pm
    // strings "morning"/"afternoon".
    const FormatCase cases[] = {
        {"d", kAfternoon, "5"},
        {"dd", kAfternoon, "05"},
        {"ddd", kAfternoon, "Thu"},
        {"dddd", kAfternoon, "Thursday"},
        {"ddddd", kAfternoon, "05-03-2026"},
        {"dddddd", kAfternoon, "Thursday 5 March 2026"},
        {"m", kAfternoon, "3"},
        {"mm", kAfternoon, "03"},
        {"mmm", kAfternoon, "Mar"},
        {"mmmm", kAfternoon, "March"},
        {"yy", kAfternoon, "26"},
        {"yyyy", kAfternoon, "2026"},
        {"yyyy", EncodeDate(99, 1, 1), "0099"},
        {"h", kAfternoon, "14"},
        {"hh", kMorning, "09"},
        {"h", kMorning, "9"},
        {"n", kMorning, "4"},
        {"nn", kMorning, "04"},
        {"s", kMorning, "3"},
        {"ss", kMorning, "03"},
        {"z", kMorning, "7"},
        {"zzz", kMorning, "007"},
        {"zzz", kAfternoon, "045"},
        // m directly after an hour is minutes, also across separators.
        {"h:m", kAfternoon, "14.7"},
        {"hh:mm", kAfternoon, "14.07"},
        {"hh:mm:ss", kAfternoon, "14.07.09"},
        {"hh nn mm", kAfternoon, "14 07 03"},
        {"mm hh", kAfternoon, "03 14"},
        // 12-hour clock only with an am/pm specifier after the hour.
        {"h am/pm", kAfternoon, "2 pm"},
        {"hh AM/PM", kAfternoon, "02 PM"},
        {"h Am/Pm", kMorning, "9 Am"},
        {"h a/p", kAfternoon, "2 p"},
        {"h A/P", kMorning, "9 A"},
        {"h ampm", kAfternoon, "2 afternoon"},
        {"h AMPM", kMorning, "9 morning"},
        {"h:nn am/pm", EncodeTime(0, 30, 0, 0), "12.30 am"},
        {"h:nn am/pm", EncodeTime(12, 0, 0, 0), "12.00 pm"},
        {"h a", kAfternoon, "14 a"},
        {"h 'am/pm'", kAfternoon, "14 am/pm"},
        {"t", kAfternoon, "14.07"},
        {"tt", kAfternoon, "14.07.09"},
        {"c", kAfternoon, "05-03-2026 14.07.09"},
        {"c", EncodeDate(2026, 3, 5), "05-03-2026"},
        {"", kAfternoon, "05-03-2026 14.07.09"},
        // Quoted literals, both quote kinds; an open quote runs to the end.
        {"'dd' dd", kAfternoon, "dd 05"},
        {"\"h:m\" h", kAfternoon, "h:m 14"},
        {"dd 'of", kAfternoon, "05 of"},
        {"dd/mm", kAfternoon, "05-03"},
        {"Q", kAfternoon, "Q"},
        // Case does not matter.
        {"DD/MM/YYYY", kAfternoon, "05-03-2026"},
        {"HH:NN:SS", kAfternoon, "14.07.09"},
        {"DDD dd/mm/yyyy", kAfternoon, "Thu 05-03-2026"},
        {"hh:nn dd/mm/yyyy", kAfternoon, "14.07 05-03-2026"},
        // Before 1899-12-30.
        {"dd/mm/yyyy hh:nn", -1.25, "29-12-1899 06.00"},
    };
    // The format text goes into the failure message so that a failing case can be found.
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected))
            << "format \"" << c.format << "\"";
}

TEST_F(FormatDateTimeTest, TextsComeFromTheCurrentSettings)
{
    // The expected texts show the arrays are indexed from Sunday and January as 1:
    // ShortDayNames[5] is Thursday and LongMonthNames[3] is March.
    TFormatSettings& fs = FormatSettings();
    fs.DateSeparator = u'.';
    fs.TimeSeparator = u'h';
    fs.TimeAMString = QStringLiteral("vm");
    fs.TimePMString = QStringLiteral("nm");
    fs.ShortDayNames[5] = QStringLiteral("do");
    fs.LongMonthNames[3] = QStringLiteral("maart");
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddd dd/mm mmmm"), kAfternoon), QStringLiteral("do 05.03 maart"));
    // The ':' is printed as the time separator 'h', and ampm turns 14 into 2 and adds the PM
    // string.
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn ampm"), kAfternoon), QStringLiteral("2h07 nm"));
    EXPECT_EQ(DateToStr(kAfternoon), QStringLiteral("05.03.2026"));
    EXPECT_EQ(TimeToStr(kAfternoon), QStringLiteral("14h07h09"));
    EXPECT_EQ(DateTimeToStr(kAfternoon), QStringLiteral("05.03.2026 14h07h09"));
}

TEST_F(FormatDateTimeTest, SelfReferringSettingsFormatsEnd)
{
    // A short date format that asks for "c" must not recurse forever.
    FormatSettings().ShortDateFormat = QStringLiteral("dd c");
    FormatSettings().LongTimeFormat = QStringLiteral("tt");
    const QString text = FormatDateTime(QStringLiteral("c"), kAfternoon);
    EXPECT_TRUE(text.startsWith(QStringLiteral("05"))) << text.toStdString();
}

TEST_F(FormatDateTimeTest, InvalidValueRaisesConvertError)
{
    // A day count of 1e12 is out of range, and formatting raises EConvertError for it.
    EXPECT_THROW(FormatDateTime(QStringLiteral("dd"), 1e12), EConvertError);
}

TEST(FormatSettingsFromLocale, QtFormatsBecomeOurSpecifiers)
{
    struct Case {
        const char* qt;
        bool time;
        const char* expected;
        char separator;
    };
    // Each case gives a Qt format, whether it is a time format, the expected specifiers and the
    // expected separator (0 when none, as in "d MMM yyyy"). The found separator becomes '/' in
    // dates and ':' in times, a Qt quoted literal becomes a double-quoted one, and the time-zone
    // letter t is dropped.
    const Case cases[] = {
        {"M/d/yy", false, "m/d/yy", '/'},
        {"dd.MM.yyyy", false, "dd/mm/yyyy", '.'},
        {"yyyy-MM-dd", false, "yyyy/mm/dd", '-'},
        {"d MMM yyyy", false, "d mmm yyyy", 0},
        {"h:mm AP", true, "h:nn AMPM", ':'},
        {"HH:mm:ss t", true, "hh:nn:ss", ':'},
        {"H.mm' Uhr'", true, "h:nn\" Uhr\"", '.'},
        {"hh:mm:ss.zzz ap", true, "hh:nn:ss.zzz ampm", ':'},
    };
    for (const Case& c : cases) {
        QChar sep;
        EXPECT_EQ(ConvertQtDateTimeFormat(QString::fromUtf8(c.qt), c.time, &sep), QString::fromUtf8(c.expected))
            << c.qt;
        // QChar(0) is expected when no separator was found.
        EXPECT_EQ(sep, QChar(c.separator)) << c.qt;
    }
}

TEST(FormatSettingsFromLocale, GermanLocaleFormatsAsGermansWriteDates)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const TFormatSettings fs = TFormatSettings::FromLocale(de);
    EXPECT_EQ(fs.DateSeparator, u'.');
    EXPECT_EQ(fs.TimeSeparator, u':');
    EXPECT_EQ(fs.LongDayNames[1], de.dayName(7));
    EXPECT_EQ(fs.LongMonthNames[3], de.monthName(3));
    // The German settings are in place only around the two calls, and the saved copy is restored
    // before the checks that follow.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = fs;
    const QString date = DateToStr(kAfternoon);
    const QString time = TimeToStr(kAfternoon);
    FormatSettings() = saved;
    EXPECT_EQ(date, de.toString(QDate(2026, 3, 5), QLocale::ShortFormat));
    // Only the leading hours, minutes and seconds are compared.
    EXPECT_TRUE(time.startsWith(QStringLiteral("14:07:09"))) << time.toStdString();
}

TEST(FormatSettingsFromLocale, ResetRestoresTheSystemLocale)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().TimeAMString = QStringLiteral("changed");
    // The reset rebuilds the settings from QLocale::system(), so the changed AM string is gone and
    // the short date format matches the system locale's.
    ResetFormatSettings();
    EXPECT_EQ(FormatSettings().ShortDateFormat, TFormatSettings::FromLocale(QLocale::system()).ShortDateFormat);
    EXPECT_NE(FormatSettings().TimeAMString, QStringLiteral("changed"));
    FormatSettings() = saved;
}

} // namespace

namespace {

TEST(FormatSettingsFromLocale, ShortDatesOfManyLocalesReadBack)
{
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Dutch, QLocale::Netherlands), QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Chinese, QLocale::China)};
    const TFormatSettings saved = FormatSettings();
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        FormatSettings() = TFormatSettings::FromLocale(locale);
        // Numbers and a separator: the month is never spelled out.
        EXPECT_FALSE(FormatSettings().ShortDateFormat.contains(QStringLiteral("mmm"), Qt::CaseInsensitive));
        // Swapping day and month would make 2026-03-05 read back as 3 May and 2024-12-31 fail, and
        // 2000-02-29 checks a leap day.
        for (TDateTime day : {EncodeDate(2026, 3, 5), EncodeDate(2024, 12, 31), EncodeDate(2000, 2, 29)}) {
            const QString text = DateToStr(day);
            TDateTime back = 0;
            EXPECT_TRUE(TryStrToDate(text, back)) << text.toStdString();
            EXPECT_EQ(back, day) << text.toStdString();
        }
    }
    FormatSettings() = saved;
}

TEST(FormatSettingsFromLocale, OtherScriptsLettersStayText)
{
    const TFormatSettings ja = TFormatSettings::FromLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    QChar sep;
    // The Qt letters H, mm and ss convert, while the Japanese characters between them stay as
    // unquoted literal text.
    EXPECT_EQ(ConvertQtDateTimeFormat(QStringLiteral("H時mm分ss秒"), true, &sep), QStringLiteral("h時nn分ss秒"));
    EXPECT_TRUE(ja.LongDateFormat.contains(QStringLiteral("年"))) << ja.LongDateFormat.toStdString();
}

} // namespace
