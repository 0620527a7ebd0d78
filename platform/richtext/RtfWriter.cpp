// Writing: one pass over the blocks and fragments of the document turns each
// fragment's format into the reader's character state, collecting the font
// and colour tables in order of first use (the document's default font is
// always font 0); a second pass writes the header with both tables and the
// body, with only the control words that change from one run to the next.
// The states are the reader's own, clamped the same way, so that writing
// what was read reproduces the text.
#include "platform/richtext/RichText.h"

#include "platform/richtext/RtfParser.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace {

// One fragment's character state and text; the second pass writes control words only where a run's
// state differs from the previous run's.
struct Run {
    rtf::CharState Chars; // Font, Fore and Back are indices into the tables below
    QString Text;
};

struct Paragraph {
    rtf::ParaState Para;
    std::vector<Run> Runs;
};

// Collects fonts and colours in order of first use. The constructor registers the document's
// default family first, so it always gets index 0, the font named by \deff0 in the header.
class Tables {
public:
    explicit Tables(const QString& defaultFamily) { FontIndex(defaultFamily); }

    // Returns an index already given, or appends the family; with default "Arial", then "Courier"
    // gets 1 and "Arial" again gets 0. Names are matched exactly, case included.
    int FontIndex(const QString& family)
    {
        const auto found = fontIndex_.constFind(family);
        if (found != fontIndex_.constEnd())
            return found.value();
        fonts_.push_back(family);
        fontIndex_.insert(family, int(fonts_.size()) - 1);
        return int(fonts_.size()) - 1;
    }

    // 0 is automatic; table entries start at 1.
    int ColorIndex(const QBrush& brush, bool set)
    {
        if (!set || brush.style() == Qt::NoBrush)
            return 0;
        // QColor::rgb() sets alpha to opaque, so the mask keeps only the colour bits that key the
        // table and feed \red, \green and \blue.
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        const auto found = colorIndex_.constFind(rgb);
        if (found != colorIndex_.constEnd())
            return found.value();
        colors_.push_back(rgb);
        // The stored index is the size after the push, so the first colour is 1, leaving 0 for the
        // empty first entry of \colortbl.
        colorIndex_.insert(rgb, int(colors_.size()));
        return int(colors_.size());
    }

    const std::vector<QString>& Fonts() const { return fonts_; }
    const std::vector<QRgb>& Colors() const { return colors_; }

private:
    std::vector<QString> fonts_;
    QHash<QString, int> fontIndex_;
    std::vector<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
};

// Family names are written trimmed, as the reader reads them.
QString FamilyOf(const QFont& font)
{
    const QStringList families = font.families();
    // The first listed family is preferred; family() is the fallback when the list is empty or
    // that name is blank.
    const QString first = families.isEmpty() ? QString() : families.first().trimmed();
    return first.isEmpty() ? font.family().trimmed() : first;
}

int Twips(qreal pixels, int low = -rtf::MaxTwips)
{
    // Rounds to the nearest twip, then clamps to [low, MaxTwips].
    const double t = std::nearbyint(pixels * rtf::TwipsPerPixel);
    return int(std::clamp(t, double(low), double(rtf::MaxTwips)));
}

rtf::ParaState ParaOf(const QTextBlockFormat& f)
{
    rtf::ParaState p;
    // Only horizontal bits count, tested as justify, centre, right in turn; anything else keeps
    // the ParaState default.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        p.Alignment = rtf::Align::Justify;
    else if (a & Qt::AlignHCenter)
        p.Alignment = rtf::Align::Center;
    else if (a & Qt::AlignRight)
        p.Alignment = rtf::Align::Right;
    p.Left = Twips(f.leftMargin());
    p.Right = Twips(f.rightMargin());
    p.First = Twips(f.textIndent());
    // Spacing before and after is clamped at zero, while margins and first-line indent may be
    // negative.
    p.Before = Twips(f.topMargin(), 0);
    p.After = Twips(f.bottomMargin(), 0);
    return p;
}

