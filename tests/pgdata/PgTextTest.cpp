// The server's text form of values, read and written: every form the
// server sends parses to the value it means, anything else is refused.
#include "platform/pgdata/PgText.h"

#include "platform/core/Exceptions.h"
#include "platform/text/TDateTime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace pgtext;

// The day for every case comes from EncodeDate, and each case adds its time with EncodeTime.
TEST(PgText, ReadsTheServersDateAndTimeForms)
{
    const TDateTime day = EncodeDate(2026, 12, 14);
    struct Case {
        const char* text;
        double expected;
    };
    // The 'T' separator and fractions of any length are accepted. "1899-12-30 00:00:00" is the
    // zero point, and "24:00:00" is a full day, 1.0. Day -1 plus six hours, a quarter day, is
    // written -1.25 because on negative days the fraction counts away from zero.
    const Case cases[] = {
        {"2026-12-14", day},
        {"2026-12-14 09:30:00", day + EncodeTime(9, 30, 0, 0)},
        {"2026-12-14T09:30:00", day + EncodeTime(9, 30, 0, 0)},
        {"2026-12-14 23:59:59.999", day + EncodeTime(23, 59, 59, 999)},
        {"2026-12-14 00:00:00.5", day + EncodeTime(0, 0, 0, 500)},
        {"1899-12-30 00:00:00", 0},
        {"1899-12-29 06:00:00", -1.25},
        {"09:30:00", EncodeTime(9, 30, 0, 0)},
        {"24:00:00", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = ParseDateTime(c.text, int(qstrlen(c.text)));
        ASSERT_TRUE(v.has_value());
        EXPECT_NEAR(*v, c.expected, 1e-10);
    }
}

TEST(PgText, RefusesWhatIsNoPlainDateTime)
{
    // Refused: infinities, zone offsets, BC dates, five-digit years, impossible dates such as Feb
    // 30, hour 25, minute 60, anything past 24:00:00, a dot with no digits, trailing junk, other
    // field orders and one-digit hours.
    for (const char* text : {"", "infinity", "-infinity", "2026-12-14 09:30:00+01", "0044-03-15 BC", "12026-01-01",
                             "2026-02-30", "2026-12-14 25:00:00", "2026-12-14 09:60:00", "2026-12-14 24:00:01",
                             "2026-12-14 09:30:00.", "2026-12-14x", "14.12.2026", "9:30:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDateTime(text, int(qstrlen(text))).has_value());
    }
}

TEST(PgText, DateTimesGoOutWithMicrosecondsAndComeBackEqual)
{
    const TDateTime day = EncodeDate(2026, 12, 14);
    // The last value lies a hair before midnight; it must still return within 1e-10 of itself.
    for (double v : {day, day + EncodeTime(9, 30, 0, 0), day + EncodeTime(23, 59, 59, 999), -1.25, 0.0, day + 0.999999999999}) {
        SCOPED_TRACE(v);
        const auto text = FormatDateTime(v);
        ASSERT_TRUE(text.has_value());
        const auto back = ParseDateTime(text->constData(), int(text->size()));
        ASSERT_TRUE(back.has_value()) << text->constData();
        EXPECT_NEAR(*back, v, 1e-10) << text->constData();
    }
    // The text always carries six fractional digits.
    EXPECT_EQ(*FormatDateTime(day + EncodeTime(9, 30, 0, 0)), QByteArray("2026-12-14 09:30:00.000000"));
    EXPECT_FALSE(FormatDateTime(std::nan("")).has_value());
    // Dates past the last day of year 9999 have no text form.
    EXPECT_FALSE(FormatDateTime(EncodeDate(9999, 12, 31) + 2).has_value());
    // FormatValue throws where FormatDateTime only returns no value.
    EXPECT_THROW(FormatValue(ftDateTime, TFieldValue(1e9)), EDatabaseError);
}

TEST(PgText, ValuesOfEachFieldTypeAreCheckedWhenRead)
{
    struct Case {
        TFieldType type;
        const char* text;
        bool ok;
        TFieldValue expected;
    };
    // Integers hold the full 64-bit range but refuse fractions and empty text. Booleans accept
    // only "t" and "f". Floats accept "-Infinity". Strings are read as UTF-8, so the bytes shown
    // decode to the QString beside them.
    const Case cases[] = {
        {ftInteger, "-42", true, qint64(-42)},
        {ftInteger, "9223372036854775807", true, qint64(9223372036854775807LL)},
        {ftInteger, "4.5", false, {}},
        {ftInteger, "", false, {}},
        {ftBoolean, "t", true, true},
        {ftBoolean, "f", true, false},
        {ftBoolean, "true", false, {}},
        {ftFloat, "2.5", true, 2.5},
        {ftFloat, "-Infinity", true, -HUGE_VAL},
        {ftFloat, "abc", false, {}},
        {ftString, "Zo\xc3\xab", true, QStringLiteral("Zoë")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TFieldValue v;
        EXPECT_EQ(ParseValue(c.type, c.text, int(qstrlen(c.text)), v), c.ok);
        // The value is compared only when the text was accepted.
        if (c.ok) {
            EXPECT_TRUE(v == c.expected);
        }
    }
}

TEST(PgText, ValuesGoOutAsTheServerReadsThem)
{
    // The apostrophe is passed through unchanged; values go out as text, not as quoted literals.
    EXPECT_EQ(*FormatValue(ftString, QStringLiteral("O'Brien")), QByteArray("O'Brien"));
    EXPECT_EQ(*FormatValue(ftBoolean, true), QByteArray("true"));
    EXPECT_EQ(*FormatValue(ftInteger, qint64(-7)), QByteArray("-7"));
    // Seventeen significant digits are written so the value reads back exactly.
    EXPECT_EQ(*FormatValue(ftFloat, 0.1), QByteArray("0.10000000000000001"));
    EXPECT_EQ(*FormatValue(ftFloat, std::nan("")), QByteArray("NaN"));
    // A null value has no text form.
    EXPECT_FALSE(FormatValue(ftString, std::monostate{}).has_value());
    // A C string would end at the NUL without a word: refused instead.
    EXPECT_THROW(FormatValue(ftString, QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"))), EDatabaseError);
}

TEST(PgText, ColumnTypesGiveTheirFields)
{
    struct Case {
        const char* type;
        TFieldType field;
        int size;
    };
    // String sizes come from the parenthesised length, with uuid at 36 and text at 0. Integers of
    // every width are ftInteger, numeric is ftFloat, and timestamps with a precision are still
    // ftDateTime. Zone-aware and other unlisted types are ftUnknown.
    const Case cases[] = {
        {"character varying(38)", ftString, 38}, {"character(5)", ftString, 5},   {"text", ftString, 0},
        {"uuid", ftString, 36},                 {"bigint", ftInteger, 0},         {"smallint", ftInteger, 0},
        {"boolean", ftBoolean, 0},              {"numeric(10,2)", ftFloat, 0},    {"double precision", ftFloat, 0},
        {"timestamp without time zone", ftDateTime, 0}, {"timestamp(3) without time zone", ftDateTime, 0},
        {"date", ftDateTime, 0},                {"time without time zone", ftDateTime, 0},
        {"timestamp with time zone", ftUnknown, 0}, {"bytea", ftUnknown, 0}, {"jsonb", ftUnknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TFieldDef def = FieldFromType(QStringLiteral("X"), QString::fromLatin1(c.type));
        EXPECT_EQ(def.DataType, c.field);
        // Size is checked only for string columns.
        if (c.field == ftString) {
            EXPECT_EQ(def.Size, c.size);
        }
    }
}
