// Reading RTF: the text that comes out of each construct, the formats of
// the runs, paragraphs, code pages and Unicode escapes, and what word
// processors and the platform's rich-text control typically write.
#include "RichTextFixture.h"

#include <QFont>

using richtext_test::FormatAt;
using richtext_test::Fragments;
using richtext_test::Read;

namespace {

// An input, the label shown by SCOPED_TRACE, and the plain text expected from it.
struct TextCase {
    const char* Name;
    QString Rtf;
    QString Plain;
};

// Builds a one-character string from a UTF-16 unit, for characters such as U+00A0 that read better
// by number.
QString U(char16_t c)
{
    return QString(QChar(c));
}

} // namespace

TEST(RtfRead, TextOfEachConstruct)
{
    // The cases trace the reader's rules. One space after a control word is its delimiter, so "\b
    // two" keeps a single space. "\bin3 " skips the three bytes "}{}" as data, so those braces
    // close no group. Raw CR and LF are dropped, while a backslash before them ends a paragraph.
    // "\cell" gives a tab and "\row" a line break, so the table case reads "a\tb\t\nc". A mark at
    // the very end adds no empty line.
    const TextCase cases[] = {
        {"one run", u"{\\rtf1 Hello}"_qs, u"Hello"_qs},
        {"paragraphs", u"{\\rtf1\\ansi Hello\\par World\\par}"_qs, u"Hello\nWorld"_qs},
        {"empty paragraph kept", u"{\\rtf1 a\\par\\par b}"_qs, u"a\n\nb"_qs},
        {"final mark adds no line", u"{\\rtf1 a\\par}"_qs, u"a"_qs},
        {"line and tab", u"{\\rtf1 a\\line b\\tab c}"_qs, u"a\nb\tc"_qs},
        {"space after a word is its delimiter", u"{\\rtf1\\b  two}"_qs, u" two"_qs},
        {"parameter ends the word", u"{\\rtf1 x\\b1y}"_qs, u"xy"_qs},
        {"source line breaks are not text", u"{\\rtf1 a\r\nb\rc\nd}"_qs, u"abcd"_qs},
        {"escaped line break is a paragraph", u"{\\rtf1 a\\\r\nb}"_qs, u"a\nb"_qs},
        {"groups", u"{\\rtf1 a{\\b b{\\i c}}d}"_qs, u"abcd"_qs},
        {"unknown words keep their text", u"{\\rtf1 \\foo x{\\bar y}}"_qs, u"xy"_qs},
        {"special characters", u"{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}"_qs,
         "a" + U(0xA0) + "b" + U(0xAD) + "c" + U(0x2011) + "d{}\\"},
        {"quotes, bullet and dashes", u"{\\rtf1 \\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\endash\\emdash}"_qs,
         u"\u2018\u2019\u201C\u201D\u2022\u2013\u2014"_qs},
        {"skipped destinations",
         u"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title T}{\\author A}}{\\*\\generator G;}{\\header H}{\\footerl F}{\\pict\\pngblip 89504e}"
         "{\\object\\objemb{\\*\\objdata 01}{\\result R}}{\\footnote N}{\\*\\anything {nested} text}Body}"_qs,
         u"Body"_qs},
        {"field shows its result",
         u"{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt the site}} now}"_qs,
         u"see the site now"_qs},
        {"field instruction without star", u"{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}"_qs, u"3"_qs},
        {"binary data is skipped with its braces", u"{\\rtf1 a\\bin3 }{}b}"_qs, u"ab"_qs},
        {"text after the document is ignored", u"{\\rtf1 a}b"_qs, u"a"_qs},
        {"missing closing braces are forgiven", u"{\\rtf1 a{\\b b"_qs, u"ab"_qs},
        {"table cells", u"{\\rtf1 a\\cell b\\cell\\row c}"_qs, u"a\tb\t\nc"_qs},
        {"raw tab is a tab, other controls are not text", u"{\\rtf1 a\tb\x01\x1f" "c}"_qs, u"a\tbc"_qs},
        {"non-ASCII given directly", u"{\\rtf1 caf\u00E9 \u20AC}"_qs, u"caf\u00E9 \u20AC"_qs},
        {"empty document", u"{\\rtf1}"_qs, u""_qs},
        {"header alone", u"{\\rtf"_qs, u""_qs},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool isRtf = false;
        const auto d = Read(c.Rtf, &isRtf);
        // Every input here starts with "{\rtf", so each one, even the bare header, must count as
        // RTF.
        EXPECT_TRUE(isRtf);
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Plain);
        // The document's plain text shows the U+00A0 of "\~" as a space, so the expectation gets
        // the same substitution.
        EXPECT_EQ(d->toPlainText(), richtext_test::NoBreakAsSpace(c.Plain));
    }
}

