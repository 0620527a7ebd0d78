// Hostile and broken RTF from a shared table: each input comes back with a
// defined document, nothing of a non-RTF text is lost, and the invariants
// of read, write and read again hold. Speed on such input is measured by
// bench/RichTextBench, not here.
#include "RichTextFixture.h"

#include "platform/richtext/RtfParser.h"

#include <QFont>
#include <QRandomGenerator>

#include <algorithm>

using richtext_test::ExpectStable;
using richtext_test::FormatAt;
using richtext_test::Read;

namespace {

QString Repeated(const QString& piece, int count)
{
    QString s;
    s.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        s += piece;
    return s;
}

// Control words of every kind with random parameters, in randomly nested
// groups, with escapes and words between them, `size` characters in all.
// The outermost group stays open so that all of it is read.
QString RandomControlWords(qsizetype size, quint32 seed)
{
    static const char* const words[] = {
        "b", "i", "ul", "ulnone", "strike", "f", "fs", "cf", "cb", "highlight", "super", "sub", "nosupersub",
        "plain", "pard", "par", "line", "tab", "ql", "qc", "qr", "qj", "li", "ri", "fi", "sb", "sa", "u", "uc",
        "red", "green", "blue", "fcharset", "ansicpg", "deff", "cell", "row", "lquote", "emdash", "zz", "rtf",
    };
    static const char* const destinations[] = {
        "fonttbl", "colortbl", "field", "fldrslt", "fldinst", "pict", "stylesheet", "info", "header", "*\\x",
    };
    QRandomGenerator random(seed);
    QString s = "{\\rtf1 ";
    s.reserve(size + 64);
    int depth = 0;
    while (s.size() < size) {
        switch (random.bounded(9)) {
        case 0:
            if (random.bounded(8) == 0) {
                s += "{\\";
                s += destinations[random.bounded(int(std::size(destinations)))];
                s += " w\\b;w}";
            } else {
                s += u'{';
                ++depth;
            }
            break;
        case 1:
            s += depth > 0 ? "}" : "w ";
            depth = std::max(depth - 1, 0);
            break;
        case 2: s += QString("\\'%1").arg(random.bounded(256), 2, 16, QChar(u'0')); break;
        case 3: s += "word; "; break;
        case 4: s += QString("\\%1").arg(QChar(char16_t(u"~-_{}\\:|"[random.bounded(8)]))); break;
        default: {
            s += u'\\';
            s += words[random.bounded(int(std::size(words)))];
            const int kind = random.bounded(4);
            if (kind == 1)
                s += QString::number(random.bounded(300));
            else if (kind == 2)
                s += QString::number(qint64(random.generate64() % 100000000000LL) - 50000000000LL);
            s += (random.bounded(2) ? " " : "");
        }
        }
    }
    return s;
}

struct TextCase {
    const char* Name;
    QString Rtf;
    QString Plain;
};

} // namespace

TEST(RtfHostile, BrokenInputGivesDefinedText)
{
    const TextCase cases[] = {
        {"huge binary length", u"{\\rtf1 a\\bin999999999 xyz}"_qs, u"a"_qs},
        {"negative binary length", u"{\\rtf1 a\\bin-5 b}"_qs, u"ab"_qs},
        {"binary at the end", u"{\\rtf1 a\\bin5"_qs, u"a"_qs},
        {"huge unicode value", u"{\\rtf1 \\u99999999999?x}"_qs, u"\uFFFDx"_qs},
        {"huge negative unicode value", u"{\\rtf1 \\u-99999999999?x}"_qs, u"\uFFFDx"_qs},
        {"unicode value past the last code point", u"{\\rtf1 \\u1114112?x}"_qs, u"\uFFFDx"_qs},
        {"unicode without a value", u"{\\rtf1 \\u x}"_qs, u"x"_qs},
        {"huge skip count", u"{\\rtf1\\uc99999999999 \\u65 abc}"_qs, u"A"_qs},
        {"bad hex", u"{\\rtf1 a\\'zzb}"_qs, u"azzb"_qs},
        {"hex cut by the end", u"{\\rtf1 a\\'"_qs, u"a"_qs},
        {"one hex digit", u"{\\rtf1 a\\'4}"_qs, u"a"_qs},
        {"lone backslash at the end", u"{\\rtf1 a\\"_qs, u"a"_qs},
        {"many closing braces", u"{\\rtf1 a}}}}}b"_qs, u"a"_qs},
        {"star at the outermost level", u"{\\rtf1 a\\*\\x b}"_qs, u"a"_qs},
        {"skipped destination never closed", u"{\\rtf1 a{\\pict 0102"_qs, u"a"_qs},
        {"font table never closed", u"{\\rtf1{\\fonttbl{\\f0 Arial"_qs, u""_qs},
        {"control word of a thousand letters", "{\\rtf1 " + Repeated("\\" + QString(1000, u'q'), 3) + " x}",
         u"x"_qs},
        {"very long number", "{\\rtf1 \\b" + QString(100000, u'7') + " x}", u"x"_qs},
        {"nul characters", QString("{\\rtf1 a") + QChar(0) + "b" + QChar(0) + "}", u"ab"_qs},
        {"frame marks of the document", u"{\\rtf1 a\uFDD0\\u-559?b}"_qs, u"a\uFFFD\uFFFDb"_qs},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Plain);
        ExpectStable(c.Rtf);
    }
}

