#pragma once
// The RTF reader's engine, shared by the document reader and the plain-text
// extraction.
//
// Call flow: Parse() walks the text once, left to right. Groups push and pop
// a small state (character and paragraph formatting, destination, "\uc"
// count); control words change it; text goes to the current destination.
// Body text is buffered while the character state stays the same and handed
// to the sink as one run when it changes, at a paragraph end and at the end;
// "\'hh" bytes are buffered until something else comes and decoded together.
// Destinations we do not show are skipped by a brace count without parsing
// their content. The font and colour tables are filled as they are read and
// stay valid after Parse() for the sink to resolve indices at any time.
//
// Every step consumes input, group depth is bounded, and tables grow by at
// most one entry per input character, so the time is linear in the input on
// any input.
#include "platform/richtext/RtfCodePages.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace rtf {

enum class VAlign : uint8_t { Normal, Super, Sub };
enum class Align : uint8_t { Left, Center, Right, Justify };

struct CharState {
    int Font = -1;       // font table number; -1 until "\f" is seen: the default font
    int HalfPoints = 24; // "\fs"
    int Fore = 0;        // colour table index; 0 = automatic
    int Back = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    VAlign Vertical = VAlign::Normal;
    bool operator==(const CharState&) const = default;
};

// Indents and spacing in twips.
struct ParaState {
    Align Alignment = Align::Left;
    int Left = 0;
    int Right = 0;
    int First = 0;
    int Before = 0;
    int After = 0;
    bool operator==(const ParaState&) const = default;
};

struct FontEntry {
    QString Name;
    int CodePage = 0; // 0: the document's code page
    bool NameDone = false;
};

struct ColorEntry {
    QColor Color; // invalid: automatic
};

// Limits that keep hostile values in a range the document can hold.
constexpr int MaxGroupDepth = 256;
constexpr int MinHalfPoints = 2;
constexpr int MaxHalfPoints = 3276;
constexpr int MaxTwips = 31680;
constexpr int MaxUnicodeSkip = 64;
constexpr double TwipsPerPixel = 15.0; // 1440 twips per inch at 96 pixels per inch
// A paragraph costs a document far more than a character; past this many,
// paragraph marks read as line breaks, so that the time of a read stays in
// proportion to its size. The writer keeps to the same count.
constexpr int MaxParagraphs = 10000;

class Sink {
public:
    virtual ~Sink() = default;
    // A run of text in one character state inside the paragraph `para`.
    virtual void Text(QStringView text, const CharState& chars, const ParaState& para) = 0;
    // The end of the current paragraph, with the paragraph state at its mark.
    virtual void Paragraph(const ParaState& para) = 0;
};

class Parser {
public:
    explicit Parser(Sink& sink);

    // Reads `text`, which must open with "{\rtf" (IsRtf); anything after the
    // outermost group is ignored, a missing closing brace is forgiven.
    void Parse(QStringView text);

    // The font of a character state: the "\deff" font when none was chosen.
    const FontEntry* Font(int number) const;
    int DefaultFont() const { return defaultFont_; }
    // The colour of a colour table index; invalid for automatic or unknown.
    QColor Color(int index) const;

private:
    enum class Dest : uint8_t { Body, FontTable, ColorTable };
    struct Group {
        CharState Chars;
        ParaState Para;
        Dest Destination = Dest::Body;
        int UnicodeSkip = 1;
    };
    enum class Kind : uint8_t { End, Open, Close, Word, Symbol, Hex, Char };
    struct Token {
        Kind K = Kind::End;
        QStringView Name;  // control word
        bool HasParam = false;
        int Param = 0;
        char16_t Ch = 0;   // symbol, character or hex byte
    };

    Token Next();
    void ReadWord(Token& t);
    void SkipGroup();
    void OpenGroup();
    bool CloseGroup(); // false when the outermost group closed
    void Word(const Token& t);
    void Symbol(char16_t c);
    void Literal(char16_t c);
    void Emit(QChar c, bool literal);
    void Put(QStringView units, bool literal);
    void FinishFontName(FontEntry& f);
    void EmitUnicode(int value);
    void FlushBytes();
    void FlushText();
    void EndParagraph();
    int CurrentCodePage() const;
    FontEntry& FontAt(int number);

    Sink& sink_;
    QStringView in_;
    qsizetype pos_ = 0;

    Group cur_;
    std::vector<Group> stack_;
    int overflowDepth_ = 0; // groups past MaxGroupDepth, opened and closed without state

    int documentCodePage_ = CodePageAnsi;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontInTable_ = -1; // the entry the font table is filling
    std::vector<ColorEntry> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;

    ByteDecoder decoder_;
    QByteArray bytes_;
    int bytesCodePage_ = CodePageAnsi;
    bool leadPending_ = false;
    int skipFallback_ = 0; // characters still to skip after "\u"
    int paragraphs_ = 0;
    char16_t highSurrogate_ = 0;

    QString text_;
    CharState textChars_;
    ParaState textPara_;
};

// True when `text` opens an RTF document.
bool IsRtf(QStringView text);

} // namespace rtf
