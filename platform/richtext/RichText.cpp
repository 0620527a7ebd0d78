// Reading: one rtf::Parser walk feeds either a QTextCursor (ReadRtf) or a
// string (RtfToPlainText). Both sinks open a paragraph only when something
// follows its predecessor's mark, so the "\par" that ends the last
// paragraph of nearly every RTF document adds no empty line at the end, and
// the two readings always agree on the text.
#include "platform/richtext/RichText.h"

#include "platform/richtext/RtfParser.h"

#include <QFont>
#include <QHashFunctions>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The document finds a format's index through a hash that Qt adds up from
// the hashes of its properties, and a family list hashes by its type alone.
// Formats that differ only in the family, or in two colours whose values
// add up the same, would share one bucket and make every insertion search
// it: quadratic on hostile input. Each format we make carries one more
// property, a seeded hash of the whole state, that spreads them out. It
// means nothing else and the writer ignores it.
constexpr int SpreadProperty = QTextFormat::UserProperty + 0x52;

int Spread(const rtf::CharState& c)
{
    return int(qHashMulti(QHashSeed::globalSeed(), c.Font, c.HalfPoints, c.Fore, c.Back, c.Bold, c.Italic,
                          c.Underline, c.Strike, int(c.Vertical)));
}

int Spread(const rtf::ParaState& p)
{
    return int(qHashMulti(QHashSeed::globalSeed(), int(p.Alignment), p.Left, p.Right, p.First, p.Before,
                          p.After));
}

QTextBlockFormat BlockFormat(const rtf::ParaState& p)
{
    QTextBlockFormat f;
    switch (p.Alignment) {
    case rtf::Align::Left: break;
    case rtf::Align::Center: f.setAlignment(Qt::AlignHCenter); break;
    case rtf::Align::Right: f.setAlignment(Qt::AlignRight); break;
    case rtf::Align::Justify: f.setAlignment(Qt::AlignJustify); break;
    }
    if (p.Left)
        f.setLeftMargin(p.Left / rtf::TwipsPerPixel);
    if (p.Right)
        f.setRightMargin(p.Right / rtf::TwipsPerPixel);
    if (p.First)
        f.setTextIndent(p.First / rtf::TwipsPerPixel);
    if (p.Before)
        f.setTopMargin(p.Before / rtf::TwipsPerPixel);
    if (p.After)
        f.setBottomMargin(p.After / rtf::TwipsPerPixel);
    f.setProperty(SpreadProperty, Spread(p));
    return f;
}

class DocumentSink final : public rtf::Sink {
public:
    // All of the reading is one edit block: outside of one, every insertion
    // lays out its whole paragraph again to place the cursor, which makes a
    // paragraph of many runs quadratic.
    explicit DocumentSink(QTextDocument& document)
        : cursor_(&document)
    {
        cursor_.beginEditBlock();
    }
    ~DocumentSink() override { cursor_.endEditBlock(); }
    void SetParser(const rtf::Parser* parser) { parser_ = parser; }

    void Text(QStringView text, const rtf::CharState& chars, const rtf::ParaState& para) override
    {
        Append(text, chars);
        para_ = para;
    }

    void Paragraph(const rtf::ParaState& para) override
    {
        if (pending_)
            Append({}, batchChars_);
        SetBlockFormat(para);
        pending_ = true;
        para_ = rtf::ParaState{};
    }

    void Finish()
    {
        if (!pending_)
            SetBlockFormat(para_);
        Flush();
    }

private:
    // Text and paragraph breaks are gathered while the character format
    // stays the same and inserted with one call: a block made inside
    // insertText costs less than one made by insertBlock, which shows in
    // documents of many short paragraphs. A pending break goes in before
    // the text that follows it.
    void Append(QStringView text, const rtf::CharState& chars)
    {
        if (!batch_.isEmpty() && !(chars == batchChars_))
            Flush();
        batchChars_ = chars;
        if (pending_) {
            batch_ += QChar(QChar::ParagraphSeparator);
            pending_ = false;
        }
        batch_ += text;
    }

    void Flush()
    {
        if (batch_.isEmpty())
            return;
        cursor_.insertText(batch_, Format(batchChars_));
        batch_.resize(0);
    }

    // Blocks made by a break start in the format of the block before them;
    // most paragraphs share it, and setting it again costs as much as the
    // block. The format can only change at a paragraph's end, where the
    // gathered text is put in first so that the cursor is in that block.
    void SetBlockFormat(const rtf::ParaState& para)
    {
        if (blockFormatSet_ && para == blockPara_)
            return;
        Flush();
        cursor_.setBlockFormat(BlockFormat(para));
        blockPara_ = para;
        blockFormatSet_ = true;
    }