TEST(RtfRead, CodePagesAndUnicode)
{
    const TextCase cases[] = {
        {"hex bytes", u"{\\rtf1 \\'41\\'42}"_qs, u"AB"_qs},
        {"cp1252 by default, with its own 0x80-0x9F", u"{\\rtf1\\ansi \\'80\\'93\\'94\\'99\\'e9\\'ff\\'81}"_qs,
         u"\u20AC\u201C\u201D\u2122\u00E9\u00FF\u0081"_qs},
        {"ansicpg chooses", u"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}"_qs, u"\u0410\u0431"_qs},
        {"unknown code page reads as cp1252", u"{\\rtf1\\ansicpg99999 \\'e9\\'80}"_qs, u"\u00E9\u20AC"_qs},
        {"double-byte characters from consecutive bytes", u"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}"_qs, u"\u3042"_qs},
        {"double-byte trail byte written as text", u"{\\rtf1\\ansicpg932 \\'83e\\'83Xx}"_qs, u"\u30C6\u30B9x"_qs},
        {"lead byte without trail", u"{\\rtf1\\ansicpg932 \\'82}"_qs, u"\uFFFD"_qs},
        {"font charset chooses",
         u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Cyr;}}\\f1\\'c0\\f0\\'c0}"_qs, u"\u0410\u00C0"_qs},
        {"double-byte font", u"{\\rtf1{\\fonttbl{\\f0\\fcharset128 Gothic;}}\\f0\\'82\\'a0}"_qs, u"\u3042"_qs},
        {"unicode escape skips its fallback", u"{\\rtf1 \\u8364?x}"_qs, u"\u20ACx"_qs},
        {"uc2 skips two", u"{\\rtf1\\uc2 \\u8364xy z}"_qs, u"\u20AC z"_qs},
        {"uc0 skips nothing", u"{\\rtf1\\uc0 \\u8364 x}"_qs, u"\u20ACx"_qs},
        {"a hex fallback counts as one", u"{\\rtf1 \\u8364\\'80x}"_qs, u"\u20ACx"_qs},
        {"a control word fallback counts as one", u"{\\rtf1 \\u8220\\ldblquote x}"_qs, u"\u201Cx"_qs},
        {"a brace ends the fallback", u"{\\rtf1\\uc3 \\u8364{x}y}"_qs, u"\u20ACxy"_qs},
        {"uc is scoped by groups", u"{\\rtf1 {\\uc2 a}\\u8364xy}"_qs, u"a\u20ACy"_qs},
        {"negative values are sixteen-bit", u"{\\rtf1 \\u-3?}"_qs, u"\uFFFD"_qs},
        {"surrogate pair", u"{\\rtf1 \\u-10179?\\u-8704?}"_qs, QString::fromUcs4(U"\U0001F600")},
        {"code point above the BMP", u"{\\rtf1 \\u128512?}"_qs, QString::fromUcs4(U"\U0001F600")},
        {"lone high surrogate", u"{\\rtf1 \\u-10179?x}"_qs, u"\uFFFDx"_qs},
        {"lone low surrogate", u"{\\rtf1 \\u-8704?x}"_qs, u"\uFFFDx"_qs},
        {"escaped line breaks become paragraphs", u"{\\rtf1 a\\u10?b\\'0dc}"_qs, u"a\nb\nc"_qs},
    };
    // Extraction and document must agree on the same text; no case here holds a no-break space.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Plain);
        EXPECT_EQ(Read(c.Rtf)->toPlainText(), c.Plain);
    }
}

