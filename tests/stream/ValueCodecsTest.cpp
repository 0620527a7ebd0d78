/*
 * Tests the codecs that turn single property values into JSON and back. Colours go by name where
 * one exists and otherwise as integers, date-times as text or a day number, doubles and ints with
 * range checks, and enumerations and sets by name. Every read and write is passed a property name,
 * which prefixes any EStreamError message.
 */
#include "platform/core/Exceptions.h"
#include "platform/stream/ColorIdents.h"
#include "platform/stream/ValueCodecs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A system colour: the high bit is set, so as a signed int32 the value is negative.
constexpr std::int32_t kWindow = static_cast<std::int32_t>(0x80000005u);

TEST(ValueCodecs, ColoursAreWrittenByNameWhenTheyHaveOne)
{
    EXPECT_EQ(WriteColorValue(0x0000FF), "clRed");
    EXPECT_EQ(WriteColorValue(0xC0C0C0), "clSilver");
    EXPECT_EQ(WriteColorValue(kWindow), "clWindow");
    EXPECT_EQ(WriteColorValue(0x1FFFFFFF), "clNone");
    EXPECT_EQ(WriteColorValue(0x123456), 0x123456);

    // Names ignoring case, synonyms, and both integer forms of a system colour.
    EXPECT_EQ(ReadColorValue(TJson("clwindow"), "C"), kWindow);
    EXPECT_EQ(ReadColorValue(TJson("clLtGray"), "C"), 0xC0C0C0);
    // 2147483653 is 0x80000005 as an unsigned number and reads the same as the negative form;
    // 4294967296 is one past the 32-bit range and is refused.
    EXPECT_EQ(ReadColorValue(TJson(2147483653u), "C"), kWindow);
    EXPECT_EQ(ReadColorValue(TJson(kWindow), "C"), kWindow);
    EXPECT_EQ(ReadColorValue(TJson(0x123456), "C"), 0x123456);
    EXPECT_THROW(ReadColorValue(TJson(4294967296LL), "C"), EStreamError);
    EXPECT_THROW(ReadColorValue(TJson(1.5), "C"), EStreamError);

    // Every name reads back as the value it was written for.
    for (int i = 0; i < 31; ++i) {
        // Indices 0 to 30 with the high bit set give the system colours; an index without a name
        // is skipped, and every named one must read back exactly.
        const std::int32_t system = static_cast<std::int32_t>(0x80000000u | static_cast<unsigned>(i));
        const QString name = ColorToIdent(system);
        if (name.isEmpty())
            continue;
        std::int32_t back = 0;
        ASSERT_TRUE(IdentToColor(name, back));
        EXPECT_EQ(back, system);
    }
}

TEST(ValueCodecs, DateTimesAsTextAndNumber)
{
    struct Case {
        TDateTime value;
        const char* text;
    };
    // Each value must write as the text shown and read back equal. A whole day writes only the
    // date, and a value with a time part writes milliseconds. For -1.25, day -1 is 1899-12-29 and
    // the 0.25 fraction is six hours after that day's midnight.
    const Case cases[] = {
        {0, "1899-12-30"},
        {EncodeDate(2024, 2, 29), "2024-02-29"},
        {EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 45), "2026-03-05T14:07:09.045"},
        {-1.25, "1899-12-29T06:00:00.000"},
        {EncodeDate(1, 1, 1), "0001-01-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteDateTimeValue(c.value, "D"), c.text);
        EXPECT_EQ(ReadDateTimeValue(TJson(c.text), "D"), c.value) << c.text;
    }
    // Text without milliseconds is accepted on read.
    EXPECT_EQ(ReadDateTimeValue(TJson("2026-03-05T14:07:09"), "D"), EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0));
    // A JSON number is taken as the day count unchanged.
    EXPECT_EQ(ReadDateTimeValue(TJson(46086.5), "D"), 46086.5);
    // Refused: one-digit month and day, 30 February, hour 24, a space in place of T, a word, and
    // empty text.
    for (const char* bad : {"2026-3-5", "2026-02-30", "2026-03-05T24:00:00", "2026-03-05 14:07:09", "yesterday", ""})
        EXPECT_THROW(ReadDateTimeValue(TJson(bad), "D"), EStreamError) << bad;
    // A day count of 1e12 is out of range and is refused both when read and when written.
    EXPECT_THROW(ReadDateTimeValue(TJson(1e12), "D"), EStreamError);
    EXPECT_THROW(WriteDateTimeValue(1e12, "D"), EStreamError);
}

TEST(ValueCodecs, NumbersWithoutAJsonFormAreRefused)
{
    EXPECT_EQ(WriteDoubleValue(0.1, "Scale"), 0.1);
    // A third written and read back compares exactly equal, so the round trip keeps every bit of
    // the double.
    EXPECT_EQ(ReadDoubleValue(WriteDoubleValue(1.0 / 3.0, "Scale"), "Scale"), 1.0 / 3.0);
    // Infinity and NaN have no JSON number form; the error must begin with the property name and a
    // colon.
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            WriteDoubleValue(bad, "Scale");
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EStreamError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Scale: "))) << e.what();
        }
    }
    // The int32 bounds hold: -2147483648 reads, and one past either end throws.
    EXPECT_EQ(ReadIntValue(TJson(-2147483648LL), "N"), std::numeric_limits<int>::min());
    EXPECT_THROW(ReadIntValue(TJson(2147483648LL), "N"), EStreamError);
    EXPECT_THROW(ReadIntValue(TJson(-2147483649LL), "N"), EStreamError);
}

TEST(ValueCodecs, EnumerationsAndSetsWithoutANameCannotBeWritten)
{
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    // Enum values are indices into names, so 1 is "b" and 2 is past the end.
    EXPECT_EQ(WriteEnumValue(1, "E", names), "b");
    try {
        WriteEnumValue(2, "Kind", names);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Kind: value 2 has no name"));
    }
    // Sets are bit masks over the names: 3 is bits 0 and 1, giving "a" and "b"; 0 is an empty
    // array; 4 sets bit 2, which has no name.
    EXPECT_EQ(WriteSetValue(3, "S", names), TJson::parse(R"(["a","b"])"));
    EXPECT_EQ(WriteSetValue(0, "S", names), TJson::array());
    EXPECT_THROW(WriteSetValue(4, "S", names), EStreamError);
    // Reading ignores case and repeated names: "B", "a", "b" gives mask 3.
    EXPECT_EQ(ReadSetValue(TJson::parse(R"(["B","a","b"])"), "S", names), 3u);
}

} // namespace
