// Text layout for DrawText: prefix processing, paragraph splitting, word
// wrapping, placement and ellipsis, then one DrawTextRun per line (per tab
// piece when tabs are expanded). Measuring sums word widths (kerning is off
// in our fonts, so sums equal whole-line widths) to stay linear in the
// length of the text.
#include "platform/graphics/DrawText.h"

#include "platform/graphics/TCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

const QString ellipsis = QStringLiteral("...");

// The text to show with, per character, whether it is an accelerator.
struct Shown {
    QString text;
    std::vector<bool> underline;
};

Shown processPrefixes(const QString& text, bool process)
{
    Shown out;
    out.text.reserve(text.size());
    out.underline.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (process && c == u'&') {
            if (i + 1 >= text.size())
                break; // a lone trailing "&" marks nothing and shows nothing
            const QChar next = text[i + 1];
            ++i;
            out.text += next;
            out.underline.push_back(next != u'&' && !next.isSpace());
            continue;
        }
        out.text += c;
        out.underline.push_back(false);
    }
    return out;
}

// One laid-out line: a range of the shown text.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    int width = 0;
};

class Layout {
public:
    Layout(TCanvas& canvas, const Shown& shown, unsigned flags, int available, int tabLength)
        : canvas_(canvas), fm_(canvas.FontMetrics()), shown_(shown), flags_(flags), available_(available)
    {
        const int avg = std::max(1, fm_.averageCharWidth());
        tabWidth_ = avg * (tabLength > 0 ? tabLength : 8);
    }

    std::vector<Line> Run()
    {
        const QString& t = shown_.text;
        if (flags_ & DT_SINGLELINE) {
            AddParagraph(0, t.size());
            return std::move(lines_);
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] != u'\r' && t[i] != u'\n')
                continue;
            AddParagraph(start, i);
            if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        AddParagraph(start, t.size());
        return std::move(lines_);
    }

    bool ExpandsTabs() const { return (flags_ & DT_EXPANDTABS) != 0; }

    // Width of shown text [from, to) starting at offset x of its line.
    int Measure(qsizetype from, qsizetype to, int x = 0) const
    {
        const QString& t = shown_.text;
        int pos = x;
        qsizetype pieceStart = from;
        for (qsizetype i = from; i <= to; ++i) {
            if (i < to && !(IsTab(t[i])) && !IsLineBreak(t[i]))
                continue;
            if (i > pieceStart)
                pos += Advance(t.mid(pieceStart, i - pieceStart));
            if (i < to && IsTab(t[i]))
                pos = NextTabStop(pos);
            pieceStart = i + 1;
        }
        return pos - x;
    }

    // Width of a piece without tabs; words repeat a lot in real text and
    // from one paint to the next, and the canvas remembers their widths.
    int Advance(const QString& piece) const { return canvas_.TextWidth(piece); }

    int NextTabStop(int x) const { return (x / tabWidth_ + 1) * tabWidth_; }
    bool IsTab(QChar c) const { return c == u'\t' && ExpandsTabs(); }
    // Single-line text keeps CR and LF in its range but shows nothing for them.
    static bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