TEST(RtfRead, TextThatIsNotRtfIsKeptAsPlainText)
{
    // Such text comes through unchanged, except that CRLF, CR and LF each become one line break.
    const TextCase cases[] = {
        {"not an RTF header", u"{\\b bold} text"_qs, u"{\\b bold} text"_qs},
        {"header word longer than rtf", u"{\\rtfx1 a}"_qs, u"{\\rtfx1 a}"_qs},
        {"line breaks of every kind", u"{\\x\r\ny\rz\nw"_qs, u"{\\x\ny\nz\nw"_qs},
        {"plain text", u"just text"_qs, u"just text"_qs},
        {"empty", u""_qs, u""_qs},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // isRtf starts true, so the check shows that Read sets it to false.
        bool isRtf = true;
        const auto d = Read(c.Rtf, &isRtf);
        EXPECT_FALSE(isRtf);
        EXPECT_FALSE(IsRtfText(c.Rtf));
        EXPECT_EQ(d->toPlainText(), c.Plain);
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Plain);
    }
}

TEST(RtfRead, WhatCountsAsRtf)
{
    // The text must begin exactly with "{\rtf", case-sensitive and with nothing before it. The
    // next character, if there is one, must not be a letter: a digit, a minus sign, a backslash or
    // the end are all accepted, while "{\rtfx" is not.
    const struct {
        QString Text;
        bool Rtf;
    } cases[] = {
        {u"{\\rtf1 x}"_qs, true}, {u"{\\rtf"_qs, true},        {u"{\\rtf\\ansi x}"_qs, true},
        {u"{\\rtf-1 x}"_qs, true}, {u"{\\rtfx}"_qs, false},     {u"{\\RTF1 x}"_qs, false},
        {u" {\\rtf1 x}"_qs, false}, {u"{\\b x}"_qs, false},     {u"{\\rt"_qs, false},
        {u"\\rtf1"_qs, false},     {u""_qs, false},
    };
    // ReadRtf's result agrees with IsRtfText for each input.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(IsRtfText(c.Text), c.Rtf);
        QTextDocument d;
        EXPECT_EQ(ReadRtf(c.Text, d), c.Rtf);
    }
}

TEST(RtfRead, ReadingReplacesTheContent)
{
    // The old content has two blocks; afterwards there must be one, and nothing left to undo,
    // while undo itself stays enabled.
    QTextDocument d;
    d.setPlainText("old text\nof two lines");
    ASSERT_TRUE(ReadRtf(u"{\\rtf1 new}", d));
    EXPECT_EQ(d.toPlainText(), "new");
    EXPECT_EQ(d.blockCount(), 1);
    EXPECT_FALSE(d.isUndoAvailable());
    EXPECT_TRUE(d.isUndoRedoEnabled());
}

TEST(RtfRead, CharacterFormatsOfRuns)
{
    const auto d = Read(u"{\\rtf1 a\\b b\\i c\\b0 d\\i0\\ul e\\ulnone\\strike f\\strike0 g\\ul1 h\\ul0 i}"_qs);
    struct Expect {
        const char* Text;
        bool Bold, Italic, Underline, Strike;
    };
    const Expect expected[] = {
        {"a", false, false, false, false}, {"b", true, false, false, false}, {"c", true, true, false, false},
        {"d", false, true, false, false},  {"e", false, false, true, false}, {"f", false, false, false, true},
        {"g", false, false, false, false}, {"h", false, false, true, false}, {"i", false, false, false, false},
    };
    // Neighbouring letters always differ in format, so each letter is its own fragment and
    // FormatAt finds it by exact match.
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.Text);
        const QTextCharFormat f = FormatAt(*d, e.Text);
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, e.Bold);
        EXPECT_EQ(f.fontItalic(), e.Italic);
        EXPECT_EQ(f.fontUnderline(), e.Underline);
        EXPECT_EQ(f.fontStrikeOut(), e.Strike);
    }
}

TEST(RtfRead, GroupsRestoreAndPlainResets)
{
    // "\fs40" is in half-points, so "b" gets 20 pt, and the closing brace brings "c" back to 12 pt
    // with italic still on. "\plain" then clears bold, italic, underline, size and superscript for
    // "e".
    const auto d = Read(u"{\\rtf1\\i a{\\b\\fs40 b}c\\b\\ul\\fs30\\super d\\plain e}"_qs);
    EXPECT_FALSE(FormatAt(*d, "a").fontWeight() >= QFont::Bold);
    EXPECT_TRUE(FormatAt(*d, "b").fontWeight() >= QFont::Bold);
    EXPECT_EQ(FormatAt(*d, "b").fontPointSize(), 20);
    EXPECT_FALSE(FormatAt(*d, "c").fontWeight() >= QFont::Bold);
    EXPECT_TRUE(FormatAt(*d, "c").fontItalic());
    EXPECT_EQ(FormatAt(*d, "c").fontPointSize(), 12);
    const QTextCharFormat e = FormatAt(*d, "e");
    EXPECT_FALSE(e.fontWeight() >= QFont::Bold);
    EXPECT_FALSE(e.fontItalic());
    EXPECT_FALSE(e.fontUnderline());
    EXPECT_EQ(e.fontPointSize(), 12);
    EXPECT_EQ(e.verticalAlignment(), QTextCharFormat::AlignNormal);
}

