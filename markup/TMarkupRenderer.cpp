/*
 * Lays out and draws a token stream of the library's mini-HTML inside a rectangle, one line at a
 * time, and can also only measure it or find the anchor under a point. Run drives the line loop:
 * MeasureLine walks a line in the Measure pass, which applies tags to the shared state_, records
 * each run's width and decides where the line ends. Unless only measuring, RenderLine then walks
 * the same tokens again from the state saved at the line start, to draw them or to hit-test them.
 * Walk sends text tokens to TextRun and tags to ApplyTag; state_ carries font, brush, alignment,
 * list and anchor state from line to line, while TWalk holds the per-line pen position. Run saves
 * the canvas font, brush and pen and puts them back before returning width, height, plain text and
 * any hit anchor.
 */
#include "markup/TMarkupRenderer.h"

#include "markup/MarkupColors.h"
#include "markup/MarkupImageFiles.h"
#include "markup/MarkupStrings.h"
#include "markup/ShellIcon.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Pixels of indent per list level, and also the width of the box the bullet is drawn in; level 2
// indents 24 pixels.
constexpr int ListIndent = 12;
// The shadow copy of a run is drawn this many pixels right and down, in ShadowColor, before the
// run itself.
constexpr int ShadowOffset = 1;
constexpr TColor ShadowColor = clGray;
// Bounds that keep hostile attribute values from turning into giant fonts,
// giant pictures or arithmetic overflow; no sane markup comes near them.
constexpr int MaxFontSize = 256;
// 1048576 pixels: the upper bound of an INDENT X value and of a list indent.
constexpr qint64 MaxIndent = 1 << 20;
constexpr int MaxImageSide = 1 << 14;

// Layout sums are kept in 64 bits and saturated only where they go into int rectangles; 3000000000
// becomes INT_MAX.
int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// The colour of a BODY attribute: the value keeps its case here.
TColor bodyColor(const QString& value)
{
    // The "cl" test is case-sensitive, so "clRed" is looked up by name while "CLRED" (no "#")
    // gives clNone.
    if (value.contains(QLatin1String("cl")))
        return ColorByName(value.toLower());
    if (value.contains(QLatin1Char('#')))
        return HexToColor(value);
    return clNone;
}

// FONT attributes are read from the upper-cased tag.
TColor fontColor(const QString& upperValue)
{
    // The value is already upper-case, so any value starting with "C" goes to the name lookup,
    // lower-cased first.
    if (upperValue.startsWith(QLatin1Char('C')))
        return ColorByName(upperValue.toLower());
    if (upperValue.contains(QLatin1Char('#')))
        return HexToColor(upperValue);
    return clNone;
}

// "#" is tested first, so a value holding both "#" and "cl" is read as hex; the "CL" test ignores
// case.
TColor paragraphColor(const QString& value)
{
    if (value.contains(QLatin1Char('#')))
        return HexToColor(value);
    if (value.contains(QLatin1String("CL"), Qt::CaseInsensitive))
        return ColorByName(value.toLower());
    return clNone;
}

// Case-insensitive prefix test for the SRC and BACKGROUND schemes.
bool startsWithCI(const QString& s, const char* prefix)
{
    return s.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

} // namespace

// Only keeps its arguments; nothing is measured or drawn until Run.
TMarkupRenderer::TMarkupRenderer(TCanvas& Canvas, const TMarkupText& Text, const TRect& Rect,
                                 const TMarkupOptions& Options)
    : canvas_(Canvas), text_(Text), rect_(Rect), options_(Options)
{
}

TMarkupRenderer::~TMarkupRenderer() = default;

// ---------------------------------------------------------------------------
// Canvas state

void TMarkupRenderer::SelectFont()
{
    // The canvas font is reassigned only after a tag marked the state font as changed, so
    // consecutive runs in one font do not copy it again.
    if (!fontDirty_)
        return;
    canvas_.Font().Assign(state_.Font);
    fontDirty_ = false;
}

// clNone switches the brush to clear so fills and text backgrounds leave the canvas as it is; any
// other colour only sets the colour.
void TMarkupRenderer::SelectBrush(TColor Color)
{
    if (Color == clNone)
        canvas_.Brush().SetStyle(bsClear);
    else
        canvas_.Brush().SetColor(Color);
}

// Selects a pending font first, so the metrics always belong to the current state font.
const QFontMetrics& TMarkupRenderer::Metrics()
{
    SelectFont();
    return canvas_.FontMetrics();
}

// Ascent plus descent plus a positive leading; with 12, 3 and 2 a run is 17 pixels high. A
// negative leading is ignored.
int TMarkupRenderer::RunHeight()
{
    const QFontMetrics& fm = Metrics();
    return fm.ascent() + fm.descent() + std::max(0, fm.leading());
}

