/*
 * Checks how TMarkupText::Parse splits text into text and tag tokens. It also checks how
 * ClassifyMarkupTag names a raw tag and how MarkupAttribute reads a quoted attribute. The two
 * helpers flatten a parse into the tag sequence or the joined text, so each case states its result
 * as one comparable value.
 */
#include "markup/TMarkupText.h"

#include <gtest/gtest.h>

namespace {

// Keeps only the non-text tokens, in the order the parse produced them.
std::vector<TMarkupTag> tagsOf(const QString& text)
{
    std::vector<TMarkupTag> tags;
    const TMarkupText parsed = TMarkupText::Parse(text);
    for (const TMarkupToken& t : parsed.Tokens())
        if (!t.IsText())
            tags.push_back(t.Tag);
    return tags;
}

// Appends "|" after each text token so token boundaries stay visible; "" means the parse produced
// no text token at all.
QString textOf(const QString& text)
{
    QString out;
    const TMarkupText parsed = TMarkupText::Parse(text);
    for (const TMarkupToken& t : parsed.Tokens())
        if (t.IsText())
            out += t.Text + "|";
    return out;
}

} // namespace

// Classification looks at leading letters with set exceptions: "<BIG>" is None while "<BLINK>" is
// Blink, "<H1>" counts as HorzRule, "<STRONG>" is None yet "</STRONG>" is CloseStrike, and both
// "</BLINK>" and "</BODY>" map to CloseColor.
TEST(MarkupTokens, TagsAreRecognisedByTheirFirstLetters)
{
    using T = TMarkupTag;
    struct Case { const char* raw; TMarkupTag tag; };
    const Case cases[] = {
        {"<B>", T::Bold},           {"<b>", T::Bold},          {"<BR>", T::Break},
        {"<br/>", T::Break},        {"<BLINK>", T::Blink},     {"<BODY BGCOLOR=\"x\">", T::Body},
        {"<BIG>", T::None},         {"<FONT>", T::Font},       {"<HR>", T::HorzRule},
        {"<H1>", T::HorzRule},      {"<I>", T::Italic},        {"<IND X=\"4\">", T::Indent},
        {"<IMG SRC=\"\">", T::Image}, {"<IX>", T::None},       {"<LI>", T::ListItem},
        {"<P>", T::Paragraph},      {"<R A=\"9\">", T::Rotate}, {"<S>", T::Strike},
        {"<SHAD>", T::Shadow},      {"<sub>", T::Sub},         {"<SUP>", T::Sup},
        {"<SUBX>", T::None},        {"<STRONG>", T::None},     {"<U>", T::Underline},
        {"<UL>", T::List},          {"<Z>", T::Hidden},        {"<A HREF=\"x\">", T::Anchor},
        {"<Q>", T::None},           {"<>", T::None},           {"</A>", T::CloseAnchor},
        {"</B>", T::CloseBold},     {"</BLINK>", T::CloseColor}, {"</BODY>", T::CloseColor},
        {"</FONT>", T::CloseFont},  {"</I>", T::CloseItalic},  {"</P>", T::CloseParagraph},
        {"</R>", T::CloseRotate},   {"</SUB>", T::CloseSubSup}, {"</SUP>", T::CloseSubSup},
        {"</SHAD>", T::CloseShadow}, {"</S>", T::CloseStrike}, {"</STRONG>", T::CloseStrike},
        {"</UL>", T::CloseList},    {"</U>", T::CloseUnderline}, {"</Z>", T::CloseHidden},
        {"</Q>", T::None},          {"</>", T::None},
    };
    // Both sides are cast to int so a failure prints plain numbers for the enum values.
    for (const Case& c : cases)
        EXPECT_EQ(int(ClassifyMarkupTag(c.raw)), int(c.tag)) << c.raw;
}

TEST(MarkupTokens, UnknownTagsVanishAndTheirNeighboursJoin)
{
    // The unknown "<x>" leaves no token, so "ab" and "cd" merge into one text token, while "<B>"
    // splits the text.
    EXPECT_EQ(textOf("ab<x>cd<B>ef"), "abcd|ef|");
    EXPECT_EQ(tagsOf("ab<x>cd<B>ef"), std::vector<TMarkupTag>{TMarkupTag::Bold});
}

TEST(MarkupTokens, AnOpenLessThanEndsTheText)
{
    // A '<' with no closing '>' drops everything after it, tag text included.
    EXPECT_EQ(textOf("before<B and more"), "before|");
    EXPECT_EQ(textOf("x<"), "x|");
    // A lone '<' leaves no text token, and empty input parses to an empty result.
    EXPECT_EQ(textOf("<"), "");
    EXPECT_TRUE(TMarkupText::Parse("").IsEmpty());
}

TEST(MarkupTokens, EncodedTagsBecomeTags)
{
    // "&amp;lt;" decodes in two steps to "<", which then opens a tag.
    EXPECT_EQ(tagsOf("&amp;lt;B&gt;x"), std::vector<TMarkupTag>{TMarkupTag::Bold});
    // Once decoded into a tag, the encoded "<B>" contributes nothing to the text, so only "x"
    // remains.
    EXPECT_EQ(textOf("&amp;lt;B&gt;x"), "x|");
    // An entity that does not form a tag is decoded inside the text token.
    EXPECT_EQ(textOf("a &amp; b"), "a & b|");
}

TEST(MarkupTokens, HashTagLosesItsBrackets)
{
    // "<#TAG>" is not a tag; it becomes text and joins the following "x" in one token.
    EXPECT_EQ(textOf("<#TAG>x"), "#TAGx|");
}

TEST(MarkupTokens, AttributesAreQuotedValuesAfterTheirName)
{
    // The name is found regardless of case, as lower-case href shows; the value must sit in double
    // quotes, so unquoted, unterminated or absent values all give "".
    struct Case { const char* raw; const char* name; const char* value; };
    const Case cases[] = {
        {"<A HREF=\"http://x\">", "HREF", "http://x"},
        {"<a href=\"Mixed\">", "HREF", "Mixed"},
        {"<IMG SRC=\"IDX:1\" WIDTH=\"5\">", "WIDTH", "5"},
        {"<A HREF=noquotes>", "HREF", ""},
        {"<A HREF=\"unterminated>", "HREF", ""},
        {"<A>", "HREF", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkupAttribute(c.raw, c.name), QString(c.value)) << c.raw;
}