// Sizes are in half-points: "\fs23" gives 11.5 pt. A huge value is clamped to 1638, while zero, a
// negative value or no value leave the default of 12.
TEST(RtfRead, FontSizes)
{
    const struct {
        const char* Word;
        qreal Points;
    } cases[] = {
        {"", 12}, {"\\fs20", 10}, {"\\fs23", 11.5}, {"\\fs1", 1}, {"\\fs99999999", 1638},
        {"\\fs0", 12}, {"\\fs-5", 12}, {"\\fs", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        const auto d = Read(QString("{\\rtf1 %1 x}").arg(c.Word));
        EXPECT_EQ(FormatAt(*d, "x").fontPointSize(), c.Points);
    }
}

TEST(RtfRead, FontTableAndDefaultFont)
{
    // "\deff1" makes Arial the font of "x", which comes before any "\f". The nested panose and
    // falt groups stay out of the name. "\f2" is declared without braces and ends at its ";".
    // "\f3" has no ";", so its name ends at the table's closing brace. "\f9" is not in the table,
    // so "v" gets no family at all.
    const auto d = Read(u"{\\rtf1\\deff1{\\fonttbl{\\f0\\froman\\fprq2 Times New Roman;}"
                        "{\\f1\\fswiss{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}"
                        "\\f2\\fnil Courier New;\\f3 Unterminated}"
                        "x\\f0 y\\f2 z\\f3 w\\f9 v}"_qs);
    EXPECT_EQ(FormatAt(*d, "x").fontFamilies().toStringList(), QStringList("Arial"));
    EXPECT_EQ(FormatAt(*d, "y").fontFamilies().toStringList(), QStringList("Times New Roman"));
    EXPECT_EQ(FormatAt(*d, "z").fontFamilies().toStringList(), QStringList("Courier New"));
    EXPECT_EQ(FormatAt(*d, "w").fontFamilies().toStringList(), QStringList("Unterminated"));
    EXPECT_FALSE(FormatAt(*d, "v").hasProperty(QTextFormat::FontFamilies)); // not in the table
    EXPECT_EQ(d->defaultFont().families().value(0), "Arial");
}

TEST(RtfRead, FontNamesInTheirCodePage)
{
    const auto d = Read(u"{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'a0 Gothic;}{\\f1 a\\{b\\'3bc\\u8364?;}}"
                        "x\\f1 y}"_qs);
    EXPECT_EQ(FormatAt(*d, "x").fontFamilies().toStringList(), QStringList(u"\u3042 Gothic"_qs));
    EXPECT_EQ(FormatAt(*d, "y").fontFamilies().toStringList(), QStringList(u"a{b;c\u20AC"_qs));
}

TEST(RtfRead, Colours)
{
    // The leading ";" leaves entry 0 empty, so "\cf0", "\cb0" and "\highlight0" clear the colour.
    // "\cf9" is past the table and sets nothing. Entry 3 lists only green, so its missing red and
    // blue are 0, giving (0, 128, 0).
    const auto d = Read(u"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\green128;}"
                        "a\\cf1 b\\cf2\\highlight1 c\\cf0\\highlight0 d\\cb2 e\\cf9\\cb0 f\\cf3 g}"_qs);
    const struct {
        const char* Text;
        QColor Fore, Back;
    } cases[] = {
        {"a", {}, {}},
        {"b", Qt::red, {}},
        {"c", Qt::blue, Qt::red},
        {"d", {}, {}},
        {"e", {}, Qt::blue},
        {"f", {}, {}},
        {"g", QColor(0, 128, 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QTextCharFormat f = FormatAt(*d, c.Text);
        // The property's presence is compared, so "no colour" means no brush set at all, not a
        // black one.
        EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush), c.Fore.isValid());
        if (c.Fore.isValid()) {
            EXPECT_EQ(f.foreground().color(), c.Fore);
        }
        EXPECT_EQ(f.hasProperty(QTextFormat::BackgroundBrush), c.Back.isValid());
        if (c.Back.isValid()) {
            EXPECT_EQ(f.background().color(), c.Back);
        }
    }
}

TEST(RtfRead, SuperscriptAndSubscript)
{
    // "\nosupersub" clears both, and the closing brace after "4" brings "z" back to normal.
    const auto d = Read(u"{\\rtf1 x\\super 2\\sub 3\\nosupersub y{\\super 4}z}"_qs);
    EXPECT_EQ(FormatAt(*d, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(*d, "3").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatAt(*d, "y").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(FormatAt(*d, "4").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(*d, "z").verticalAlignment(), QTextCharFormat::AlignNormal);
}

// Margins are in twips at 15 per pixel: 720 gives 48, 360 gives 24, 240 gives 16 and 120 gives 8;
// "\li99999999" is clamped to 2112. "b" has no "\pard" before it and stays centred. The group
// around "g" ends before the mark of "h", so "h" is left-aligned again.
TEST(RtfRead, ParagraphFormats)
{
    // Properties hold until "\pard"; a paragraph takes those in force at
    // its mark.
    const auto d = Read(u"{\\rtf1\\pard\\qc a\\par b\\par\\pard\\qr c\\par\\pard\\qj d\\par"
                        "\\pard\\li720\\ri360\\fi-360\\sb240\\sa120 e\\par\\pard f\\par"
                        "{\\qc g\\par}h\\par\\pard\\li99999999 i}"_qs);
    const struct {
        Qt::Alignment Align;
        qreal Left, Right, First, Top, Bottom;
    } expected[] = {
        {Qt::AlignHCenter, 0, 0, 0, 0, 0}, {Qt::AlignHCenter, 0, 0, 0, 0, 0}, {Qt::AlignRight, 0, 0, 0, 0, 0},
        {Qt::AlignJustify, 0, 0, 0, 0, 0}, {Qt::AlignLeft, 48, 24, -24, 16, 8}, {Qt::AlignLeft, 0, 0, 0, 0, 0},
        {Qt::AlignHCenter, 0, 0, 0, 0, 0}, {Qt::AlignLeft, 0, 0, 0, 0, 0},      {Qt::AlignLeft, 2112, 0, 0, 0, 0},
    };
    // Stops the test if the count differs, so indexing into expected below stays in range.
    ASSERT_EQ(d->blockCount(), int(std::size(expected)));
    int i = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next(), ++i) {
        SCOPED_TRACE(b.text().toStdString());
        const QTextBlockFormat f = b.blockFormat();
        // Only the horizontal bits are compared, since the alignment may carry vertical bits too.
        EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, expected[i].Align);
        EXPECT_EQ(f.leftMargin(), expected[i].Left);
        EXPECT_EQ(f.rightMargin(), expected[i].Right);
        EXPECT_EQ(f.textIndent(), expected[i].First);
        EXPECT_EQ(f.topMargin(), expected[i].Top);
        EXPECT_EQ(f.bottomMargin(), expected[i].Bottom);
    }
}

// What the platform's rich-text control writes for a short formatted note.
TEST(RtfRead, RichEditControlOutput)
{
    const QString rtf =
        u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Meeting with \\b Anna\\b0 , room \\cf1 4.12\\cf0 .\\par\r\n"
        "\\pard\\qc\\cf2\\i\\f1\\fs28 Bring the \\ul report\\ulnone\\i0\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\cf0\\f0\\fs22 Caf\\'e9 \\u8364?5\\par\r\n}\r\n\u0000"_qs;
    const auto d = Read(rtf);
    EXPECT_EQ(d->toPlainText(), u"Meeting with Anna, room 4.12.\nBring the report\nCaf\u00E9 \u20AC5"_qs);
    EXPECT_EQ(d->blockCount(), 3);

    const QTextCharFormat anna = FormatAt(*d, "Anna");
    EXPECT_TRUE(anna.fontWeight() >= QFont::Bold);
    EXPECT_EQ(anna.fontPointSize(), 11);
    EXPECT_EQ(anna.fontFamilies().toStringList(), QStringList("Calibri"));
    // No fragment is exactly ", room" (its run ends with a space), so FormatAt takes the first
    // fragment that holds it.
    EXPECT_FALSE(FormatAt(*d, ", room").fontWeight() >= QFont::Bold);
    EXPECT_EQ(FormatAt(*d, "4.12").foreground().color(), QColor(255, 0, 0));
    // The lone "." after "\cf0" is an exact match, so it is found before the "4.12" run that also
    // holds a dot.
    EXPECT_FALSE(FormatAt(*d, ".").hasProperty(QTextFormat::ForegroundBrush));

    const QTextCharFormat bring = FormatAt(*d, "Bring");
    EXPECT_TRUE(bring.fontItalic());
    EXPECT_EQ(bring.foreground().color(), QColor(0, 77, 187));
    EXPECT_EQ(bring.fontFamilies().toStringList(), QStringList("Arial"));
    EXPECT_EQ(bring.fontPointSize(), 14);
    EXPECT_TRUE(FormatAt(*d, "report").fontUnderline());
    EXPECT_FALSE(FormatAt(*d, "Bring").fontUnderline());

    QTextBlock b = d->begin();
    // "\sa200" is 200 twips after the paragraph, which is 200 / 15 pixels.
    EXPECT_EQ(b.blockFormat().bottomMargin(), 200 / 15.0);
    b = b.next();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    b = b.next();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// Word writes style sheets, theme data, list fallbacks and hidden revision
// tables before the text; only the text and its formats may come through.
TEST(RtfRead, WordProcessorOutput)
{
    const QString rtf =
        u"{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505\\deflang1033"
        "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
        "{\\f37\\fbidi \\fswiss\\fcharset0\\fprq2 Calibri;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\*\\defchp \\f31506\\fs22 }{\\stylesheet{\\ql \\li0\\ri0\\sa160 \\rtlch\\fcs1 \\f37 \\snext0 Normal;}"
        "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}}}"
        "{\\*\\rsidtbl \\rsid1\\rsid2}{\\mmathPr\\mmathFont34}{\\info{\\author Someone}{\\creatim\\yr2024}}"
        "{\\*\\xmlnstbl {\\xmlns1 http://schemas}}\\paperw12240\\margl1440 \\sectd \\linex0\\sectdefaultcl"
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
        "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\rtlch\\fcs1 \\af31507\\afs22 "
        "\\ltrch\\fcs0 \\f37\\fs22\\lang1033 {\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid1 Agenda }"
        "{\\rtlch\\fcs1 \\ab\\af31507 \\ltrch\\fcs0 \\b\\insrsid2 today}{\\par }"
        "{\\listtext\\pard\\plain \\f3\\fs22 \\loch\\af3\\hich\\af3\\dbch\\af31506 \\'b7\\tab}"
        "\\ls1\\li720 {\\cf2 first item}{\\par }"
        "{\\*\\themedata 504b030414000600}{\\*\\colorschememapping 3c3f786d6c}"
        "{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept \\lsdqformat1 Normal;}}"
        "{\\*\\datastore 0105000002000000}}"_qs;
    const auto d = Read(rtf);
    // Every starred group, the theme and data stores, the style sheet and the info group add no
    // text. The "\listtext" group yields "\'b7" as U+00B7 and a tab before the list item.
    EXPECT_EQ(d->toPlainText(), u"Agenda today\n\u00B7\tfirst item"_qs);
    EXPECT_TRUE(FormatAt(*d, "today").fontWeight() >= QFont::Bold);
    EXPECT_FALSE(FormatAt(*d, "Agenda").fontWeight() >= QFont::Bold);
    // "\f37" is Calibri in the table and "\fs22" is 11 pt; "\f31506" lies in the skipped
    // "\*\defchp" group and has no effect.
    EXPECT_EQ(FormatAt(*d, "Agenda").fontFamilies().toStringList(), QStringList("Calibri"));
    EXPECT_EQ(FormatAt(*d, "Agenda").fontPointSize(), 11);
    EXPECT_EQ(FormatAt(*d, "first item").foreground().color(), QColor(0, 0, 255));
    // The list item's "\li720" is 720 / 15 = 48 pixels.
    EXPECT_EQ(d->lastBlock().blockFormat().leftMargin(), 48);
}
