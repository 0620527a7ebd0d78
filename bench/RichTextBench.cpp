// Cost of the RTF reader and writer: a megabyte of the RTF that word
// processors write, read into a document, written back and reduced to plain
// text, against a megabyte of each kind of hostile RTF. The hostile reads
// must stay within ten times the plain read.
#include "platform/richtext/RichText.h"

#include <QRandomGenerator>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr qsizetype Megabyte = 1024 * 1024;

QString Header()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
           "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";
}

// Paragraphs of a few sentences with a bold name, an italic phrase, a
// coloured word, an accent and a dash: what an item note looks like.
QString PlainMegabyte()
{
    QString s = Header();
    s.reserve(Megabyte + 512);
    int i = 0;
    while (s.size() < Megabyte) {
        s += QString("\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 Meeting %1 with \\b Anna Smith\\b0  about the "
                     "\\i quarterly report\\i0 , room \\cf1 4.%2\\cf0  on the second floor. Caf\\'e9 at ten "
                     "\\endash  bring the figures for the review and the notes of the last meeting, and "
                     "ask about the budget for next year.\\par\r\n")
                 .arg(i)
                 .arg(i % 40);
        ++i;
    }
    return s + "}";
}

// The same amount of text without any formatting at all.
QString TextMegabyte()
{
    QString s = Header() + "\\pard ";
    s.reserve(Megabyte + 512);
    while (s.size() < Megabyte)
        s += "lorem ipsum dolor sit amet, consectetur adipiscing elit sed do eiusmod tempor\\par\r\n";
    return s + "}";
}

QString Filled(const QString& head, const QString& piece, const QString& tail = "}")
{
    QString s = head;
    s.reserve(Megabyte + piece.size() + tail.size());
    while (s.size() < Megabyte)
        s += piece;
    return s + tail;
}

// Every character in a format of its own.
QString FormatPerCharacter()
{
    return Filled(Header(), "{\\b x}{\\i\\cf2 y}\\ul z\\ulnone\\fs30 w\\fs22 ");
}

QString DeepNesting()
{
    return "{\\rtf1 " + QString(Megabyte / 2, u'{') + "\\b x" + QString(Megabyte / 2, u'}') + "}";
}

QString NeverClosed()
{
    return Filled("{\\rtf1 ", "{\\i a");
}

QString HugeNumbers()
{
    return Filled("{\\rtf1 ", "\\fs99999999 \\u99999999999?\\li99999999999 \\cf99999999999 \\'zz\\bin-999999999 x");
}

QString HugeBinary()
{
    // Each "\bin" claims far more than is left; the first swallows the rest.
    return Filled("{\\rtf1 ", "a\\bin999999999 ");
}

QString HexBytes()
{
    return Filled("{\\rtf1\\ansi\\ansicpg932 ", "\\'82\\'a0\\'83e\\'e9\\'82");
}

QString UnicodeEscapes()
{
    return Filled("{\\rtf1\\uc2 ", "\\u-10179?\\'80\\u-8704??\\u8364 xy\\u-3?");
}

QString ManyFonts()
{
    QString s = "{\\rtf1{\\fonttbl";
    s.reserve(Megabyte + 64);
    for (int i = 0; s.size() < Megabyte / 2; ++i)
        s += QString("{\\f%1\\fcharset%2 Font %1;}").arg(i).arg(i % 256);
    s += "}";
    for (int i = 0; s.size() < Megabyte; ++i)
        s += QString("\\f%1 x").arg(i % 20000);
    return s + "}";
}

// Empty paragraphs, and paragraphs each in a format of its own.
QString ManyParagraphs()
{
    return Filled("{\\rtf1 ", "\\par ");
}

// The shortest paragraph mark: a backslash before a line break.
QString EscapedLineBreaks()
{
    return Filled("{\\rtf1 ", "\\\n");
}

QString ParagraphFormats()
{
    QString s = "{\\rtf1 ";
    s.reserve(Megabyte + 64);
    for (int i = 0; s.size() < Megabyte; ++i)
        s += QString("\\pard\\q%1\\li%2\\ri%3 x\\par ").arg("lcrj"[i % 4]).arg(i % 30000).arg(30000 - i % 30000);
    return s + "}";
}