private:
    bool IsBreakSpace(QChar c) const { return c == u' ' || c == u'\t'; }

    void Emit(qsizetype start, qsizetype end)
    {
        // Trailing blanks of a wrapped line take no room.
        qsizetype e = end;
        if (flags_ & DT_WORDBREAK)
            while (e > start && IsBreakSpace(shown_.text[e - 1]))
                --e;
        lines_.push_back(Line{start, e, Measure(start, e)});
    }

    void AddParagraph(qsizetype start, qsizetype end)
    {
        if (!(flags_ & DT_WORDBREAK) || (flags_ & DT_SINGLELINE)) {
            lines_.push_back(Line{start, end, Measure(start, end)});
            return;
        }
        const QString& t = shown_.text;
        qsizetype lineStart = start;
        int x = 0;
        qsizetype i = start;
        if (start == end) {
            lines_.push_back(Line{start, end, 0});
            return;
        }
        qsizetype wordEnd = start;
        qsizetype blankEnd = start;
        while (i < end) {
            // A word and the blanks after it; a word being broken up keeps
            // its end, so long words are scanned once.
            if (i >= wordEnd) {
                wordEnd = i;
                while (wordEnd < end && !IsBreakSpace(t[wordEnd]))
                    ++wordEnd;
                blankEnd = wordEnd;
                while (blankEnd < end && IsBreakSpace(t[blankEnd]))
                    ++blankEnd;
            }
            const bool lineEmpty = i == lineStart;
            // Every character is at least a pixel wide: a word with more
            // characters than the line has pixels cannot fit, and is not
            // measured again and again while it is being broken up.
            const bool tooLong = wordEnd - i > std::max(0, available_ - x) + 1;
            if (tooLong && !lineEmpty) {
                Emit(lineStart, i);
                lineStart = i;
                x = 0;
                continue;
            }
            if (tooLong && (flags_ & DT_EDITCONTROL)) {
                const qsizetype cut = FittingPrefix(i, wordEnd);
                Emit(lineStart, cut);
                lineStart = cut;
                i = cut;
                continue;
            }
            const int wordWidth = Measure(i, wordEnd, x);
            if (!lineEmpty && x + wordWidth > available_) {
                Emit(lineStart, i);
                lineStart = i;
                x = 0;
                continue;
            }
            if (lineEmpty && wordWidth > available_ && (flags_ & DT_EDITCONTROL) && wordEnd - i > 1) {
                const qsizetype cut = FittingPrefix(i, wordEnd);
                Emit(lineStart, cut);
                lineStart = cut;
                i = cut;
                x = 0;
                continue;
            }
            x += wordWidth + Measure(wordEnd, blankEnd, x + wordWidth);
            i = blankEnd;
        }
        Emit(lineStart, end);
    }

    // End of the longest prefix of [from, to) that fits the width, at least
    // one character so that every line makes progress. Character advances
    // are summed (cheap, cached by Qt) and the guess is checked against the
    // measured string, which can differ where glyphs combine.
    qsizetype FittingPrefix(qsizetype from, qsizetype to) const
    {
        const QString& t = shown_.text;
        qsizetype cut = from;
        int width = 0;
        while (cut < to) {
            width += fm_.horizontalAdvance(t[cut]);
            if (width > available_)
                break;
            ++cut;
        }
        while (cut > from + 1 && Measure(from, cut) > available_)
            --cut;
        return std::max(cut, from + 1);
    }

    TCanvas& canvas_;
    const QFontMetrics& fm_;
    const Shown& shown_;
    unsigned flags_;
    int available_;
    int tabWidth_ = 64;
    std::vector<Line> lines_;
};

// What one line will draw: its text, its accelerators and its width.
struct Drawn {
    QString text;
    std::vector<int> underlined;
    int width = 0;
};

Drawn lineContent(const Shown& shown, const Line& line)
{
    Drawn d;
    for (qsizetype i = line.start; i < line.end; ++i) {
        const QChar c = shown.text[i];
        if (Layout::IsLineBreak(c))
            continue;
        if (shown.underline[static_cast<size_t>(i)])
            d.underlined.push_back(static_cast<int>(d.text.size()));
        d.text += c;
    }
    d.width = line.width;
    return d;
}

// Cuts the line so that it and "..." fit into available pixels.
void addEllipsis(Drawn& d, const QFontMetrics& fm, int available, bool always)
{
    if (!always && d.width <= available)
        return;
    const int dots = fm.horizontalAdvance(ellipsis);
    qsizetype lo = 0;
    qsizetype hi = std::min<qsizetype>(d.text.size(), std::max(0, available) + 1);
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (fm.horizontalAdvance(d.text.left(mid)) + dots <= available)
            lo = mid;
        else
            hi = mid - 1;
    }
    d.text = d.text.left(lo) + ellipsis;
    std::erase_if(d.underlined, [lo](int i) { return i >= lo; });
    d.width = fm.horizontalAdvance(d.text);
}