TEST(RtfHostile, HugeValuesAreClamped)
{
    const auto d = Read(u"{\\rtf1{\\colortbl;\\red99999\\green-5\\blue300;}\\fs99999999\\li99999999999"
                        "\\fi-99999999999\\sb-20\\cf99999999999\\f99999999999 x\\par\\cf1 y}"_qs);
    const QTextCharFormat x = FormatAt(*d, "x");
    EXPECT_EQ(x.fontPointSize(), 1638);
    EXPECT_FALSE(x.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(x.hasProperty(QTextFormat::FontFamilies));
    EXPECT_EQ(FormatAt(*d, "y").foreground().color(), QColor(255, 0, 255));
    const QTextBlockFormat b = d->begin().blockFormat();
    EXPECT_EQ(b.leftMargin(), 2112);
    EXPECT_EQ(b.textIndent(), -2112);
    EXPECT_EQ(b.topMargin(), 0);
}

TEST(RtfHostile, DeepNesting)
{
    const int deep = 100000;
    const TextCase cases[] = {
        {"balanced", "{\\rtf1 " + QString(deep, u'{') + "x" + QString(deep, u'}') + "y}", u"xy"_qs},
        {"never closed", "{\\rtf1 " + QString(deep, u'{') + "x", u"x"_qs},
        {"only opening braces", "{\\rtf1 " + QString(deep, u'{'), u""_qs},
        {"nested skipped groups", "{\\rtf1 a{\\*" + QString(deep, u'{') + QString(deep, u'}') + "}b}", u"ab"_qs},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Plain);
        ExpectStable(c.Rtf);
    }
}

// Past the depth limit groups keep no state of their own, but once the
// nesting comes back within the limit the formats are those of before.
TEST(RtfHostile, FormatsRecoverAfterTooDeepNesting)
{
    const int deep = 1000;
    const auto d = Read("{\\rtf1 " + Repeated("{\\i ", deep) + "\\b x" + QString(deep, u'}') + "y}");
    EXPECT_TRUE(FormatAt(*d, "x").fontWeight() >= QFont::Bold);
    EXPECT_TRUE(FormatAt(*d, "x").fontItalic());
    EXPECT_FALSE(FormatAt(*d, "y").fontWeight() >= QFont::Bold);
    EXPECT_FALSE(FormatAt(*d, "y").fontItalic());
}

TEST(RtfHostile, LargeTables)
{
    // Tens of thousands of fonts and colours, and a font name of 100,000
    // characters: all kept, the text still read.
    QString rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 20000; ++i)
        rtf += QString("{\\f%1 F%1;}").arg(i);
    rtf += "{\\f20000 " + QString(100000, u'n') + ";}}{\\colortbl;" + Repeated("\\red1\\green2\\blue3;", 20000) + "}";
    rtf += "\\f19999\\cf19999 x\\f20000 y}";
    const auto d = Read(rtf);
    EXPECT_EQ(d->toPlainText(), "xy");
    EXPECT_EQ(FormatAt(*d, "x").fontFamilies().toStringList(), QStringList("F19999"));
    EXPECT_EQ(FormatAt(*d, "x").foreground().color(), QColor(1, 2, 3));
    EXPECT_EQ(FormatAt(*d, "y").fontFamilies().toStringList().value(0).size(), 100000);
    ExpectStable(rtf);
}

TEST(RtfHostile, MegabyteOfRandomControlWords)
{
    for (const quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const QString rtf = RandomControlWords(seed == 1 ? 1024 * 1024 : 64 * 1024, seed);
        // All of it is read: only destinations hide text, and a fallback
        // skipped after "\u" may cut a word.
        EXPECT_GT(RtfToPlainText(rtf).count(u"word"_qs), rtf.count(u"word"_qs) / 2);
        ExpectStable(rtf);
    }
}

// Paragraphs cost a document far more than characters: past the limit,
// marks become line breaks in the last paragraph, text and line breaks
// all kept.
TEST(RtfHostile, ParagraphsPastTheLimitBecomeLines)
{
    const int limit = rtf::MaxParagraphs;
    const QString rtf = "{\\rtf1 " + Repeated("x\\par ", limit + 5) + "}";
    const auto d = Read(rtf);
    EXPECT_EQ(d->blockCount(), limit + 1);
    EXPECT_EQ(d->lastBlock().text(), Repeated(u"x\u2028"_qs, 5));
    EXPECT_EQ(RtfToPlainText(rtf), Repeated("x\n", limit + 5));
    ExpectStable(rtf);

    const QString raw = Repeated("y\r\n", limit + 5);
    const auto plain = Read(raw);
    EXPECT_EQ(plain->blockCount(), limit + 1);
    EXPECT_EQ(RtfToPlainText(raw), Repeated("y\n", limit + 5));
    ExpectStable(raw);
}

TEST(RtfHostile, WriterJoinsParagraphsPastTheLimit)
{
    const int limit = rtf::MaxParagraphs;
    QTextDocument d;
    d.setPlainText(Repeated("z\n", limit + 2) + "end");
    ASSERT_EQ(d.blockCount(), limit + 3);
    const QString written = WriteRtf(d);
    EXPECT_EQ(written.count(u"\\par\r\n"_qs), limit);
    EXPECT_EQ(written.count(u"\\line "_qs), 3);
    const auto back = Read(written);
    EXPECT_EQ(back->blockCount(), limit);
    EXPECT_EQ(back->lastBlock().text(), u"z\u2028z\u2028z\u2028end"_qs);
    EXPECT_EQ(RtfToPlainText(written), d.toPlainText());
    EXPECT_EQ(WriteRtf(*back), written);
}
