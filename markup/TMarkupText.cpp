/*
 * Turns markup text into a flat list of tokens. Parse scans the decoded text once, passing the
 * text between tags to AddText, which joins it onto a text token directly before it. Each "<...>"
 * goes to ClassifyMarkupTag, which names the tag from its first one or two letters after "<" or
 * "</". Tags it cannot name are left out, so the runs on either side of them become one token.
 * MarkupAttribute and HasMarkupAttribute read a tag's raw text when the tag is applied.
 */
#include "markup/TMarkupText.h"

#include "markup/MarkupStrings.h"

namespace {

// Returns the upper-cased character at i, or a null QChar past the end, which matches no case
// below and so gives None.
QChar upperAt(const QString& s, qsizetype i)
{
    return i < s.size() ? s.at(i).toUpper() : QChar();
}

// Mostly the first letter decides, so any tag starting with A counts as an anchor. Where one
// letter stands for several tags the second picks: "<BR>" gives 'B', 'R' and so Break, while "<B>"
// has '>' there and gives Bold. Only Sub and Sup need the whole tag, so "<SUB>" matches but "<SUB
// x>" gives None.
TMarkupTag classifyOpening(const QString& raw)
{
    const QChar c0 = upperAt(raw, 1);
    const QChar c1 = upperAt(raw, 2);
    switch (c0.unicode()) {
    case 'A': return TMarkupTag::Anchor;
    case 'B':
        if (c1 == QLatin1Char('>')) return TMarkupTag::Bold;
        if (c1 == QLatin1Char('R')) return TMarkupTag::Break;
        if (c1 == QLatin1Char('L')) return TMarkupTag::Blink;
        if (c1 == QLatin1Char('O')) return TMarkupTag::Body;
        return TMarkupTag::None;
    case 'F': return TMarkupTag::Font;
    case 'H': return TMarkupTag::HorzRule;
    case 'I':
        if (c1 == QLatin1Char('>')) return TMarkupTag::Italic;
        if (c1 == QLatin1Char('N')) return TMarkupTag::Indent;
        if (c1 == QLatin1Char('M')) return TMarkupTag::Image;
        return TMarkupTag::None;
    case 'L': return TMarkupTag::ListItem;
    case 'P': return TMarkupTag::Paragraph;
    case 'R': return TMarkupTag::Rotate;
    case 'S':
        if (c1 == QLatin1Char('>')) return TMarkupTag::Strike;
        if (c1 == QLatin1Char('H')) return TMarkupTag::Shadow;
        if (raw.compare(QLatin1String("<SUB>"), Qt::CaseInsensitive) == 0) return TMarkupTag::Sub;
        if (raw.compare(QLatin1String("<SUP>"), Qt::CaseInsensitive) == 0) return TMarkupTag::Sup;
        return TMarkupTag::None;
    // "<U>" is underline; any other tag starting with U, such as "<UL>", is a list.
    case 'U': return c1 == QLatin1Char('>') ? TMarkupTag::Underline : TMarkupTag::List;
    case 'Z': return TMarkupTag::Hidden;
    default: return TMarkupTag::None;
    }
}

// Reads the letters after "</". A closing B other than "</B>" is CloseColor, and a closing S that
// is neither "</SU..." nor "</SH..." is CloseStrike, so "</S>" ends strike-out.
TMarkupTag classifyClosing(const QString& raw)
{
    const QChar c0 = upperAt(raw, 2);
    const QChar c1 = upperAt(raw, 3);
    switch (c0.unicode()) {
    case 'A': return TMarkupTag::CloseAnchor;
    case 'B': return c1 == QLatin1Char('>') ? TMarkupTag::CloseBold : TMarkupTag::CloseColor;
    case 'F': return TMarkupTag::CloseFont;
    case 'I': return TMarkupTag::CloseItalic;
    case 'P': return TMarkupTag::CloseParagraph;
    case 'R': return TMarkupTag::CloseRotate;
    case 'S':
        if (c1 == QLatin1Char('U')) return TMarkupTag::CloseSubSup;
        if (c1 == QLatin1Char('H')) return TMarkupTag::CloseShadow;
        return TMarkupTag::CloseStrike;
    case 'U': return c1 == QLatin1Char('>') ? TMarkupTag::CloseUnderline : TMarkupTag::CloseList;
    case 'Z': return TMarkupTag::CloseHidden;
    default: return TMarkupTag::None;
    }
}

} // namespace

TMarkupTag ClassifyMarkupTag(const QString& Raw)
{
    // The shortest tag that means anything is three characters, "<B>".
    if (Raw.size() < 3 || Raw.at(0) != QLatin1Char('<'))
        return TMarkupTag::None;
    return Raw.at(1) == QLatin1Char('/') ? classifyClosing(Raw) : classifyOpening(Raw);
}

// The name may also match inside another attribute's value. Example: for <IMG SRC="a.png"> and
// "SRC", at is 5, open 9 and close 15, giving "a.png". A missing quote on either side gives an
// empty string, as an empty value does, so only HasMarkupAttribute tells an absent attribute
// apart.
QString MarkupAttribute(const QString& Raw, const QString& Name)
{
    const qsizetype at = Raw.indexOf(Name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype open = Raw.indexOf(QLatin1Char('"'), at + Name.size());
    if (open < 0)
        return {};
    const qsizetype close = Raw.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return {};
    return Raw.mid(open + 1, close - open - 1);
}

// Only a substring test, so a name occurring inside a value counts as present too.
bool HasMarkupAttribute(const QString& Raw, const QString& Name)
{
    return Raw.contains(Name, Qt::CaseInsensitive);
}

void TMarkupText::AddText(const QString& Run)
{
    if (Run.isEmpty())
        return;
    // Dropped tags leave neighbouring runs side by side; one run measures
    // and draws the same and keeps the token list short.
    if (!tokens_.empty() && tokens_.back().IsText())
        tokens_.back().Text += Run;
    else
        tokens_.push_back({TMarkupTag::None, Run});
}

TMarkupText TMarkupText::Parse(const QString& Text)
{
    TMarkupText result;
    // Every position below refers to the decoded and stripped string s, not to Text.
    const QString s = StripHashTag(DecodeEntities(Text));
    qsizetype pos = 0;
    while (pos < s.size()) {
        const qsizetype open = s.indexOf(QLatin1Char('<'), pos);
        if (open < 0) {
            result.AddText(s.mid(pos));
            break;
        }
        result.AddText(s.mid(pos, open - pos));
        // The search for '>' starts at the '<', so a further '<' before it becomes part of this
        // tag's raw text.
        const qsizetype close = s.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break; // a "<" that never closes ends the text
        // raw keeps both brackets. An unclassified tag is skipped whole, so "a<X>b" gives a single
        // text token "ab".
        const QString raw = s.mid(open, close - open + 1);
        const TMarkupTag tag = ClassifyMarkupTag(raw);
        if (tag != TMarkupTag::None)
            result.tokens_.push_back({tag, raw});
        pos = close + 1;
    }
    return result;
}