// Keeps what can show of a very long line inside [visibleLeft,
// visibleRight), so that painting does not shape megabytes of text.
void trimToVisible(Drawn& d, int& x, const QFontMetrics& fm, int visibleLeft, int visibleRight)
{
    const qsizetype limit = std::max(256, 2 * (visibleRight - visibleLeft) + 16);
    if (d.text.size() <= limit)
        return;
    // Every character is at least a pixel wide, so the characters before
    // the visible area number at least its distance from x.
    const qsizetype skip = std::clamp<qsizetype>(visibleLeft - x - 1, 0, d.text.size());
    if (skip > 0) {
        x += fm.horizontalAdvance(d.text.left(skip));
        d.text.remove(0, skip);
        for (int& i : d.underlined)
            i -= static_cast<int>(skip);
        std::erase_if(d.underlined, [](int i) { return i < 0; });
    }
    if (d.text.size() > limit) {
        d.text.truncate(limit);
        std::erase_if(d.underlined, [limit](int i) { return i >= limit; });
    }
}

void drawLine(TCanvas& canvas, const Layout& layout, const Drawn& d, int x, int y, const TRect* clip)
{
    if (!layout.ExpandsTabs() || !d.text.contains(u'\t')) {
        canvas.DrawTextRun(x, y, d.text, clip, d.underlined);
        return;
    }
    // Tab pieces are drawn one by one at their stops; in opaque mode the
    // whole line cell is filled first so the tab gaps get the background.
    const QFontMetrics& fm = canvas.FontMetrics();
    QPainter* p = canvas.Painter();
    if (p && canvas.BkMode() == bkOpaque && canvas.BkColor() != clNone) {
        p->save();
        if (clip)
            p->setClipRect(clip->ToQRect(), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p->fillRect(QRect(x, y, d.width, fm.ascent() + fm.descent()), ToQColor(canvas.BkColor()));
        p->restore();
    }
    int pos = 0;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i <= d.text.size(); ++i) {
        if (i < d.text.size() && d.text[i] != u'\t')
            continue;
        if (i > pieceStart) {
            std::vector<int> marks;
            for (int u : d.underlined)
                if (u >= pieceStart && u < i)
                    marks.push_back(static_cast<int>(u - pieceStart));
            const QString piece = d.text.mid(pieceStart, i - pieceStart);
            canvas.DrawTextRun(x + pos, y, piece, clip, marks);
            pos += fm.horizontalAdvance(piece);
        }
        if (i < d.text.size())
            pos = layout.NextTabStop(pos);
        pieceStart = i + 1;
    }
}

// The text of one call, laid out for its rectangle: measures for
// DT_CALCRECT or draws line by line.
class TextBlock {
public:
    TextBlock(TCanvas& canvas, const QString& text, const TRect& rect, unsigned flags, const TDrawTextParams* params)
        : canvas_(canvas), flags_(flags),
          leftMargin_(params ? std::max(0, params->iLeftMargin) : 0),
          rightMargin_(params ? std::max(0, params->iRightMargin) : 0),
          left_(rect.Left + leftMargin_), right_(rect.Right - rightMargin_),
          shown_(processPrefixes(text, !(flags & DT_NOPREFIX))),
          layout_(canvas, ShowTabs(), flags, right_ - left_, params ? params->iTabLength : 0),
          lines_(layout_.Run()), fm_(canvas.FontMetrics())
    {
        lineHeight_ = fm_.ascent() + fm_.descent() + ((flags & DT_EXTERNALLEADING) ? std::max(0, fm_.leading()) : 0);
    }

    int Height() const { return lineHeight_ * static_cast<int>(lines_.size()); }

    // Extends Rect to the text: Right to the widest line, Bottom to the last.
    void CalcRect(TRect& Rect) const
    {
        int widest = 0;
        for (const Line& line : lines_) {
            Drawn d = lineContent(shown_, line);
            if (flags_ & DT_END_ELLIPSIS)
                addEllipsis(d, fm_, Available(), false);
            widest = std::max(widest, d.width);
        }
        Rect.Right = Rect.Left + leftMargin_ + widest + rightMargin_;
        Rect.Bottom = Rect.Top + Height();
    }

