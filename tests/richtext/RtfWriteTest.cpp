// Writing RTF: the exact text for a small document, escapes, the tables,
// control words only where the format changes, and round trips of mixed
// formatting.
#include "RichTextFixture.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextCursor>

using richtext_test::Fragments;
using richtext_test::Read;

namespace {

// The start of the output for a document whose only font is the Arial default and which uses no
// colour, so no colour table follows the font table.
const QString Header = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil Arial;}}\r\n"_qs;

// Arial at 12 pt becomes font 0 and the size that needs no \fs word, so the expected texts below
// never repeat them.
std::unique_ptr<QTextDocument> NewDocument()
{
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(QFont("Arial", 12));
    return d;
}

QTextCharFormat Bold()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

// A document of every format we keep, in several paragraphs.
std::unique_ptr<QTextDocument> MixedDocument()
{
    // The five blocks (centred, indented, right, empty, justified) give the five paragraph marks
    // counted in EveryParagraphMarkEndsALine.
    auto d = NewDocument();
    QTextCursor c(d.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setBottomMargin(8);
    c.setBlockFormat(centred);
    c.insertText("Title ", Bold());
    QTextCharFormat big;
    big.setFontPointSize(18);
    big.setFontFamilies({"Georgia"});
    big.setForeground(QColor(10, 20, 30));
    c.insertText("big", big);

    QTextBlockFormat indented;
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    indented.setTextIndent(-24);
    indented.setTopMargin(16);
    c.insertBlock(indented);
    QTextCharFormat marked;
    marked.setFontItalic(true);
    marked.setFontUnderline(true);
    marked.setBackground(Qt::yellow);
    c.insertText("marked", marked);
    // An empty QTextCharFormat inserts text with every character property cleared, so the writer
    // must switch off what the previous fragment turned on.
    c.insertText(" plain\t", QTextCharFormat());
    QTextCharFormat gone;
    gone.setFontStrikeOut(true);
    // The same colour as "big" checks that the colour table reuses an entry instead of adding a
    // duplicate.
    gone.setForeground(QColor(10, 20, 30));
    c.insertText("gone", gone);
    QTextCharFormat sup;
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText("2", sup);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    sub.setFontFamilies({"Courier New"});
    c.insertText("i", sub);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    c.insertBlock(QTextBlockFormat()); // an empty paragraph between
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified);
    // Puts the escaped characters from the Escapes test into a formatted document, so the round
    // trip also covers non-ASCII text and text outside the Basic Multilingual Plane.
    c.insertText(u"caf\u00E9 \u20AC a\u2028b {x} \\ \u00A0\u00AD\u2011 "_qs + QString::fromUcs4(U"\U0001F600"),
                 QTextCharFormat());
    return d;
}

} // namespace

// Character state carries across paragraphs: the second paragraph writes \b0 because bold is
// dropped and \cf0 to return to the auto colour. The point size is written in half points, so 10
// pt becomes \fs20; the 12 pt default would be \fs24 and is never written here. The "\\pard\\qc"
// line shows that a paragraph whose format differs gets \pard plus its alignment.
TEST(RtfWrite, ExactTextOfASmallDocument)
{
    auto d = NewDocument();
    QTextCursor c(d.get());
    c.insertText("Hi ");
    QTextCharFormat red = Bold();
    red.setForeground(Qt::red);
    c.insertText("there", red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat courier;
    courier.setFontFamilies({"Courier"});
    courier.setFontPointSize(10);
    courier.setFontItalic(true);
    c.insertBlock(centred);
    c.insertText("x{y}\\", courier);

    EXPECT_EQ(WriteRtf(*d), u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier;}}"
                            "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                            "\\pard Hi \\b\\cf1 there\\par\r\n"
                            "\\pard\\qc \\f1\\fs20\\b0\\i\\cf0 x\\{y\\}\\\\\\par\r\n"
                            "}"_qs);
}

TEST(RtfWrite, EmptyDocument)
{
    const auto d = NewDocument();
    // Even an empty document has one block, written as a single \pard ... \par.
    EXPECT_EQ(WriteRtf(*d), Header + "\\pard \\par\r\n}");
    EXPECT_EQ(Read(WriteRtf(*d))->blockCount(), 1);
}