// A tab's width depends on its position, so runs with tabs are measured through DrawText in
// calculate mode with tab expansion; other runs use the plain text width.
qint64 TMarkupRenderer::RunWidth(const QString& Run)
{
    if (Run.contains(QLatin1Char('\t'))) {
        SelectFont();
        TRect r(0, 0, 0, 0);
        DrawText(canvas_, Run, r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        return r.Width();
    }
    SelectFont();
    return canvas_.TextWidth(Run);
}

// Within a text token the offset moves by Length; a tag token, or reaching the token's end, moves
// to the next token at offset 0. Advance(c, 0) steps over a tag and Advance(c, INT_MAX / 2) drops
// the rest of any token.
void TMarkupRenderer::Advance(TMarkupCursor& Cur, int Length) const
{
    const TMarkupToken& token = text_.Tokens()[size_t(Cur.Token)];
    Cur.Offset += Length;
    if (!token.IsText() || Cur.Offset >= token.Text.size()) {
        ++Cur.Token;
        Cur.Offset = 0;
    }
}

// ---------------------------------------------------------------------------
// The line loop

TMarkupResult TMarkupRenderer::Run()
{
    // Tags change the canvas font, brush and pen while drawing; these copies are put back at the
    // end.
    const TFont savedFont(canvas_.Font());
    const TBrush savedBrush(canvas_.Brush());
    const TPen savedPen(canvas_.Pen());

    // Blinking text in its off phase takes the background brush colour, so it disappears into the
    // background.
    blinkOffColor_ = savedBrush.Color();
    baseFont_ = savedFont;
    state_ = TState();
    state_.Font = savedFont;
    fontDirty_ = true;
    result_ = TMarkupResult();
    lines_.clear();
    SelectBrush(clNone);
    canvas_.SetBkMode(bkTransparent);

    // The text starts one pixel in from the left edge; MeasureLine uses the same inset, so
    // measured and drawn widths agree.
    TRect work = rect_;
    work.Left += 1;
    qint64 y = work.Top;
    qint64 height = 0;
    // One past the last token: the loop ends when the cursor reaches it.
    const TMarkupCursor end{int(text_.Tokens().size()), 0};
    TMarkupCursor cursor;
    while (cursor < end) {
        // The state at the line start is kept for the second pass; a line
        // that cannot hold the anchor test point gets none.
        const bool mayRender = !options_.MeasureOnly && (!options_.CheckAnchor || options_.Y > y);
        std::optional<TState> lineStart;
        if (mayRender)
            lineStart = state_;
        // The measuring walk leaves state_ as it is at the line's end, which is the next line's
        // start state.
        TMarkupLine line = MeasureLine(cursor);
        if (line.End == cursor) {
            // Nothing fitted and nothing ended the line: skip one token so
            // that the loop always moves on.
            Advance(cursor, INT_MAX / 2);
            continue;
        }
        const qint64 free = qint64(work.Right) - work.Left - line.Width;
        TRect L;
        // Right puts the line's left at Right minus Width; Center adds half the free room. With
        // work.Left 1, work.Right 201 and width 80: free is 120, Center gives Left 61, Right gives
        // Left 121.
        switch (line.Align) {
        case TMarkupAlign::Left: L.Left = work.Left; break;
        case TMarkupAlign::Right: L.Left = clampToInt(work.Right - line.Width); break;
        case TMarkupAlign::Center: L.Left = clampToInt(work.Left + (free >> 1)); break;
        }
        L.Right = work.Right;
        L.Top = clampToInt(y);
        L.Bottom = clampToInt(y + line.FullHeight());
        // An anchor test can only succeed on the line that holds the point,
        // so the other lines need no second pass.
        const bool secondPass = mayRender && (!options_.CheckAnchor || options_.Y < L.Bottom);
        if (secondPass) {
            // The line is walked again from its start state so that its tags apply as they did
            // while measuring; the end state is then put back for the next line.
            TState lineEnd = std::move(state_);
            state_ = std::move(*lineStart);
            fontDirty_ = true;
            RenderLine(line, L, options_.CheckAnchor ? TPass::HitTest : TPass::Draw);
            state_ = std::move(lineEnd);
            fontDirty_ = true;
        }
        y += line.FullHeight();
        height += line.FullHeight();
        result_.Width = std::max(result_.Width, clampToInt(line.Width));
        lines_.push_back(line);
        // A line cut with an ellipsis ends the whole text.
        cursor = line.EndsText ? end : line.End;
        // y already points below this line; drawing stops once a line of this height would pass
        // the bottom. Measuring alone goes on to the end to get the full height.
        if (!options_.MeasureOnly && work.Bottom < y + line.Height)
            break;
    }
    // Empty text still reports one line of the base font's height, and a width of 0.
    if (lines_.empty()) {
        state_.Font = baseFont_;
        fontDirty_ = true;
        const QFontMetrics& fm = Metrics();
        height = fm.ascent() + fm.descent();
    }
    // The height sums the full line heights, saturated to int.
    result_.Height = clampToInt(height);

    canvas_.Font().Assign(savedFont);
    canvas_.Brush().Assign(savedBrush);
    canvas_.Pen().Assign(savedPen);
    return result_;
}

// The line starts with the height of the current font so that an empty line between breaks keeps a
// height; a paragraph colour carried over from the last line colours it too.
TMarkupLine TMarkupRenderer::MeasureLine(TMarkupCursor From)
{
    TMarkupLine line;
    line.Begin = From;
    {
        const QFontMetrics& fm = Metrics();
        line.TextHeight = fm.ascent() + fm.descent();
    }
    line.Height = line.TextHeight;
    line.Background = state_.ParaBackground ? state_.ParaColor : clNone;

    // Run widths are recorded in walking order; the hit-test pass of this same line reads them
    // back through nextRunWidth_.
    runWidths_.clear();
    TWalk w;
    w.Pass = TPass::Measure;
    w.L = rect_;
    w.L.Left += 1;
    // The usable width is one pixel less than the rectangle, for the left inset.
    w.LineWidth = qint64(w.L.Right) - w.L.Left;
    w.Cur = From;
    w.Line = &line;
    // The walk may go to the last token, but a run that does not fit, a break or a second bullet
    // ends it earlier.
    Walk(w, TMarkupCursor{int(text_.Tokens().size()), 0});

    line.End = w.Cur;
    // The width of a trailing space is left out so that alignment ignores it: a pen at 90 after a
    // run ending in a 4-pixel space gives width 86.
    line.Width = std::max<qint64>(0, w.X - w.Trailing);
    // The alignment in effect when the line ends is used for the whole line.
    line.Align = state_.Align;
    return line;
}

void TMarkupRenderer::RenderLine(TMarkupLine& Line, const TRect& L, TPass Pass)
{
    TWalk w;
    w.Pass = Pass;
    w.L = L;
    // The subscript drop is taken off the bottom here; BaselineBottom adds it back for subscript
    // runs.
    w.L.Bottom -= Line.SubDrop;
    w.LineWidth = qint64(L.Right) - L.Left;
    w.Cur = Line.Begin;
    w.Line = &Line;
    // Restarts the reading of the widths recorded by MeasureLine for this line.
    nextRunWidth_ = 0;

    if (Pass == TPass::Draw && Line.Background != clNone) {
        // One band over the whole line height, so that consecutive lines
        // of a coloured paragraph leave no gaps between them.
        SelectBrush(Line.Background);
        // The band spans the whole rectangle width, not only the aligned line.
        canvas_.FillRect(TRect(rect_.Left, L.Top, rect_.Right, L.Bottom));
    }
    // The brush of the line's start state, which tags on the line may then change.
    SelectBrush(state_.Brush);
    Walk(w, Line.End);

    if (Pass == TPass::HitTest && w.Hit) {
        // The text band: the height of the line's normal text, above the
        // room taken by subscripts and below the room taken by superscripts.
        const qint64 bottom = qint64(L.Bottom) - Line.SubDrop - Line.ImageOffset;
        // The anchor counts as hit only when Y also lies strictly inside the text band of the
        // line.
        if (options_.Y > bottom - Line.TextHeight && options_.Y < bottom)
            result_.Hit = true;
    }
}

// Stops at Stop or at the last token. A run that does not fit ends the line with the cursor left
// on it; EndLineBefore leaves the cursor on its tag, so the next line begins with that tag, and
// EndLineAfter steps past it first.
void TMarkupRenderer::Walk(TWalk& W, TMarkupCursor Stop)
{
    const auto& tokens = text_.Tokens();
    while (W.Cur < Stop && W.Cur.Token < int(tokens.size())) {
        const TMarkupToken& token = tokens[size_t(W.Cur.Token)];
        if (token.IsText()) {
            if (!TextRun(W, token.Text, Stop))
                return;
            continue;
        }
        const TFlow flow = ApplyTag(W, token);
        if (flow == TFlow::EndLineBefore)
            return;
        Advance(W.Cur, 0);
        if (flow == TFlow::EndLineAfter)
            return;
    }
}

// ---------------------------------------------------------------------------
// Text runs

bool TMarkupRenderer::TextRun(TWalk& W, const QString& Text, TMarkupCursor Stop)
{
    // With word wrap a run reaches up to and including the next space: "ab cd" gives "ab " and
    // then "cd". Without it the run is the rest of the token.
    const int begin = W.Cur.Offset;
    int end = int(Text.size());
    if (options_.WordWrap) {
        const qsizetype space = Text.indexOf(QLatin1Char(' '), begin);
        if (space >= 0)
            end = int(space) + 1;
    }
    // When Stop lies inside this token the run ends there, so the second pass ends exactly where
    // measuring ended.
    if (Stop.Token == W.Cur.Token)
        end = std::min(end, Stop.Offset);
    const QString run = Text.mid(begin, end - begin);
    const bool measuring = W.Pass == TPass::Measure;

    // Tags inside hidden text are still applied, since only text runs pass through here.
    if (state_.Hidden) {
        // Hidden text takes no width and is not drawn, but its height
        // counts for the line, as that of any other run; it stays part of
        // the plain text, which is what hints show.
        if (measuring && !run.isEmpty()) {
            const int h = RunHeight();
            TMarkupLine& line = *W.Line;
            if (state_.Sub)
                line.SubDrop = std::max(line.SubDrop, h / 4);
            if (state_.Sup)
                line.SupRise = std::max(line.SupRise, h / 4);
            line.Height = std::max(line.Height, h);
            result_.PlainText += run;
        }
        Advance(W.Cur, int(run.size()));
        return true;
    }

    const qint64 before = W.X;
    // Hit testing reads the recorded widths instead of measuring the text again.
    if (W.Pass == TPass::HitTest && nextRunWidth_ < runWidths_.size()) {
        // The measuring pass of this line has just measured the same runs;
        // the anchor test only needs their widths, so that testing a point
        // costs little more than measuring the text.
        const qint64 w = runWidths_[nextRunWidth_++];
        TestRun(W, before, w);
        W.X += w;
        Advance(W.Cur, int(run.size()));
        return true;
    }
    const int h = RunHeight();
    qint64 w = RunWidth(run);

    if (measuring) {
        W.X += w;
        // A word wider than the whole line still goes on a line of its own;
        // without word wrap the line ends at the first run that overflows.
        const bool fits = W.X < W.LineWidth
                          || (options_.WordWrap && w >= W.LineWidth && !W.Placed);
        // The pen is moved back and the cursor left on the run, so the run starts the next line.
        if (!fits && options_.WordWrap) {
            W.X = before;
            return false;
        }
        TMarkupLine& line = *W.Line;
        // Without word wrap the overflowing run keeps only the room left; EndsText makes Run stop
        // the whole text after this line.
        if (!fits) {
            // Cut with an ellipsis at the right edge; the rest is dropped.
            w = std::clamp<qint64>(W.LineWidth - before, 0, w);
            W.X = before + w;
            line.EndsText = true;
        }
        if (state_.Sub)
            line.SubDrop = std::max(line.SubDrop, h / 4);
        if (state_.Sup)
            line.SupRise = std::max(line.SupRise, h / 4);
        line.Height = std::max(line.Height, h);
        result_.PlainText += run;
        runWidths_.push_back(w);
        W.Placed = true;
        // A trailing space's width is remembered so that MeasureLine can leave it out of the line
        // width.
        W.Trailing = run.endsWith(QLatin1Char(' ')) ? Metrics().horizontalAdvance(QLatin1Char(' ')) : 0;
        Advance(W.Cur, int(run.size()));
        // False here ends the line after the cut run.
        return fits;
    }

    // Only the run that the measuring pass cut is cut here: the line may be
    // narrower than this run by a trailing space that its alignment leaves
    // out, and such a run fits.
    TMarkupCursor next = W.Cur;
    Advance(next, int(run.size()));
    // Only the last run of a line that measuring cut gets the ellipsis, and only without word
    // wrap.
    const bool cut = !options_.WordWrap && W.Line->EndsText && next == W.Line->End;
    if (cut)
        w = std::clamp<qint64>(W.LineWidth - before, 0, w);
    if (W.Pass == TPass::HitTest) {
        TestRun(W, before, w);
    } else {
        DrawRun(W, run, h, w, cut);
    }
    W.X += w;
    Advance(W.Cur, int(run.size()));
    return true;
}

// The point is made relative to the line's left edge; both ends of the run count. Hit is set for
// any point over anchor text, but the target is taken only when Y lies inside the line, subscript
// drop included.
void TMarkupRenderer::TestRun(TWalk& W, qint64 Before, qint64 Width)
{
    const qint64 px = qint64(options_.X) - W.L.Left;
    if (state_.InAnchor && px >= Before && px <= Before + Width) {
        W.Hit = true;
        if (options_.Y > W.L.Top && options_.Y < W.L.Bottom + W.Line->SubDrop)
            result_.Anchor = state_.AnchorTarget;
    }
}

// With W.L.Bottom 40, a subscript drop of 3 and no image offset, a subscript run ends at 43, a
// superscript run with a rise of 3 at 37, and plain text at 40.
int TMarkupRenderer::BaselineBottom(const TWalk& W) const
{
    // W.L.Bottom already has the subscript drop taken off.
    int bottom = W.L.Bottom - W.Line->ImageOffset;
    if (state_.Sub)
        bottom += W.Line->SubDrop;
    if (state_.Sup)
        bottom -= W.Line->SupRise;
    return bottom;
}

void TMarkupRenderer::DrawRun(TWalk& W, const QString& Run, int RunHeight, qint64 RunWidth, bool Cut)
{
    SelectFont();
    const int bottom = BaselineBottom(W);
    const int left = clampToInt(W.L.Left + W.X);
    const TColor color = state_.Font.Color();
    const bool rotated = state_.Font.Orientation() != 0;
    unsigned flags = DT_SINGLELINE | DT_BOTTOM | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
    if (Cut)
        flags |= DT_END_ELLIPSIS;
    // Most runs are not cut and hold no tab: they go straight to the
    // canvas. The text layout is needed only to expand tabs or to cut a run
    // with an ellipsis at the right edge.
    const bool plain = rotated || (!Cut && !Run.contains(QLatin1Char('\t')));
    auto draw = [&](int dx, int dy) {
        if (plain) {
            canvas_.DrawTextRun(left + dx, bottom - RunHeight + dy, Run);
            return;
        }
        // A cut run ends at the line's right edge so the ellipsis lands there; any other run
        // reaches at least to its own measured end.
        const int right = Cut ? W.L.Right : std::max(W.L.Right, clampToInt(left + RunWidth));
        // The top is raised to the run's height when the run is taller than the line box, so it is
        // not clipped.
        TRect r(left + dx, std::min(W.L.Top, bottom - RunHeight) + dy, right + dx, bottom + dy);
        DrawText(canvas_, Run, r, flags);
    };
    // The shadow is drawn first so the text covers it; the font colour is then set back.
    if (state_.Shadow) {
        canvas_.Font().SetColor(ShadowColor);
        draw(ShadowOffset, ShadowOffset);
        canvas_.Font().SetColor(color);
    }
    draw(0, 0);
}

// ---------------------------------------------------------------------------
// Tags

TMarkupRenderer::TFlow TMarkupRenderer::ApplyTag(TWalk& W, const TMarkupToken& Tag)
{
    // Every closing tag goes to ApplyCloseTag; any other tag, known or not, goes to ApplyOpenTag.
    switch (Tag.Tag) {
    case TMarkupTag::CloseAnchor:
    case TMarkupTag::CloseBold:
    case TMarkupTag::CloseColor:
    case TMarkupTag::CloseFont:
    case TMarkupTag::CloseItalic:
    case TMarkupTag::CloseParagraph:
    case TMarkupTag::CloseRotate:
    case TMarkupTag::CloseSubSup:
    case TMarkupTag::CloseShadow:
    case TMarkupTag::CloseStrike:
    case TMarkupTag::CloseList:
    case TMarkupTag::CloseUnderline:
    case TMarkupTag::CloseHidden:
        return ApplyCloseTag(Tag);
    default:
        return ApplyOpenTag(W, Tag);
    }
}

TMarkupRenderer::TFlow TMarkupRenderer::ApplyOpenTag(TWalk& W, const TMarkupToken& Tag)
{
    TFont& font = state_.Font;
    auto style = [&](TFontStyle s) {
        TFontStyles styles = font.Style();
        styles.Include(s);
        font.SetStyle(styles);
        fontDirty_ = true;
    };
    switch (Tag.Tag) {
    case TMarkupTag::Bold: style(fsBold); break;
    case TMarkupTag::Italic: style(fsItalic); break;
    case TMarkupTag::Underline: style(fsUnderline); break;
    case TMarkupTag::Strike: style(fsStrikeOut); break;
    // The line break enters the plain text only while measuring, so the second pass does not add
    // it twice.
    case TMarkupTag::Break:
        if (W.Pass == TPass::Measure)
            result_.PlainText += QLatin1Char('\r');
        return TFlow::EndLineAfter;
    case TMarkupTag::Blink:
        if (!options_.BlinkOn) {
            font.SetColor(blinkOffColor_);
            fontDirty_ = true;
        }
        break;
    // BODY paints only when drawing; measuring and hit testing ignore it.
    case TMarkupTag::Body:
        if (W.Pass == TPass::Draw)
            ApplyBody(Tag.Text);
        break;
    case TMarkupTag::Font: ApplyFont(Tag.Text); break;
    // The rule lies one pixel below the line's height plus its superscript rise, across the
    // rectangle whatever the alignment.
    case TMarkupTag::HorzRule:
        if (W.Pass == TPass::Draw) {
            const int y = W.L.Top + W.Line->Height + W.Line->SupRise + 1;
            canvas_.Pen().SetColor(clBlack);
            canvas_.Pen().SetWidth(1);
            canvas_.Pen().SetStyle(psSolid);
            // The rule spans the text width whatever the alignment.
            canvas_.MoveTo(rect_.Left + 1, y);
            canvas_.LineTo(rect_.Right, y);
        }
        return TFlow::EndLineAfter;
    // The pen only moves right: at 30, an INDENT with X 20 leaves it at 30. The value is kept
    // between 0 and MaxIndent.
    case TMarkupTag::Indent: {
        const qint64 value = std::clamp<qint64>(StrToNumber(MarkupAttribute(Tag.Text, QStringLiteral("X")), 0), 0, MaxIndent);
        if (value > W.X)
            W.X = value;
        break;
    }
    case TMarkupTag::Image: return ApplyImage(W, Tag.Text);
    case TMarkupTag::ListItem: return ApplyListItem(W);
    case TMarkupTag::Paragraph: ApplyParagraph(W, Tag.Text); break;
    // The angle is brought into 0 to 359 and then given in tenths of a degree: -90 becomes 270,
    // then 2700.
    case TMarkupTag::Rotate: {
        const int angle = StrToNumber(MarkupAttribute(Tag.Text, QStringLiteral("A")), 0);
        font.SetOrientation((((angle % 360) + 360) % 360) * 10);
        fontDirty_ = true;
        break;
    }
    case TMarkupTag::Shadow: state_.Shadow = true; break;
    case TMarkupTag::Sub: state_.Sub = true; break;
    case TMarkupTag::Sup: state_.Sup = true; break;
    case TMarkupTag::List: ++state_.ListLevel; break;
    case TMarkupTag::Hidden: state_.Hidden = true; break;
    // The anchor keeps its HREF until the closing tag; its text is underlined in the URL colour.
    case TMarkupTag::Anchor:
        ++state_.AnchorCount;
        style(fsUnderline);
        font.SetColor(options_.URLColor);
        state_.AnchorTarget = MarkupAttribute(Tag.Text, QStringLiteral("HREF"));
        state_.InAnchor = true;
        break;
    default: break;
    }
    return TFlow::Continue;
}

TMarkupRenderer::TFlow TMarkupRenderer::ApplyCloseTag(const TMarkupToken& Tag)
{
    TFont& font = state_.Font;
    auto unstyle = [&](TFontStyle s) {
        TFontStyles styles = font.Style();
        styles.Exclude(s);
        font.SetStyle(styles);
        fontDirty_ = true;
    };
    switch (Tag.Tag) {
    // The colour goes back to the base font's, not to any colour set before the anchor.
    case TMarkupTag::CloseAnchor:
        unstyle(fsUnderline);
        font.SetColor(baseFont_.Color());
        state_.InAnchor = false;
        break;
    case TMarkupTag::CloseBold: unstyle(fsBold); break;
    case TMarkupTag::CloseColor:
        font.SetColor(baseFont_.Color());
        fontDirty_ = true;
        break;
    case TMarkupTag::CloseFont:
        // FONT does not nest: closing it always returns to the base font.
        font.SetName(baseFont_.Name());
        font.SetHeight(baseFont_.Height());
        font.SetColor(baseFont_.Color());
        fontDirty_ = true;
        // Goes back to the brush saved by the last FONT BGCOLOR.
        state_.Brush = state_.KeptFontBrush;
        SelectBrush(state_.Brush);
        break;
    case TMarkupTag::CloseItalic: unstyle(fsItalic); break;
    // A closed paragraph loses its background and ends the line after the tag.
    case TMarkupTag::CloseParagraph:
        state_.Brush = state_.KeptParaBrush;
        SelectBrush(state_.Brush);
        state_.ParaBackground = false;
        return TFlow::EndLineAfter;
    case TMarkupTag::CloseRotate:
        font.SetOrientation(0);
        fontDirty_ = true;
        break;
    case TMarkupTag::CloseSubSup:
        state_.Sub = false;
        state_.Sup = false;
        break;
    case TMarkupTag::CloseShadow: state_.Shadow = false; break;
    case TMarkupTag::CloseStrike: unstyle(fsStrikeOut); break;
    // At list level 0 a closing list tag only clears underline.
    case TMarkupTag::CloseList:
        if (state_.ListLevel > 0)
            --state_.ListLevel;
        else
            unstyle(fsUnderline);
        break;
    case TMarkupTag::CloseUnderline: unstyle(fsUnderline); break;
    case TMarkupTag::CloseHidden: state_.Hidden = false; break;
    default: break;
    }
    return TFlow::Continue;
}

void TMarkupRenderer::ApplyBody(const QString& Raw)
{
    const QString background = MarkupAttribute(Raw, QStringLiteral("BACKGROUND"));
    if (startsWithCI(background, "FILE://")) {
        const QImage image = pictures_.File(background.mid(7)).Image;
        QPainter* painter = canvas_.Painter();
        if (!image.isNull() && painter && !rect_.IsEmpty()) {
            painter->save();
            painter->setClipRect(rect_.ToQRect(), Qt::IntersectClip);
            painter->drawTiledPixmap(rect_.ToQRect(), QPixmap::fromImage(image));
            painter->restore();
        }
    }
    // BGCOLOR fills the rectangle with a pen of the same colour and becomes the state brush for
    // the following runs.
    if (HasMarkupAttribute(Raw, QStringLiteral("BGCOLOR"))) {
        const TColor color = bodyColor(MarkupAttribute(Raw, QStringLiteral("BGCOLOR")));
        if (color != clNone) {
            state_.Brush = color;
            SelectBrush(color);
            canvas_.Pen().SetColor(color);
            canvas_.Pen().SetWidth(1);
            canvas_.Pen().SetStyle(psSolid);
            canvas_.Rectangle(rect_);
        }
    }
}

// Attributes are read from the upper-cased tag, so a FACE name reaches the font upper-cased. The
// leading space in " COLOR" keeps "BGCOLOR" from matching it.
void TMarkupRenderer::ApplyFont(const QString& Raw)
{
    const QString upper = Raw.toUpper();
    TFont& font = state_.Font;
    if (upper.contains(QLatin1String("FACE"))) {
        const QString face = MarkupAttribute(upper, QStringLiteral("FACE"));
        if (!face.isEmpty())
            font.SetName(face);
    }
    if (upper.contains(QLatin1String(" COLOR"))) {
        const TColor color = fontColor(MarkupAttribute(upper, QStringLiteral(" COLOR")));
        if (color != clNone)
            font.SetColor(color);
    }
    // The earlier brush is kept for the closing FONT tag; a value that is not a colour gives
    // clNone, which clears the brush.
    if (upper.contains(QLatin1String("BGCOLOR"))) {
        const TColor color = fontColor(MarkupAttribute(upper, QStringLiteral("BGCOLOR")));
        state_.KeptFontBrush = state_.Brush;
        state_.Brush = color;
        SelectBrush(color);
    }
    // A positive SIZE is capped at MaxFontSize; zero, negative or non-numeric values leave the
    // size as it is.
    if (upper.contains(QLatin1String("SIZE"))) {
        const int size = StrToNumber(MarkupAttribute(upper, QStringLiteral("SIZE")), 0);
        if (size > 0)
            font.SetSize(std::min(size, MaxFontSize));
    }
    fontDirty_ = true;
}

void TMarkupRenderer::ApplyParagraph(TWalk& W, const QString& Raw)
{
    // RIGHT is tested first, then LEFT, then CENTER, so a value holding several takes the first
    // found; no match keeps the alignment.
    const QString align = MarkupAttribute(Raw, QStringLiteral("ALIGN"));
    if (align.contains(QLatin1String("RIGHT"), Qt::CaseInsensitive))
        state_.Align = TMarkupAlign::Right;
    else if (align.contains(QLatin1String("LEFT"), Qt::CaseInsensitive))
        state_.Align = TMarkupAlign::Left;
    else if (align.contains(QLatin1String("CENTER"), Qt::CaseInsensitive))
        state_.Align = TMarkupAlign::Center;

    if (!HasMarkupAttribute(Raw, QStringLiteral("BGCOLOR")))
        return;
    const TColor color = paragraphColor(MarkupAttribute(Raw, QStringLiteral("BGCOLOR")));
    // The previous brush is kept for the closing paragraph tag.
    state_.KeptParaBrush = state_.Brush;
    state_.Brush = color;
    state_.ParaBackground = true;
    state_.ParaColor = color;
    // While measuring the colour becomes the line's band, drawn once by RenderLine; when drawing
    // it becomes the brush for the runs.
    if (W.Pass == TPass::Measure) {
        W.Line->Background = color;
    } else {
        SelectBrush(color);
        if (color != clNone)
            canvas_.Pen().SetColor(color);
    }
}

// One bullet per line walk; a second one ends the line before it. The bullet sits in the last
// ListIndent pixels of the indent: at level 2 with the pen at 0 it spans 12 to 24, and the pen
// moves to 24.
TMarkupRenderer::TFlow TMarkupRenderer::ApplyListItem(TWalk& W)
{
    if (W.Bullet)
        return TFlow::EndLineBefore; // a second bullet starts a new line
    W.Bullet = true;
    // An item outside any list is indented like a first-level one, so that
    // its bullet stays inside the rectangle.
    const int level = std::max(state_.ListLevel, 1);
    const qint64 indent = std::min<qint64>(qint64(level) * ListIndent, MaxIndent);
    if (W.Pass == TPass::Draw) {
        SelectFont();
        const int h = RunHeight();
        const int bottom = BaselineBottom(W);
        const int left = clampToInt(W.L.Left + W.X + indent - ListIndent);
        // The symbol font is symbol-encoded: 0xB7 is its round bullet.
        const QString bullet = (level % 2) ? QString(QChar(0xB7)) : QStringLiteral("o");
        canvas_.Font().SetName(QStringLiteral("Symbol"));
        TRect r(left, std::min(W.L.Top, bottom - h), left + ListIndent, bottom);
        DrawText(canvas_, bullet, r, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_NOCLIP);
        // The bullet changed the canvas font name; marking the font dirty brings the state font
        // back for the next run.
        fontDirty_ = true;
    }
    W.X += indent;
    return TFlow::Continue;
}

// An unresolved source leaves width and height 0. IDX: takes an image list index that must lie
// inside the list; SSYS: and LSYS: measure the desktop icon without drawing it.
TMarkupRenderer::TImageRef TMarkupRenderer::ResolveImage(const QString& Raw)
{
    const QString src = MarkupAttribute(Raw, QStringLiteral("SRC"));
    TImageRef ref;
    if (startsWithCI(src, "IDX:")) {
        const int n = StrToNumber(src.mid(4), -1);
        if (options_.Images && n >= 0 && n < options_.Images->Count()) {
            ref.ListIndex = n;
            ref.Width = options_.Images->Width();
            ref.Height = options_.Images->Height();
        }
    } else if (startsWithCI(src, "SSYS:") || startsWithCI(src, "LSYS:")) {
        ref.ShellPath = src.mid(5);
        ref.Large = startsWithCI(src, "LSYS:");
        const TSize size = ShellIcon(&canvas_, 0, 0, ref.ShellPath, ref.Large, false);
        ref.Shell = size.cx > 0;
        ref.Width = size.cx;
        ref.Height = size.cy;
    } else if (startsWithCI(src, "RES://")) {
        const TMarkupPictures::Picture picture = pictures_.Resource(src.mid(6));
        ref.Picture = picture.Image;
        ref.Width = std::min(picture.Size.width(), MaxImageSide);
        ref.Height = std::min(picture.Size.height(), MaxImageSide);
    } else if (startsWithCI(src, "FILE://")) {
        const TMarkupPictures::Picture picture = pictures_.File(src.mid(7));
        ref.Picture = picture.Image;
        const int w = StrToNumber(MarkupAttribute(Raw, QStringLiteral("WIDTH")), 0);
        const int h = StrToNumber(MarkupAttribute(Raw, QStringLiteral("HEIGHT")), 0);
        // WIDTH and HEIGHT replace the picture's size only when both are at least 1 and the
        // picture was found.
        if (picture.Size.isValid() && w >= 1 && h >= 1) {
            ref.Width = std::min(w, MaxImageSide);
            ref.Height = std::min(h, MaxImageSide);
        } else if (picture.Size.isValid()) {
            ref.Width = std::min(picture.Size.width(), MaxImageSide);
            ref.Height = std::min(picture.Size.height(), MaxImageSide);
        }
    }
    return ref;
}

void TMarkupRenderer::DrawImage(const TImageRef& Ref, int X, int Y)
{
    // An image list entry comes first, then a desktop icon, then a picture.
    if (Ref.ListIndex >= 0)
        options_.Images->Draw(canvas_, X, Y, Ref.ListIndex, true);
    else if (Ref.Shell)
        ShellIcon(&canvas_, X, Y, Ref.ShellPath, Ref.Large, true);
    else if (!Ref.Picture.isNull()) {
        // Scaled by the painter, so a large WIDTH and HEIGHT cost no memory.
        if (QPainter* painter = canvas_.Painter())
            painter->drawImage(QRect(X, Y, Ref.Width, Ref.Height), Ref.Picture);
    }
}

// While measuring, an image that would pass the line's end starts a new line, unless it is wider
// than the whole line, which keeps it here so the line still moves on.
TMarkupRenderer::TFlow TMarkupRenderer::ApplyImage(TWalk& W, const QString& Raw)
{
    const TImageRef image = ResolveImage(Raw);
    TMarkupLine& line = *W.Line;
    if (W.Pass == TPass::Measure) {
        if (W.X + image.Width > W.LineWidth && image.Width < W.LineWidth)
            return TFlow::EndLineBefore;
        line.Height = std::max(line.Height, image.Height);
        // TOP lifts the text by all of the extra height and MIDDLE by half: an image 40 high
        // beside text 16 high gives 24 or 12.
        if (Raw.contains(QLatin1String("\"TOP"), Qt::CaseInsensitive))
            line.ImageOffset = line.Height - line.TextHeight;
        else if (Raw.contains(QLatin1String("\"MIDDLE"), Qt::CaseInsensitive))
            line.ImageOffset = (line.Height - line.TextHeight) >> 1;
        if (image.Width > 0) {
            W.Placed = true;
            W.Trailing = 0;
        }
    } else if (W.Pass == TPass::HitTest) {
        // Unlike text runs, the image's edges themselves do not count as hits.
        const qint64 x = qint64(options_.X) - W.L.Left;
        if (state_.InAnchor && x > W.X && x < W.X + image.Width && options_.Y > W.L.Top
            && options_.Y < W.L.Bottom + line.SubDrop) {
            W.Hit = true;
            result_.Anchor = state_.AnchorTarget;
        }
    } else if (image.Width > 0) {
        // Images are drawn from the top of the line.
        DrawImage(image, clampToInt(W.L.Left + W.X), W.L.Top);
    }
    // The pen moves by the image width in every pass, so the runs after it line up in all passes.
    W.X += image.Width;
    return TFlow::Continue;
}
