#pragma once
// Lays out, draws, measures and hit-tests parsed markup in a rectangle.
//
// Call flow: DrawMarkupText parses the text (or takes a parsed one) and
// runs one TMarkupRenderer. Run() walks the tokens line by line: a
// measuring pass decides where the line ends and how tall it is, then a
// second pass over exactly the same tokens draws them at the place the
// line's alignment asks for, or only tests the anchor point. The renderer
// state (font, brush, alignment, list level, flags, open anchor) carries
// from line to line; it is snapshotted at each line start so that both
// passes of a line begin alike. The canvas font, brush and pen are put back
// at the end.
#include "markup/MarkupImageCache.h"
#include "markup/TMarkupText.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TRect.h"

#include <QImage>
#include <QString>

class QFontMetrics;
class TCanvas;
class TImageList;

enum class TMarkupAlign { Left, Right, Center };

struct TMarkupOptions {
    TImageList* Images = nullptr;
    // The point of the anchor test, in canvas coordinates.
    int X = 0;
    int Y = 0;
    bool CheckAnchor = false;
    bool MeasureOnly = false;
    bool BlinkOn = true;
    bool WordWrap = true;
    TColor URLColor = clBlue;
};

struct TMarkupResult {
    // True when the point lies on anchor text or an anchored image, within
    // the text band of its line.
    bool Hit = false;
    QString Anchor;
    QString PlainText;
    int Width = 0;
    int Height = 0;
};

// A place in the token list: a token and a character offset inside a text
// token (always 0 for tags).
struct TMarkupCursor {
    int Token = 0;
    int Offset = 0;
    auto operator<=>(const TMarkupCursor&) const = default;
};

// What the measuring pass found out about one line.
struct TMarkupLine {
    TMarkupCursor Begin;
    TMarkupCursor End;
    qint64 Width = 0;          // runs and images, less one trailing space
    int Height = 0;            // H: tallest run or image, at least TextHeight
    int SubDrop = 0;           // s
    int SupRise = 0;           // r
    int ImageOffset = 0;       // q
    int TextHeight = 0;        // height of "gh" in the line-start font
    TMarkupAlign Align = TMarkupAlign::Left;
    TColor Background = clNone;
    bool EndsText = false;     // an overflowing run without word wrap
    int FullHeight() const { return Height + SubDrop + SupRise; }
};

class TMarkupRenderer {
public:
    TMarkupRenderer(TCanvas& Canvas, const TMarkupText& Text, const TRect& Rect,
                    const TMarkupOptions& Options);
    ~TMarkupRenderer();

    TMarkupResult Run();
    // The lines of the last Run, for layout tests and callers that want
    // more than the totals.
    const std::vector<TMarkupLine>& Lines() const { return lines_; }

private:
    enum class TPass { Measure, HitTest, Draw };
    enum class TFlow { Continue, EndLineAfter, EndLineBefore };

    struct TState {
        TFont Font;
        TColor Brush = clNone;
        TColor KeptFontBrush = clNone;
        TColor KeptParaBrush = clNone;
        TMarkupAlign Align = TMarkupAlign::Left;
        bool ParaBackground = false;
        TColor ParaColor = clNone;
        int ListLevel = 0;
        bool Sub = false;
        bool Sup = false;
        bool Shadow = false;
        bool Hidden = false;
        bool InAnchor = false;
        QString AnchorTarget;
        int AnchorCount = 0;
    };

    // Working values of one pass over one line.
    struct TWalk {
        TPass Pass = TPass::Measure;
        TRect L;
        qint64 LineWidth = 0;
        qint64 X = 0;
        qint64 Trailing = 0;
        bool Placed = false;
        bool Bullet = false;
        bool Hit = false;
        TMarkupCursor Cur;
        TMarkupLine* Line = nullptr;
    };

    TMarkupLine MeasureLine(TMarkupCursor From);
    void RenderLine(TMarkupLine& Line, const TRect& L, TPass Pass);
    void Walk(TWalk& W, TMarkupCursor Stop);
    bool TextRun(TWalk& W, const QString& Text, TMarkupCursor Stop);
    void TestRun(TWalk& W, qint64 Before, qint64 Width);
    // Cut: the measuring pass found the run overflowing the line (no word
    // wrap): it is drawn up to the right edge, ending in an ellipsis.
    void DrawRun(TWalk& W, const QString& Run, int RunHeight, qint64 RunWidth, bool Cut);
    TFlow ApplyTag(TWalk& W, const TMarkupToken& Tag);
    TFlow ApplyOpenTag(TWalk& W, const TMarkupToken& Tag);
    TFlow ApplyCloseTag(const TMarkupToken& Tag);
    void ApplyBody(const QString& Raw);
    void ApplyFont(const QString& Raw);
    void ApplyParagraph(TWalk& W, const QString& Raw);
    TFlow ApplyListItem(TWalk& W);
    TFlow ApplyImage(TWalk& W, const QString& Raw);
    // Where an IMG tag's picture comes from and how much room it takes;
    // a missing picture takes none.
    struct TImageRef {
        int Width = 0;
        int Height = 0;
        int ListIndex = -1;
        bool Shell = false;
        bool Large = false;
        QString ShellPath;
        // Null for a picture past the call's budget: its box stays empty.
        QImage Picture;
    };
    TImageRef ResolveImage(const QString& Raw);
    void DrawImage(const TImageRef& Ref, int X, int Y);

    const QFontMetrics& Metrics();
    void SelectFont();
    void SelectBrush(TColor Color);
    int RunHeight();
    qint64 RunWidth(const QString& Run);
    int BaselineBottom(const TWalk& W) const;
    void Advance(TMarkupCursor& Cur, int Length) const;

    TCanvas& canvas_;
    const TMarkupText& text_;
    TRect rect_;
    TMarkupOptions options_;
    TMarkupResult result_;
    TState state_;
    TFont baseFont_;
    TColor blinkOffColor_ = clNone;
    bool fontDirty_ = true;
    std::vector<TMarkupLine> lines_;
    TMarkupPictures pictures_;
    // Widths of the text runs of the line last measured, in order, which
    // the anchor test of that line reuses.
    std::vector<qint64> runWidths_;
    size_t nextRunWidth_ = 0;
};