TEST(RtfWrite, Escapes)
{
    const struct {
        QString Text;
        QString Written;
    } cases[] = {
        {u"a\\b{c}"_qs, u"a\\\\b\\{c\\}"_qs},
        {u"tab\there"_qs, u"tab\\tab here"_qs},
        {u"a\u2028b"_qs, u"a\\line b"_qs},
        {u"\u00A0\u00AD\u2011"_qs, u"\\~\\-\\_"_qs},
        {u"caf\u00E9 \u20AC"_qs, u"caf\\u233? \\u8364?"_qs},
        {u"\u007F\u0080"_qs, u"\\u127?\\u128?"_qs},
        {u"\uFFFD"_qs, u"\\u-3?"_qs},
        {QString::fromUcs4(U"\U0001F600"), u"\\u-10179?\\u-8704?"_qs},
        {u"a;b?"_qs, u"a;b?"_qs},
        {u"x\u0001\u001Fy"_qs, u"xy"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        auto d = NewDocument();
        QTextCursor(d.get()).insertText(c.Text);
        EXPECT_EQ(WriteRtf(*d), Header + "\\pard " + c.Written + "\\par\r\n}");
    }
}

TEST(RtfWrite, LoneSurrogatesAreWrittenAsReplacement)
{
    auto d = NewDocument();
    QTextCursor(d.get()).insertText(QString(QChar(0xD800)) + "x" + QChar(0xDC00));
    EXPECT_EQ(WriteRtf(*d), Header + "\\pard \\u-3?x\\u-3?\\par\r\n}");
}

TEST(RtfWrite, OnlyChangesAreWritten)
{
    auto d = NewDocument();
    QTextCursor c(d.get());
    c.insertText("a", Bold());
    QTextCharFormat boldItalic = Bold();
    boldItalic.setFontItalic(true);
    c.insertText("b", boldItalic);
    // Kerning is not kept: the fragment differs in Qt, not in RTF.
    QTextCharFormat kerned = boldItalic;
    kerned.setFontKerning(false);
    c.insertText("c", kerned);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.insertText("d", italic);
    c.insertBlock();
    c.insertText("e", italic);
    // "c" follows "b" with no control word, and the second paragraph repeats neither \pard nor \i,
    // because neither its paragraph format nor the italic state changed.
    EXPECT_EQ(WriteRtf(*d), Header + "\\pard \\b a\\i bc\\b0 d\\par\r\ne\\par\r\n}");
}

TEST(RtfWrite, FontAndColourTablesInOrderOfFirstUse)
{
    auto d = NewDocument();
    QTextCursor c(d.get());
    // Fonts and colours are numbered by first use. Arial already holds f0 from the default font,
    // so Zed is f1 and Alpha is f2, and a later Zed or Arial reuses its number. Colour 0 is the
    // empty auto entry.
    const char* families[] = {"Zed", "Alpha", "Zed", "Arial"};
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 0, 0, 128), QColor(0, 0, 255), QColor(1, 2, 3)};
    for (int i = 0; i < 4; ++i) {
        QTextCharFormat f;
        f.setFontFamilies({families[i]});
        f.setForeground(colours[i]);
        if (i == 1)
            f.setBackground(QColor(1, 2, 3));
        c.insertText(QString::number(i), f);
    }
    const QString rtf = WriteRtf(*d);
    EXPECT_TRUE(rtf.startsWith(u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil Arial;}"
                               "{\\f1\\fnil Zed;}{\\f2\\fnil Alpha;}}"
                               "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;\\red1\\green2\\blue3;}"_qs))
        << rtf.toStdString();
    // Traced: the half-transparent red is written without its alpha as entry 2. The background
    // (1,2,3) first used at "1" takes entry 3, and "3" then reuses it as \cf3. "2" has no
    // background, so \highlight0 turns the highlight off.
    EXPECT_TRUE(rtf.contains(u"\\f1\\cf1 0\\f2\\cf2\\highlight3 1\\f1\\cf1\\highlight0 2\\f0\\cf3 3"_qs))
        << rtf.toStdString();
}

TEST(RtfWrite, FontNamesAreEscaped)
{
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(QFont(u" Odd;{Name}\u00E9 "_qs, 12));
    const QString rtf = WriteRtf(*d);
    EXPECT_TRUE(rtf.contains(u"{\\f0\\fnil Odd\\'3b\\{Name\\}\\u233?;}"_qs)) << rtf.toStdString();
    EXPECT_EQ(Read(rtf)->defaultFont().families().value(0), u"Odd;{Name}\u00E9"_qs);
}

TEST(RtfWrite, SameDocumentSameText)
{
    const auto a = MixedDocument();
    const auto b = MixedDocument();
    EXPECT_EQ(WriteRtf(*a), WriteRtf(*a));
    EXPECT_EQ(WriteRtf(*a), WriteRtf(*b));
}

