/*
 * Checks the plain string and colour helpers that the markup code uses. The tests cover one-based
 * substring searches, a case-insensitive first replacement, number parsing with a fallback,
 * removing the brackets from a hash tag, telling markup and RTF apart, encoding line breaks, and
 * decoding entities repeatedly. They also cover the directory check and colour lookups by name and
 * by hex. Each expectation pins a boundary case: empty input, a missing match, overflow or
 * malformed text.
 */
#include "markup/MarkupColors.h"
#include "markup/MarkupStrings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MarkupStrings, SearchesAreOneBasedAndZeroWhenAbsent)
{
    // ipos is what the case-insensitive IPos gives and plain is what the case-sensitive VarPos
    // gives; an empty needle or an empty haystack gives 0 for both.
    struct Case { const char* sub; const char* s; int ipos; int plain; };
    const Case cases[] = {
        {"abc", "xxABCxx", 3, 0},
        {"ABC", "xxabcxx", 3, 0},
        {"x", "xyz", 1, 1},
        {"q", "xyz", 0, 0},
        {"", "xyz", 0, 0},
        {"zz", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " in " + c.s);
        EXPECT_EQ(IPos(c.sub, c.s), c.ipos);
        // out starts at -7 so the check below proves that VarPos writes its out-parameter even on
        // a miss, when it sets it to 0.
        int out = -7;
        EXPECT_EQ(VarPos(c.sub, c.s, out), c.plain);
        EXPECT_EQ(out, c.plain);
    }
    // The key is expected upper-case already; only S is upper-cased.
    EXPECT_EQ(KeyPos("HREF", "<a href=\"x\">"), 4);
    // In the line above, 4 counts from one: '<' is 1, 'a' is 2, the space is 3 and 'h' is 4; here
    // a lower-case key can never match upper-cased text, so the result is 0.
    EXPECT_EQ(KeyPos("href", "<a href=\"x\">"), 0);
}

TEST(MarkupStrings, ReplaceFirstIgnoreCase)
{
    QString s = "one TWO two";
    // Only the first case-insensitive match, "TWO", is replaced and the later "two" stays.
    EXPECT_TRUE(ReplaceFirstIgnoreCase("two", "2", s));
    EXPECT_EQ(s, "one 2 two");
    // On a miss the call returns false and leaves s exactly as it was.
    EXPECT_FALSE(ReplaceFirstIgnoreCase("three", "3", s));
    EXPECT_EQ(s, "one 2 two");
}

TEST(MarkupStrings, NumbersAndTheirFallback)
{
    EXPECT_EQ(StrToNumber("42"), 42);
    EXPECT_EQ(StrToNumber(" -7 "), -7);
    // Trailing letters make the whole text invalid, so the fallback is returned rather than the
    // leading 12.
    EXPECT_EQ(StrToNumber("12px", -1), -1);
    // A value too large for the result type also gives the fallback.
    EXPECT_EQ(StrToNumber("99999999999", -1), -1);
    // With no fallback argument, empty text yields 0.
    EXPECT_EQ(StrToNumber(""), 0);
}

TEST(MarkupStrings, StripHashTagTouchesOnlyTheFirst)
{
    EXPECT_EQ(StripHashTag("a<#tag>b<#x>"), "a#tagb<#x>");
    EXPECT_EQ(StripHashTag("no tag"), "no tag");
    // With no closing '>', only the "<" is dropped.
    EXPECT_EQ(StripHashTag("a<#open"), "a#open");
    // The ">" removed is the first one after the "<#", not one before it.
    EXPECT_EQ(StripHashTag("x>y<#z>"), "x>y#z");
}

TEST(MarkupStrings, MarkupAndRichTextTests)
{
    EXPECT_TRUE(IsMarkup("<b>x</b>"));
    EXPECT_FALSE(IsMarkup("<b>x"));
    EXPECT_TRUE(IsRtf("{\\rtf1 x}"));
    // The "{\rtf" must begin at the very first character; a leading space defeats it.
    EXPECT_FALSE(IsRtf(" {\\rtf1"));
}

TEST(MarkupStrings, LineBreakEncodingRoundTrips)
{
    const QString text = QString("a") + QChar('\r') + QChar('\n') + "b";
    EXPECT_EQ(EncodeLineBreaks(text), "a\\nb");
    EXPECT_EQ(DecodeLineBreaks("a\\nb"), text);
    // A lone LF is dropped rather than encoded, so only CR LF pairs survive a round trip.
    EXPECT_EQ(EncodeLineBreaks("x\ny"), "xy");
}

TEST(MarkupStrings, EntitiesDecodeUntilNothingChanges)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"&lt;b&gt;", "<b>"},
        {"&amp;lt;", "<"},              // two passes: &amp; then &lt;
        {"&amp;amp;amp;", "&"},
        {"&quot;q&quot;", "\"q\""},
        {"&&lt;", "&<"},
        {"&unknown; &amp", "&unknown; &amp"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeEntities(c.in), QString(c.out)) << c.in;
}

TEST(MarkupStrings, DirectoryExists)
{
    QTemporaryDir dir;
    EXPECT_TRUE(DirectoryExists(dir.path()));
    EXPECT_FALSE(DirectoryExists(dir.filePath("missing")));
    // An empty path counts as not existing.
    EXPECT_FALSE(DirectoryExists(""));
}

TEST(MarkupColors, NamesLookUpExactlyInLowerCase)
{
    // Names match only in exact lower case; "clRed" and unknown names give 0, the same value as
    // clblack, so 0 alone cannot tell a miss from black.
    struct Case { const char* name; TColor color; };
    const Case cases[] = {
        {"clred", 0x0000FF},       {"clblue", 0xFF0000},
        {"clbtnface", clBtnFace},  {"clinfobk", clInfoBk},
        {"clmaroon", 0x000080},    {"cl3ddkshadow", cl3DDkShadow},
        {"clRed", 0},              {"nonsense", 0},
        {"clblack", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorByName(c.name), c.color) << c.name;
}

TEST(MarkupColors, HexReadsDigitsAndCapitals)
{
    EXPECT_EQ(HexToColor("#FF0000"), 0x0000FF);
    EXPECT_EQ(HexToColor("#00FF00"), 0x00FF00);
    EXPECT_EQ(HexToColor("#0000FF"), 0xFF0000);
    // The byte pairs are reversed: "#123456" puts 12 in the low byte and 56 in the high one,
    // giving 0x563412.
    EXPECT_EQ(HexToColor("#123456"), 0x563412);
    // Lower-case hex digits do not read as the capitals do.
    EXPECT_NE(HexToColor("#ff0000"), 0x0000FF);
    // Malformed text gives some plain colour, never clNone or a system one.
    for (const char* bad : {"", "#", "#zz", "#\xff\xff", "########"}) {
        const TColor c = HexToColor(bad);
        // Masking off the low 24 bits must leave nothing, so a bad string never yields a value
        // with a high byte set.
        EXPECT_EQ(c & ~0xFFFFFF, 0) << bad;
    }
}