// Pairs of text and background colours whose sum is the same, so that
// Qt's additive format hash puts every run in one bucket.
QString CollidingColours()
{
    const int pairs = 30000;
    QString s = "{\\rtf1{\\colortbl;";
    s.reserve(Megabyte + 64);
    for (int k = 0; k <= pairs; ++k)
        s += QString("\\red0\\green%1\\blue%2;").arg(k / 256).arg(k % 256);
    s += "}";
    for (int i = 0; s.size() < Megabyte; i = (i + 1) % pairs)
        s += QString("\\cf%1\\highlight%2 x").arg(1 + i).arg(1 + pairs - i);
    return s + "}";
}

// Formatting words with random parameters in randomly nested groups, a
// few of them destinations, and short words between them. The outermost
// group stays open so that the whole megabyte is read.
QString RandomControlWords()
{
    static const char* const words[] = {
        "b", "i", "ul", "ulnone", "strike", "f", "fs", "cf", "cb", "highlight", "super", "sub", "plain", "pard",
        "par", "line", "tab", "qc", "qj", "li", "fi", "sa", "u", "uc", "red", "fcharset", "ansicpg", "cell",
        "emdash", "unknownword",
    };
    static const char* const destinations[] = {"fonttbl", "colortbl", "field", "fldrslt", "pict", "*\\x"};
    QRandomGenerator random(7);
    QString s = "{\\rtf1 ";
    s.reserve(Megabyte + 64);
    int depth = 0;
    while (s.size() < Megabyte) {
        switch (random.bounded(8)) {
        case 0:
            if (random.bounded(16) == 0) {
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
        case 2: s += "w "; break;
        default:
            s += u'\\';
            s += words[random.bounded(int(std::size(words)))];
            s += QString::number(random.bounded(100));
            s += u' ';
        }
    }
    return s;
}

void Read(benchmark::State& state, const QString& rtf)
{
    for (auto _ : state) {
        QTextDocument d;
        ReadRtf(rtf, d);
        benchmark::DoNotOptimize(d.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void PlainText(benchmark::State& state, const QString& rtf)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfToPlainText(rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void Write(benchmark::State& state, const QString& rtf)
{
    QTextDocument d;
    ReadRtf(rtf, d);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRtf(d));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

#define RTF_INPUT(Name)                                                                                        \
    void BM_Read##Name(benchmark::State& state) { Read(state, Name()); }                                      \
    BENCHMARK(BM_Read##Name)->Unit(benchmark::kMillisecond);                                                   \
    void BM_PlainText##Name(benchmark::State& state) { PlainText(state, Name()); }                            \
    BENCHMARK(BM_PlainText##Name)->Unit(benchmark::kMillisecond);

RTF_INPUT(PlainMegabyte)
RTF_INPUT(TextMegabyte)
RTF_INPUT(FormatPerCharacter)
RTF_INPUT(ManyParagraphs)
RTF_INPUT(EscapedLineBreaks)
RTF_INPUT(ParagraphFormats)
RTF_INPUT(DeepNesting)
RTF_INPUT(NeverClosed)
RTF_INPUT(HugeNumbers)
RTF_INPUT(HugeBinary)
RTF_INPUT(HexBytes)
RTF_INPUT(UnicodeEscapes)
RTF_INPUT(ManyFonts)
RTF_INPUT(CollidingColours)
RTF_INPUT(RandomControlWords)

void BM_WritePlainMegabyte(benchmark::State& state)
{
    Write(state, PlainMegabyte());
}
BENCHMARK(BM_WritePlainMegabyte)->Unit(benchmark::kMillisecond);

void BM_WriteFormatPerCharacter(benchmark::State& state)
{
    Write(state, FormatPerCharacter());
}
BENCHMARK(BM_WriteFormatPerCharacter)->Unit(benchmark::kMillisecond);

} // namespace