TEST(RtfWrite, EveryParagraphMarkEndsALine)
{
    const QString rtf = WriteRtf(*MixedDocument());
    EXPECT_EQ(rtf.count(u"\\par\r\n"_qs), 5);
    // Any \par must be either \pard or a paragraph mark followed by CRLF.
    EXPECT_EQ(rtf.count(QRegularExpression(u"\\\\par(?!d|\r\n)"_qs)), 0);
    EXPECT_TRUE(rtf.endsWith(u"\\par\r\n}"_qs));
}

TEST(RtfWrite, MixedFormattingSurvivesTheRoundTrip)
{
    const auto original = MixedDocument();
    const QString written = WriteRtf(*original);
    const auto back = Read(written);
    EXPECT_EQ(back->toPlainText(), original->toPlainText());
    ASSERT_EQ(back->blockCount(), original->blockCount());
    EXPECT_EQ(WriteRtf(*back), written);

    for (QTextBlock a = original->begin(), b = back->begin(); a.isValid(); a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.text().toStdString());
        const QTextBlockFormat fa = a.blockFormat();
        const QTextBlockFormat fb = b.blockFormat();
        // A block without a horizontal alignment is expected to read back as AlignLeft.
        EXPECT_EQ(fb.alignment() & Qt::AlignHorizontal_Mask,
                  (fa.alignment() & Qt::AlignHorizontal_Mask) ? fa.alignment() & Qt::AlignHorizontal_Mask
                                                              : Qt::AlignLeft);
        EXPECT_EQ(fb.leftMargin(), fa.leftMargin());
        EXPECT_EQ(fb.rightMargin(), fa.rightMargin());
        EXPECT_EQ(fb.textIndent(), fa.textIndent());
        EXPECT_EQ(fb.topMargin(), fa.topMargin());
        EXPECT_EQ(fb.bottomMargin(), fa.bottomMargin());
    }

    // Fragment by fragment, each character keeps its format.
    const auto fa = Fragments(*original);
    const auto fb = Fragments(*back);
    ASSERT_EQ(fa.size(), fb.size());
    for (size_t i = 0; i < fa.size(); ++i) {
        SCOPED_TRACE(fa[i].Text.toStdString());
        const QTextCharFormat& x = fa[i].Format;
        const QTextCharFormat& y = fb[i].Format;
        EXPECT_EQ(fb[i].Text, fa[i].Text);
        // Only bold versus not bold is compared, and unset families and sizes count as the
        // document defaults, Arial and 12 pt.
        EXPECT_EQ(y.fontWeight() >= QFont::Bold, x.fontWeight() >= QFont::Bold);
        EXPECT_EQ(y.fontItalic(), x.fontItalic());
        EXPECT_EQ(y.fontUnderline(), x.fontUnderline());
        EXPECT_EQ(y.fontStrikeOut(), x.fontStrikeOut());
        EXPECT_EQ(y.verticalAlignment(), x.verticalAlignment());
        EXPECT_EQ(y.fontFamilies().toStringList().value(0, "Arial"), x.fontFamilies().toStringList().value(0, "Arial"));
        EXPECT_EQ(y.fontPointSize(), x.hasProperty(QTextFormat::FontPointSize) ? x.fontPointSize() : 12);
        EXPECT_EQ(y.hasProperty(QTextFormat::ForegroundBrush), x.hasProperty(QTextFormat::ForegroundBrush));
        EXPECT_EQ(y.foreground().color(), x.foreground().color());
        EXPECT_EQ(y.hasProperty(QTextFormat::BackgroundBrush), x.hasProperty(QTextFormat::BackgroundBrush));
        EXPECT_EQ(y.background().color(), x.background().color());
    }
}

TEST(RtfWrite, EmptyParagraphsAtBothEndsSurvive)
{
    auto d = NewDocument();
    QTextCursor c(d.get());
    // The blocks are empty, "middle", empty, empty, so both a leading and two trailing empty
    // paragraphs must survive.
    c.insertBlock();
    c.insertText("middle");
    c.insertBlock();
    c.insertBlock();
    const QString written = WriteRtf(*d);
    const auto back = Read(written);
    EXPECT_EQ(back->blockCount(), 4);
    EXPECT_EQ(back->toPlainText(), "\nmiddle\n\n");
    EXPECT_EQ(WriteRtf(*back), written);
}

TEST(RtfWrite, NotRtfTextRoundTripsAsItsText)
{
    // Read takes text without an RTF header as plain text, so the braces stay as characters and
    // the CRLF reads back as a single newline.
    const QString raw = u"{\\b not rtf}\r\nline two\ttab \u20AC"_qs;
    const auto d = Read(raw);
    const QString written = WriteRtf(*d);
    EXPECT_EQ(RtfToPlainText(written), u"{\\b not rtf}\nline two\ttab \u20AC"_qs);
    richtext_test::ExpectStable(raw);
}