rtf::CharState CharsOf(const QTextCharFormat& f, const QFont& defaultFont, Tables& tables)
{
    rtf::CharState c;
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? QString() : families.first().trimmed();
    c.Font = tables.FontIndex(family.isEmpty() ? FamilyOf(defaultFont) : family);
    // Size fallback: the format's point size, its pixel size at 0.75 points a pixel, the default
    // font's point size, its pixel size, and else 12 points. A 16-pixel format gives 12 points, so
    // HalfPoints is 24.
    qreal points = 12;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    else if (defaultFont.pointSizeF() > 0)
        points = defaultFont.pointSizeF();
    else if (defaultFont.pixelSize() > 0)
        points = defaultFont.pixelSize() * 0.75;
    c.HalfPoints = int(std::clamp(std::nearbyint(points * 2), double(rtf::MinHalfPoints), double(rtf::MaxHalfPoints)));
    // DemiBold and anything heavier is bold, while Medium is not.
    c.Bold = f.fontWeight() >= QFont::DemiBold;
    c.Italic = f.fontItalic();
    c.Underline = f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
    c.Strike = f.fontStrikeOut();
    // A colour is written only when the format sets the brush itself; otherwise index 0,
    // automatic.
    c.Fore = tables.ColorIndex(f.foreground(), f.hasProperty(QTextFormat::ForegroundBrush));
    c.Back = tables.ColorIndex(f.background(), f.hasProperty(QTextFormat::BackgroundBrush));
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        c.Vertical = rtf::VAlign::Super;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        c.Vertical = rtf::VAlign::Sub;
    return c;
}

void Unicode(QString& out, int value)
{
    // Sixteen-bit values are written signed, as every reader expects.
    out += u"\\u";
    out += QString::number(value > 32767 ? value - 65536 : value);
    out += u'?';
}

// Text in RTF: ASCII as is, everything else as "\uN?".
void Escape(QString& out, QStringView text, bool fontName)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // In a font name a tab is dropped and ';' becomes \'3b, because a bare ';' ends a font
        // table entry.
        switch (u) {
        case u'\\': out += u"\\\\"; continue;
        case u'{': out += u"\\{"; continue;
        case u'}': out += u"\\}"; continue;
        case u'\t':
            if (!fontName)
                out += u"\\tab ";
            continue;
        case 0x2028: out += u"\\line "; continue;
        case 0x00A0: out += u"\\~"; continue;
        case 0x00AD: out += u"\\-"; continue;
        case 0x2011: out += u"\\_"; continue;
        case u';':
            out += fontName ? u"\\'3b" : u";";
            continue;
        default: break;
        }
        if (u < 0x20)
            continue; // the reader keeps no control characters either
        if (u < 0x7F) {
            out += c;
        } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            Unicode(out, u);
            Unicode(out, text[++i].unicode());
        } else if (c.isSurrogate()) {
            Unicode(out, QChar::ReplacementCharacter);
        } else {
            Unicode(out, u);
        }
    }
}

void Word(QString& out, const char16_t* word, int value)
{
    // No delimiter is added; callers add the space that ends the word.
    out += word;
    out += QString::number(value);
}

// The control words that turn character state `from` into `to`.
void CharChanges(QString& out, const rtf::CharState& from, const rtf::CharState& to)
{
    // Only the fields that differ are written: going from bold at 24 half-points to bold italic at
    // 20 gives "\fs20\i".
    if (from.Font != to.Font)
        Word(out, u"\\f", to.Font);
    if (from.HalfPoints != to.HalfPoints)
        Word(out, u"\\fs", to.HalfPoints);
    if (from.Bold != to.Bold)
        out += to.Bold ? u"\\b" : u"\\b0";
    if (from.Italic != to.Italic)
        out += to.Italic ? u"\\i" : u"\\i0";
    if (from.Underline != to.Underline)
        out += to.Underline ? u"\\ul" : u"\\ulnone";
    if (from.Strike != to.Strike)
        out += to.Strike ? u"\\strike" : u"\\strike0";
    if (from.Fore != to.Fore)
        Word(out, u"\\cf", to.Fore);
    if (from.Back != to.Back)
        Word(out, u"\\highlight", to.Back);
    if (from.Vertical != to.Vertical)
        out += to.Vertical == rtf::VAlign::Super ? u"\\super"
               : to.Vertical == rtf::VAlign::Sub ? u"\\sub"
                                                 : u"\\nosupersub";
}