    // Draws the lines that can show and returns DrawText's result.
    int Draw(const TRect& Rect)
    {
        const bool single = (flags_ & DT_SINGLELINE) != 0;
        int top = Rect.Top;
        if (single && (flags_ & DT_VCENTER))
            top = Rect.Top + (Rect.Height() - lineHeight_) / 2;
        else if (single && (flags_ & DT_BOTTOM))
            top = Rect.Bottom - lineHeight_;
        const int result =
            (single && (flags_ & (DT_VCENTER | DT_BOTTOM))) ? std::max(0, top - Rect.Top + lineHeight_) : Height();

        const bool clipped = !(flags_ & DT_NOCLIP);
        const TRect visible = clipped ? Rect.Intersected(canvas_.ClipRect()) : canvas_.ClipRect();
        if (visible.IsEmpty())
            return result;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const int y = top + static_cast<int>(i) * lineHeight_;
            if (y >= visible.Bottom || !Shows(i, y, Rect))
                break;
            if (y + lineHeight_ > visible.Top)
                DrawLineAt(i, y, LastShown(i, y, Rect), visible, clipped ? &Rect : nullptr);
        }
        return result;
    }

private:
    const Shown& ShowTabs()
    {
        // Without tab expansion a tab is shown, and measured, as a blank.
        if (!(flags_ & DT_EXPANDTABS))
            shown_.text.replace(u'\t', u' ');
        return shown_;
    }

    int Available() const { return right_ - left_; }

    // An edit control shows whole lines only (the first one always).
    bool Shows(size_t i, int y, const TRect& Rect) const
    {
        return !(flags_ & DT_EDITCONTROL) || i == 0 || y + lineHeight_ <= Rect.Bottom;
    }

    // True for the last line an edit control shows while more text follows.
    bool LastShown(size_t i, int y, const TRect& Rect) const
    {
        return (flags_ & DT_EDITCONTROL) && i + 1 < lines_.size() && !Shows(i + 1, y + lineHeight_, Rect);
    }

    void DrawLineAt(size_t i, int y, bool lastShown, const TRect& visible, const TRect* clip)
    {
        Drawn d = lineContent(shown_, lines_[i]);
        if ((flags_ & DT_NOPREFIX) || (flags_ & DT_HIDEPREFIX))
            d.underlined.clear();
        if (flags_ & DT_END_ELLIPSIS)
            addEllipsis(d, fm_, Available(), lastShown);
        int x = left_;
        if (flags_ & DT_CENTER)
            x = left_ + (Available() - d.width) / 2;
        else if (flags_ & DT_RIGHT)
            x = right_ - d.width;
        trimToVisible(d, x, fm_, visible.Left, visible.Right);
        drawLine(canvas_, layout_, d, x, y, clip);
    }

    TCanvas& canvas_;
    unsigned flags_;
    int leftMargin_, rightMargin_;
    int left_, right_;
    Shown shown_;
    Layout layout_;
    std::vector<Line> lines_;
    const QFontMetrics& fm_;
    int lineHeight_ = 0;
};

} // namespace

int DrawText(TCanvas& Canvas, const QString& Text, TRect& Rect, unsigned Flags)
{
    return DrawTextEx(Canvas, Text, Rect, Flags, nullptr);
}

int DrawTextEx(TCanvas& Canvas, const QString& Text, TRect& Rect, unsigned Flags, TDrawTextParams* Params)
{
    if (Params)
        Params->uiLengthDrawn = static_cast<unsigned>(Text.size());
    if (Text.isEmpty()) {
        if (Flags & DT_CALCRECT) {
            Rect.Right = Rect.Left;
            Rect.Bottom = Rect.Top;
        }
        return 0;
    }
    TextBlock block(Canvas, Text, Rect, Flags, Params);
    if (Flags & DT_CALCRECT) {
        block.CalcRect(Rect);
        return block.Height();
    }
    return block.Draw(Rect);
}