    const QTextCharFormat& Format(const rtf::CharState& chars)
    {
        // Runs often come back to the state before a group; the last state
        // is the one worth remembering.
        if (haveFormat_ && chars == formatChars_)
            return format_;
        QTextCharFormat f;
        if (const rtf::FontEntry* font = parser_ ? parser_->Font(chars.Font) : nullptr;
            font && !font->Name.isEmpty())
            f.setFontFamilies(QStringList(font->Name));
        f.setProperty(SpreadProperty, Spread(chars));
        f.setFontPointSize(chars.HalfPoints / 2.0);
        if (chars.Bold)
            f.setFontWeight(QFont::Bold);
        if (chars.Italic)
            f.setFontItalic(true);
        if (chars.Underline)
            f.setFontUnderline(true);
        if (chars.Strike)
            f.setFontStrikeOut(true);
        if (parser_) {
            if (const QColor c = parser_->Color(chars.Fore); c.isValid())
                f.setForeground(c);
            if (const QColor c = parser_->Color(chars.Back); c.isValid())
                f.setBackground(c);
        }
        if (chars.Vertical == rtf::VAlign::Super)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (chars.Vertical == rtf::VAlign::Sub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        format_ = f;
        formatChars_ = chars;
        haveFormat_ = true;
        return format_;
    }

    QTextCursor cursor_;
    const rtf::Parser* parser_ = nullptr;
    bool pending_ = false;
    rtf::ParaState para_;
    QString batch_;
    rtf::CharState batchChars_;
    rtf::ParaState blockPara_; // the format of the current block, once set
    bool blockFormatSet_ = false;
    QTextCharFormat format_;
    rtf::CharState formatChars_;
    bool haveFormat_ = false;
};

class PlainSink final : public rtf::Sink {
public:
    void Text(QStringView text, const rtf::CharState&, const rtf::ParaState&) override
    {
        if (pending_) {
            out_ += u'\n';
            pending_ = false;
        }
        for (const QChar c : text)
            out_ += c == QChar(QChar::LineSeparator) ? QChar(u'\n') : c;
    }

    void Paragraph(const rtf::ParaState&) override
    {
        if (pending_)
            out_ += u'\n';
        pending_ = true;
    }

    QString Result() { return std::move(out_); }

private:
    QString out_;
    bool pending_ = false;
};

// Text that is not RTF, made fit for a document: line breaks of any kind
// become "\n", and what a document cannot hold as text (control
// characters, lone surrogates, frame marks) is dropped or replaced.
QString PlainInput(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    int breaks = 0;
    // Past the paragraph limit, line breaks stay within the last paragraph.
    const auto lineBreak = [&] {
        out += breaks < rtf::MaxParagraphs ? QChar(u'\n') : QChar(QChar::LineSeparator);
        ++breaks;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\r') {
            lineBreak();
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (u == u'\n' || u == QChar::ParagraphSeparator) {
            lineBreak();
        } else if (u < 0x20 && u != u'\t') {
            continue;
        } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate() || u == 0xFDD0 || u == 0xFDD1) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool IsRtfText(QStringView Text)
{
    return rtf::IsRtf(Text);
}

bool ReadRtf(QStringView Text, QTextDocument& Document)
{
    const bool undo = Document.isUndoRedoEnabled();
    Document.setUndoRedoEnabled(false);
    const bool isRtf = rtf::IsRtf(Text);
    if (isRtf) {
        Document.clear();
        DocumentSink sink(Document);
        rtf::Parser parser(sink);
        sink.SetParser(&parser);
        parser.Parse(Text);
        sink.Finish();
        // Even a nameless default font is taken, so that writing the
        // document gives back the same font table.
        if (const rtf::FontEntry* font = parser.Font(-1)) {
            QFont f = Document.defaultFont();
            f.setFamilies(QStringList(font->Name));
            Document.setDefaultFont(f);
        }
    } else {
        Document.setPlainText(PlainInput(Text));
    }
    Document.setUndoRedoEnabled(undo);
    return isRtf;
}

QString RtfToPlainText(QStringView Text)
{
    if (!rtf::IsRtf(Text))
        return PlainInput(Text).replace(QChar(QChar::LineSeparator), QChar(u'\n'));
    PlainSink sink;
    rtf::Parser parser(sink);
    parser.Parse(Text);
    return sink.Result();
}