void ParaWords(QString& out, const rtf::ParaState& p)
{
    // \pard resets every paragraph property, so each non-zero value is restated, and zero values
    // are left out.
    out += u"\\pard";
    switch (p.Alignment) {
    case rtf::Align::Left: break;
    case rtf::Align::Center: out += u"\\qc"; break;
    case rtf::Align::Right: out += u"\\qr"; break;
    case rtf::Align::Justify: out += u"\\qj"; break;
    }
    if (p.Left)
        Word(out, u"\\li", p.Left);
    if (p.Right)
        Word(out, u"\\ri", p.Right);
    if (p.First)
        Word(out, u"\\fi", p.First);
    if (p.Before)
        Word(out, u"\\sb", p.Before);
    if (p.After)
        Word(out, u"\\sa", p.After);
    out += u' ';
}

} // namespace

QString WriteRtf(const QTextDocument& Document)
{
    const QFont defaultFont = Document.defaultFont();
    Tables tables(FamilyOf(defaultFont));
    std::vector<Paragraph> paragraphs;
    qsizetype textSize = 0;
    // All runs are gathered before writing, because both tables must be complete before the header
    // is written.
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.Para = ParaOf(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            p.Runs.push_back({CharsOf(fragment.charFormat(), defaultFont, tables), fragment.text()});
            textSize += fragment.length();
        }
        paragraphs.push_back(std::move(p));
    }

    QString out;
    // The reserve only sizes the buffer: the text, an eighth more for control words, and 256 for
    // the header.
    out.reserve(textSize + textSize / 8 + 256);
    out += u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (size_t i = 0; i < tables.Fonts().size(); ++i) {
        Word(out, u"{\\f", int(i));
        out += u"\\fnil ";
        Escape(out, tables.Fonts()[i], true);
        out += u";}";
    }
    out += u'}';
    if (!tables.Colors().empty()) {
        // The ';' right after \colortbl is the empty entry 0, automatic colour.
        out += u"{\\colortbl ;";
        for (const QRgb rgb : tables.Colors()) {
            Word(out, u"\\red", qRed(rgb));
            Word(out, u"\\green", qGreen(rgb));
            Word(out, u"\\blue", qBlue(rgb));
            out += u';';
        }
        out += u'}';
    }
    out += u"\r\n";

    rtf::CharState chars;
    chars.Font = 0; // "\deff0"
    const size_t count = paragraphs.size();
    for (size_t i = 0; i < count; ++i) {
        const Paragraph& p = paragraphs[i];
        // Paragraphs past the reader's limit are written as lines of the
        // last one it keeps, which is how it would read them.
        const bool joined = i >= size_t(rtf::MaxParagraphs);
        if (joined)
            out += u"\\line ";
        else if (i == 0 || !(p.Para == paragraphs[i - 1].Para))
            ParaWords(out, p.Para);
        for (const Run& run : p.Runs) {
            // Character state carries across paragraphs, since \par and \pard leave it alone, so
            // an unchanged state writes nothing at a paragraph's start.
            if (!(run.Chars == chars)) {
                CharChanges(out, chars, run.Chars);
                out += u' ';
                chars = run.Chars;
            }
            Escape(out, run.Text, false);
        }
        // With a limit of 3 and 5 paragraphs, paragraphs 0 and 1 end with \par, paragraph 2 gets
        // none, paragraphs 3 and 4 begin with \line, and paragraph 4, the last, ends with \par.
        if (i + 1 == count || i + 1 < size_t(rtf::MaxParagraphs))
            out += u"\\par\r\n";
    }
    out += u'}';
    return out;
}
