/*
 * Implements the single left-to-right RTF pass. Next and ReadWord cut the text into tokens, Parse
 * dispatches them, and Word, Symbol and Literal turn them into state changes or characters. Each
 * character reaches Emit, which pairs surrogates, and then Put, which routes it by the current
 * group's destination to the body buffer, to the font entry being filled or to the colour table.
 * Escaped bytes collect in bytes_ and are decoded through ByteDecoder in the current font's code
 * page before they reach Emit. Body runs go to the sink through FlushText.
 */
#include "platform/richtext/RtfParser.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace rtf {

namespace {

// Each known control word maps to one action, and several words can share one, such as every
// underline style sharing Underline or \row sharing Par.
enum class Op : uint8_t {
    Skip, FontTable, ColorTable,
    Ansi, Mac, Pc, Pca, AnsiCpg, DefaultFont, UnicodeSkip, Unicode,
    Font, Charset, FontCodePage, Red, Green, Blue,
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, FontSize, Fore, Back,
    Super, Sub, NoSuperSub,
    Pard, Par, Line, Tab, Cell, Left, Center, Right, Justify,
    LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    Character,
};

// Ch is read only for Op::Character, where it holds the character that the word stands for.
struct Entry {
    Op Operation;
    char16_t Ch = 0; // for Op::Character
};

// The map is built on the first call. Its keys view string literals, so it can be searched with a
// view into the input without copying. Lookup is case-sensitive, so a word such as \B is not found
// and is ignored.
const std::unordered_map<std::u16string_view, Entry>& Words()
{
    static const std::unordered_map<std::u16string_view, Entry> words = {
        // Destinations that are never shown; their groups are skipped whole.
        {u"stylesheet", {Op::Skip}}, {u"info", {Op::Skip}}, {u"pict", {Op::Skip}},
        {u"object", {Op::Skip}}, {u"header", {Op::Skip}}, {u"headerl", {Op::Skip}},
        {u"headerr", {Op::Skip}}, {u"headerf", {Op::Skip}}, {u"footer", {Op::Skip}},
        {u"footerl", {Op::Skip}}, {u"footerr", {Op::Skip}}, {u"footerf", {Op::Skip}},
        {u"footnote", {Op::Skip}}, {u"fldinst", {Op::Skip}}, {u"listtable", {Op::Skip}},
        {u"listoverridetable", {Op::Skip}}, {u"rsidtbl", {Op::Skip}}, {u"revtbl", {Op::Skip}},
        {u"filetbl", {Op::Skip}}, {u"xmlnstbl", {Op::Skip}}, {u"themedata", {Op::Skip}},
        {u"colorschememapping", {Op::Skip}}, {u"latentstyles", {Op::Skip}},
        {u"datastore", {Op::Skip}}, {u"generator", {Op::Skip}}, {u"annotation", {Op::Skip}},
        {u"atnid", {Op::Skip}}, {u"atnauthor", {Op::Skip}}, {u"bkmkstart", {Op::Skip}},
        {u"bkmkend", {Op::Skip}}, {u"xe", {Op::Skip}}, {u"tc", {Op::Skip}},
        {u"txe", {Op::Skip}}, {u"pgdsctbl", {Op::Skip}}, {u"nonshppict", {Op::Skip}},
        {u"fonttbl", {Op::FontTable}}, {u"colortbl", {Op::ColorTable}},
        {u"ansi", {Op::Ansi}}, {u"mac", {Op::Mac}}, {u"pc", {Op::Pc}}, {u"pca", {Op::Pca}},
        {u"ansicpg", {Op::AnsiCpg}}, {u"deff", {Op::DefaultFont}}, {u"uc", {Op::UnicodeSkip}},
        {u"u", {Op::Unicode}}, {u"f", {Op::Font}}, {u"fcharset", {Op::Charset}},
        {u"cpg", {Op::FontCodePage}}, {u"red", {Op::Red}}, {u"green", {Op::Green}},
        {u"blue", {Op::Blue}}, {u"plain", {Op::Plain}}, {u"b", {Op::Bold}}, {u"i", {Op::Italic}},
        {u"ul", {Op::Underline}}, {u"uld", {Op::Underline}}, {u"uldash", {Op::Underline}},
        {u"uldashd", {Op::Underline}}, {u"uldashdd", {Op::Underline}}, {u"uldb", {Op::Underline}},
        {u"ulth", {Op::Underline}}, {u"ulw", {Op::Underline}}, {u"ulwave", {Op::Underline}},
        {u"ulnone", {Op::UnderlineNone}}, {u"strike", {Op::Strike}}, {u"striked", {Op::Strike}},
        {u"fs", {Op::FontSize}}, {u"cf", {Op::Fore}}, {u"cb", {Op::Back}},
        {u"highlight", {Op::Back}}, {u"chcbpat", {Op::Back}}, {u"super", {Op::Super}},
        {u"sub", {Op::Sub}}, {u"nosupersub", {Op::NoSuperSub}}, {u"pard", {Op::Pard}},
        {u"par", {Op::Par}}, {u"sect", {Op::Par}}, {u"page", {Op::Par}}, {u"row", {Op::Par}},
        {u"nestrow", {Op::Par}}, {u"line", {Op::Line}}, {u"tab", {Op::Tab}},
        {u"cell", {Op::Cell}}, {u"nestcell", {Op::Cell}}, {u"ql", {Op::Left}},
        {u"qc", {Op::Center}}, {u"qr", {Op::Right}}, {u"qj", {Op::Justify}},
        {u"li", {Op::LeftIndent}}, {u"ri", {Op::RightIndent}}, {u"fi", {Op::FirstIndent}},
        {u"sb", {Op::SpaceBefore}}, {u"sa", {Op::SpaceAfter}},
        {u"lquote", {Op::Character, 0x2018}}, {u"rquote", {Op::Character, 0x2019}},
        {u"ldblquote", {Op::Character, 0x201C}}, {u"rdblquote", {Op::Character, 0x201D}},
        {u"bullet", {Op::Character, 0x2022}}, {u"endash", {Op::Character, 0x2013}},
        {u"emdash", {Op::Character, 0x2014}}, {u"enspace", {Op::Character, 0x2002}},
        {u"emspace", {Op::Character, 0x2003}}, {u"qmspace", {Op::Character, 0x2005}},
        {u"zwj", {Op::Character, 0x200D}}, {u"zwnj", {Op::Character, 0x200C}},
        {u"ltrmark", {Op::Character, 0x200E}}, {u"rtlmark", {Op::Character, 0x200F}},
    };
    return words;
}

// Only ASCII letters count here, so a control word name ends at its first digit, minus sign or
// other character.
bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Returns -1 for a non-hex character, which ends a "\'" escape early.
int HexValue(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A toggle word turns its property on without a parameter or with a
// non-zero one.
bool Toggle(bool hasParam, int param)
{
    return !hasParam || param != 0;
}

// Clamps to -MaxTwips..MaxTwips by default. Spacing passes 0 as the lower bound, so \sb-200 gives
// 0 and \li40000 gives 31680.
int Twips(int value, int low = -MaxTwips)
{
    return std::clamp(value, low, MaxTwips);
}

} // namespace

// The character after "{\rtf" must not be a letter, so "{\rtfx" is rejected while "{\rtf1" and the
// bare five characters pass.
bool IsRtf(QStringView text)
{
    return text.startsWith(u"{\\rtf") && (text.size() == 5 || !IsLetter(text[5].unicode()));
}

Parser::Parser(Sink& sink)
    : sink_(sink)
{
}

// A negative number, as in a CharState where no \f was seen, falls back to defaultFont_. A number
// with no table entry gives null.
const FontEntry* Parser::Font(int number) const
{
    const auto found = fonts_.constFind(number < 0 ? defaultFont_ : number);
    return found == fonts_.constEnd() ? nullptr : &found.value();
}

QColor Parser::Color(int index) const
{
    // Index 0 is automatic whatever the table holds there: writers put an
    // empty entry first, and "\cf0" means "no colour" to all of them.
    if (index <= 0 || index >= int(colors_.size()))
        return {};
    return colors_[size_t(index)].Color;
}

// QHash::operator[] inserts a default entry for a new number, so this also creates the entry; Word
// relies on that right after setting fontInTable_.
FontEntry& Parser::FontAt(int number)
{
    return fonts_[number];
}

// Each call returns one token and advances pos_ whenever input remains. Raw CR and LF are dropped,
// but a backslash followed by a line break becomes a Symbol that ends the paragraph.
Parser::Token Parser::Next()
{
    Token t;
    const qsizetype n = in_.size();
    while (pos_ < n) {
        const char16_t c = in_[pos_].unicode();
        ++pos_;
        switch (c) {
        case u'{':
            t.K = Kind::Open;
            return t;
        case u'}':
            t.K = Kind::Close;
            return t;
        case u'\r':
        case u'\n':
            continue; // line breaks in RTF source are not text
        case u'\\':
            break;
        default:
            t.K = Kind::Char;
            t.Ch = c;
            return t;
        }
        if (pos_ >= n)
            break; // a lone backslash at the very end
        const char16_t d = in_[pos_].unicode();
        if (IsLetter(d)) {
            ReadWord(t);
            return t;
        }
        // A control symbol is always exactly two characters, the backslash and this one.
        ++pos_;
        if (d == u'\'') {
            int value = 0;
            int digits = 0;
            // At most two hex digits are read, so "\'41" gives 0x41 and "\'4g" gives 0x04 with 'g'
            // left as text.
            while (digits < 2 && pos_ < n && HexValue(in_[pos_].unicode()) >= 0) {
                value = value * 16 + HexValue(in_[pos_].unicode());
                ++pos_;
                ++digits;
            }
            if (digits > 0) {
                t.K = Kind::Hex;
                t.Ch = char16_t(value);
                return t;
            }
            // "\'" without hex digits escapes nothing; what follows is text.
        }
        t.K = Kind::Symbol;
        // An escaped CR is folded into LF, so both line-break styles reach Symbol as one paragraph
        // mark. For CRLF, the LF that follows is then dropped as a raw break.
        t.Ch = d == u'\r' ? u'\n' : d;
        return t;
    }
    t.K = Kind::End;
    return t;
}

void Parser::ReadWord(Token& t)
{
    const qsizetype n = in_.size();
    const qsizetype start = pos_;
    while (pos_ < n && IsLetter(in_[pos_].unicode()))
        ++pos_;
    t.K = Kind::Word;
    t.Name = in_.sliced(start, pos_ - start);

    // A minus sign counts only when a digit follows it, so "\li-" is \li without a parameter,
    // followed by a literal '-'.
    const bool negative = pos_ + 1 < n && in_[pos_] == u'-' && IsDigit(in_[pos_ + 1].unicode());
    if (negative || (pos_ < n && IsDigit(in_[pos_].unicode()))) {
        if (negative)
            ++pos_;
        // Any run of digits is read whole; its value saturates.
        constexpr int64_t Limit = int64_t(std::numeric_limits<int>::max()) + 1;
        // Limit is one past INT_MAX, so a negated value can reach INT_MIN exactly. For example,
        // \fs99999999999 saturates at 2147483648, and the clamp below brings that to INT_MAX.
        int64_t value = 0;
        while (pos_ < n && IsDigit(in_[pos_].unicode())) {
            value = std::min<int64_t>(value * 10 + (in_[pos_].unicode() - u'0'), Limit);
            ++pos_;
        }
        if (negative)
            value = -value;
        t.HasParam = true;
        t.Param = int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (pos_ < n && in_[pos_] == u' ')
        ++pos_; // the delimiting space belongs to the word

    // Binary data follows "\binN" directly; it is never text, and it may
    // hold braces, so it is stepped over here for every caller.
    if (t.Name == u"bin" && t.HasParam && t.Param > 0)
        pos_ += std::min<qsizetype>(t.Param, n - pos_);
}

// Only the input and position are reset here. Fonts, colours, the code page and the paragraph
// count carry over into any later call.
void Parser::Parse(QStringView text)
{
    if (!IsRtf(text))
        return;
    in_ = text;
    pos_ = 0;
    // The first token is the brace that IsRtf guaranteed. Pushing the initial state means the
    // matching close pops to an empty stack, which ends the loop.
    Next(); // the opening brace
    OpenGroup();
    for (;;) {
        const Token t = Next();
        // Any token other than another hex byte ends the byte run, so consecutive "\'hh" escapes
        // decode together and a double-byte character split over two escapes stays whole.
        if (!bytes_.isEmpty() && t.K != Kind::Hex) {
            // A double-byte character may have its trail byte written as
            // plain text after the escaped lead byte.
            if (leadPending_ && t.K == Kind::Char && t.Ch >= 0x40 && t.Ch <= 0x7E && skipFallback_ == 0) {
                // A trail byte is taken only in 0x40..0x7E and only while no fallback is being
                // skipped. In cp932, "\'83A" appends 'A' to the lead byte 0x83 and decodes as one
                // character.
                bytes_.append(char(t.Ch));
                leadPending_ = false;
                continue;
            }
            FlushBytes();
        }
        if (t.K == Kind::End)
            break;
        if (t.K == Kind::Open) {
            skipFallback_ = 0;
            OpenGroup();
            continue;
        }
        if (t.K == Kind::Close) {
            skipFallback_ = 0;
            if (!CloseGroup())
                break;
            continue;
        }
        if (skipFallback_ > 0) {
            // The characters after "\uN" stand in for it in old readers.
            --skipFallback_;
            continue;
        }
        switch (t.K) {
        case Kind::Word:
            Word(t);
            break;
        case Kind::Symbol:
            Symbol(t.Ch);
            break;
        case Kind::Hex:
            // A run's code page is the one in effect when its first byte arrives.
            if (bytes_.isEmpty())
                bytesCodePage_ = CurrentCodePage();
            bytes_.append(char(t.Ch));
            // A byte that completes a pending lead does not start a new one. In cp936, "\'81\'81"
            // is one pair, not a lead followed by a second lead.
            leadPending_ = !leadPending_ && IsLeadByte(bytesCodePage_, static_cast<unsigned char>(t.Ch));
            break;
        case Kind::Char:
            Literal(t.Ch);
            break;
        default:
            break;
        }
    }
    // The order matters: bytes are decoded first because decoding may add text, then a dangling
    // high surrogate becomes U+FFFD, and then the last run is flushed.
    FlushBytes();
    if (highSurrogate_) {
        highSurrogate_ = 0;
        Emit(QChar(QChar::ReplacementCharacter), false);
    }
    FlushText();
    // Names of a font table cut off by the end, or left by a nested one.
    for (FontEntry& f : fonts_)
        FinishFontName(f);
}

// Past MaxGroupDepth, only a counter grows and no state is saved, so changes made inside such
// groups stay in cur_ after they close.
void Parser::OpenGroup()
{
    if (stack_.size() >= size_t(MaxGroupDepth)) {
        ++overflowDepth_;
        return;
    }
    stack_.push_back(cur_);
}

// Restores the state saved by the matching OpenGroup. Leaving the font table finishes the name
// being filled, since its ';' may be missing. Returns false once the outermost group has closed.
bool Parser::CloseGroup()
{
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return true;
    }
    if (stack_.empty())
        return false;
    const Dest leaving = cur_.Destination;
    cur_ = stack_.back();
    stack_.pop_back();
    if (leaving == Dest::FontTable && cur_.Destination != Dest::FontTable) {
        if (fontInTable_ >= 0)
            FinishFontName(FontAt(fontInTable_));
        fontInTable_ = -1;
    }
    return !stack_.empty();
}

// Counts braces from depth 1 without acting on words, so nothing inside is shown or stored.
// ReadWord still steps over \bin data, which keeps its braces out of the count. The group's
// opening was already pushed, so its close pops it here.
void Parser::SkipGroup()
{
    int depth = 1;
    for (;;) {
        const Token t = Next();
        if (t.K == Kind::End)
            return;
        if (t.K == Kind::Open) {
            ++depth;
        } else if (t.K == Kind::Close && --depth == 0) {
            // The skipped group's own closing brace: its state goes too. At
            // the outermost group this ends the document.
            if (!CloseGroup())
                pos_ = in_.size();
            return;
        }
    }
}

// Inside the font table, the bytes belong to the entry's name, so that entry's code page applies.
// A code page of 0 falls back to the document's, so \fcharset0 under \ansicpg1251 decodes as 1251.
int Parser::CurrentCodePage() const
{
    int codePage = 0;
    if (cur_.Destination == Dest::FontTable) {
        if (const FontEntry* f = fontInTable_ >= 0 ? Font(fontInTable_) : nullptr)
            codePage = f->CodePage;
    } else if (const FontEntry* f = Font(cur_.Chars.Font)) {
        codePage = f->CodePage;
    }
    return codePage ? codePage : documentCodePage_;
}

void Parser::Word(const Token& t)
{
    const auto& words = Words();
    const auto found = words.find(std::u16string_view(t.Name.utf16(), size_t(t.Name.size())));
    if (found == words.end())
        return; // unknown words are ignored, their text is kept
    const int p = t.Param;
    CharState& c = cur_.Chars;
    ParaState& para = cur_.Para;
    switch (found->second.Operation) {
    case Op::Skip:
        SkipGroup();
        break;
    case Op::FontTable:
        cur_.Destination = Dest::FontTable;
        fontInTable_ = -1;
        break;
    case Op::ColorTable:
        cur_.Destination = Dest::ColorTable;
        red_ = green_ = blue_ = -1;
        break;
    case Op::Ansi: documentCodePage_ = CodePageAnsi; break;
    case Op::Mac: documentCodePage_ = 10000; break;
    case Op::Pc: documentCodePage_ = 437; break;
    case Op::Pca: documentCodePage_ = 850; break;
    // An unknown \ansicpg value reads as cp1252, so documentCodePage_ always holds a code page
    // that IsKnownCodePage accepts.
    case Op::AnsiCpg: documentCodePage_ = IsKnownCodePage(p) ? p : CodePageAnsi; break;
    case Op::DefaultFont: defaultFont_ = std::max(p, 0); break;
    case Op::UnicodeSkip: cur_.UnicodeSkip = std::clamp(p, 0, MaxUnicodeSkip); break;
    case Op::Unicode:
        if (t.HasParam) {
            EmitUnicode(p);
            skipFallback_ = cur_.UnicodeSkip;
        }
        break;
    case Op::Font:
        if (cur_.Destination == Dest::FontTable) {
            // A name without its ";" ends where the next entry begins.
            if (fontInTable_ >= 0)
                FinishFontName(FontAt(fontInTable_));
            // Negative numbers become 0. FontAt then creates the entry, so a font that has no name
            // or charset still exists.
            fontInTable_ = std::max(p, 0);
            FontAt(fontInTable_);
        } else {
            c.Font = std::max(p, 0);
        }
        break;
    case Op::Charset:
        if (cur_.Destination == Dest::FontTable && fontInTable_ >= 0)
            FontAt(fontInTable_).CodePage = CodePageOfCharset(p);
        break;
    case Op::FontCodePage:
        if (cur_.Destination == Dest::FontTable && fontInTable_ >= 0 && IsKnownCodePage(p))
            FontAt(fontInTable_).CodePage = p;
        break;
    case Op::Red: red_ = std::clamp(p, 0, 255); break;
    case Op::Green: green_ = std::clamp(p, 0, 255); break;
    case Op::Blue: blue_ = std::clamp(p, 0, 255); break;
    case Op::Plain: c = CharState{}; break;
    case Op::Bold: c.Bold = Toggle(t.HasParam, p); break;
    case Op::Italic: c.Italic = Toggle(t.HasParam, p); break;
    case Op::Underline: c.Underline = Toggle(t.HasParam, p); break;
    case Op::UnderlineNone: c.Underline = false; break;
    case Op::Strike: c.Strike = Toggle(t.HasParam, p); break;
    // A size of 0 or less would hide the text; it reads as the default.
    case Op::FontSize: c.HalfPoints = p <= 0 ? 24 : std::clamp(p, MinHalfPoints, MaxHalfPoints); break;
    case Op::Fore: c.Fore = std::max(p, 0); break;
    case Op::Back: c.Back = std::max(p, 0); break;
    case Op::Super: c.Vertical = VAlign::Super; break;
    case Op::Sub: c.Vertical = VAlign::Sub; break;
    case Op::NoSuperSub: c.Vertical = VAlign::Normal; break;
    // \pard resets paragraph formatting but leaves character formatting alone; \plain does the
    // reverse.
    case Op::Pard: para = ParaState{}; break;
    case Op::Par: EndParagraph(); break;
    case Op::Line: Emit(QChar(QChar::LineSeparator), false); break;
    case Op::Tab:
    // Table cells become tab-separated text, and row ends are mapped to paragraph ends through
    // Op::Par.
    case Op::Cell: Emit(QChar(u'\t'), false); break;
    case Op::Left: para.Alignment = Align::Left; break;
    case Op::Center: para.Alignment = Align::Center; break;
    case Op::Right: para.Alignment = Align::Right; break;
    case Op::Justify: para.Alignment = Align::Justify; break;
    case Op::LeftIndent: para.Left = Twips(p); break;
    case Op::RightIndent: para.Right = Twips(p); break;
    case Op::FirstIndent: para.First = Twips(p); break;
    case Op::SpaceBefore: para.Before = Twips(p, 0); break;
    case Op::SpaceAfter: para.After = Twips(p, 0); break;
    case Op::Character: Emit(QChar(found->second.Ch), false); break;
    }
}

// "\*" marks an optional destination, which is skipped whole whether or not its word is known. The
// symbols ~, - and _ give a no-break space, a soft hyphen and a non-breaking hyphen.
void Parser::Symbol(char16_t c)
{
    switch (c) {
    case u'~': Emit(QChar(0x00A0), false); break;
    case u'-': Emit(QChar(0x00AD), false); break;
    case u'_': Emit(QChar(0x2011), false); break;
    case u'{':
    case u'}':
    case u'\\': Emit(QChar(c), false); break;
    case u'\n': EndParagraph(); break;
    case u'*': SkipGroup(); break;
    default: break; // "\:", "\|" and unknown symbols
    }
}

void Parser::Literal(char16_t c)
{
    if (c == u'\t')
        Emit(QChar(c), false);
    else if (c >= 0x20)
        Emit(QChar(c), true);
}

void Parser::EmitUnicode(int value)
{
    if (value < 0 && value >= -32768)
        value += 65536; // sixteen-bit values are written signed
    if (value >= 0 && value <= 0xFFFF) {
        Emit(QChar(char16_t(value)), false);
    } else if (value > 0xFFFF && value <= 0x10FFFF) {
        Emit(QChar(QChar::highSurrogate(char32_t(value))), false);
        Emit(QChar(QChar::lowSurrogate(char32_t(value))), false);
    } else {
        Emit(QChar(QChar::ReplacementCharacter), false);
    }
}

// A held high surrogate joins the next unit only if that unit is a low surrogate. Otherwise U+FFFD
// goes out in its place and the new unit is handled on its own.
void Parser::Emit(QChar c, bool literal)
{
    // Surrogates are passed on in pairs only; a lone one shows as U+FFFD.
    if (highSurrogate_) {
        const QChar pair[2] = {QChar(highSurrogate_), c};
        highSurrogate_ = 0;
        if (c.isLowSurrogate()) {
            Put(QStringView(pair, 2), false);
            return;
        }
        const QChar replacement(QChar::ReplacementCharacter);
        Put(QStringView(&replacement, 1), false);
    }
    if (c.isHighSurrogate()) {
        highSurrogate_ = c.unicode();
        return;
    }
    if (c.isLowSurrogate())
        c = QChar(QChar::ReplacementCharacter);
    Put(QStringView(&c, 1), literal);
}

void Parser::Put(QStringView units, bool literal)
{
    // Only the first unit decides the routing; a surrogate pair is never a control character or a
    // separator.
    const char16_t u = units[0].unicode();
    switch (cur_.Destination) {
    case Dest::Body: {
        if (u == u'\r' || u == u'\n' || u == QChar::ParagraphSeparator) {
            EndParagraph();
            return;
        }
        if (u < 0x20 && u != u'\t')
            return; // other control characters are not text
        // A new run starts when the character state differs from the buffered one. The paragraph
        // state is just the latest, since it applies to the whole paragraph.
        if (!text_.isEmpty() && !(textChars_ == cur_.Chars))
            FlushText();
        if (text_.isEmpty())
            textChars_ = cur_.Chars;
        textPara_ = cur_.Para;
        if (u == 0xFDD0 || u == 0xFDD1)
            text_ += QChar(QChar::ReplacementCharacter); // the document's own frame marks
        else
            text_ += units;
        break;
    }
    case Dest::FontTable: {
        if (fontInTable_ < 0)
            return;
        FontEntry& f = FontAt(fontInTable_);
        // Once ';' has finished a name, any later text in the same entry is ignored.
        if (f.NameDone || u < 0x20)
            return;
        if (literal && u == u';')
            FinishFontName(f);
        else
            f.Name += units;
        break;
    }
    case Dest::ColorTable:
        // Each literal ';' closes one colour entry. An entry without \red, \green or \blue stays
        // invalid, which Color reports as automatic, and any missing component counts as 0.
        if (literal && u == u';') {
            ColorEntry e;
            if (red_ >= 0 || green_ >= 0 || blue_ >= 0)
                e.Color = QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0));
            colors_.push_back(e);
            red_ = green_ = blue_ = -1;
        }
        break;
    }
}

