#pragma once
// Parsed markup: the text after entity decoding, cut into text runs and
// recognised tags. Parsing is kept apart from layout and drawing so that a
// caller that paints the same text again and again (item texts, captions)
// can parse once and hand the result to DrawMarkupText on every paint.
//
// Call flow: TMarkupText::Parse decodes entities, strips "<#", then scans
// once from left to right; the renderer (TMarkupRenderer) walks the tokens
// line by line. Unrecognised tags are dropped here, and a "<" without a
// closing ">" ends the text.
#include <QString>

#include <cstdint>
#include <vector>

enum class TMarkupTag : std::uint8_t {
    None,
    Anchor, Bold, Break, Blink, Body, Font, HorzRule, Italic, Indent, Image,
    ListItem, Paragraph, Rotate, Strike, Shadow, Sub, Sup, Underline, List,
    Hidden,
    CloseAnchor, CloseBold, CloseColor, CloseFont, CloseItalic,
    CloseParagraph, CloseRotate, CloseSubSup, CloseShadow, CloseStrike,
    CloseList, CloseUnderline, CloseHidden,
};

struct TMarkupToken {
    // Text: a run of plain text (no tags, entities decoded).
    // Tag: a recognised tag; Text holds it from "<" to ">" inclusive.
    TMarkupTag Tag = TMarkupTag::None;
    QString Text;

    bool IsText() const { return Tag == TMarkupTag::None; }
};

// Which tag a raw "<...>" text is, by its first letters, ignoring case.
TMarkupTag ClassifyMarkupTag(const QString& Raw);

// The value of an attribute of a raw tag: the attribute name (upper-case)
// is searched case-insensitively anywhere in the tag, the value is the text
// between the first pair of double quotes after it. Empty when absent.
QString MarkupAttribute(const QString& Raw, const QString& Name);
// Whether the attribute name occurs in the tag at all.
bool HasMarkupAttribute(const QString& Raw, const QString& Name);

class TMarkupText {
public:
    TMarkupText() = default;
    static TMarkupText Parse(const QString& Text);

    const std::vector<TMarkupToken>& Tokens() const { return tokens_; }
    bool IsEmpty() const { return tokens_.empty(); }

private:
    void AddText(const QString& Run);

    std::vector<TMarkupToken> tokens_;
};