void Parser::FinishFontName(FontEntry& f)
{
    if (f.NameDone)
        return;
    // Trimming happens once, when the name ends, so " Serif " is stored as "Serif".
    f.Name = f.Name.trimmed();
    f.NameDone = true;
}

// Decoded characters go through Emit with literal false, so a decoded ';' never ends a font name
// or colour entry.
void Parser::FlushBytes()
{
    if (bytes_.isEmpty())
        return;
    QString decoded;
    decoder_.Decode(bytesCodePage_, bytes_, decoded);
    bytes_.resize(0);
    leadPending_ = false;
    for (const QChar c : std::as_const(decoded))
        Emit(c, false);
}

void Parser::FlushText()
{
    if (text_.isEmpty())
        return;
    sink_.Text(text_, textChars_, textPara_);
    text_.resize(0);
}

// Marks outside the body are ignored. A dangling high surrogate is resolved first so it stays in
// its own paragraph. Past MaxParagraphs, the mark becomes a line separator inside the current
// paragraph.
void Parser::EndParagraph()
{
    if (cur_.Destination != Dest::Body)
        return;
    if (highSurrogate_) {
        highSurrogate_ = 0;
        Emit(QChar(QChar::ReplacementCharacter), false);
    }
    if (paragraphs_ >= MaxParagraphs) {
        Emit(QChar(QChar::LineSeparator), false);
        return;
    }
    ++paragraphs_;
    FlushText();
    sink_.Paragraph(cur_.Para);
}

} // namespace rtf
