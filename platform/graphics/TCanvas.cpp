// Raster rules live here: every primitive is reduced to pixel runs filled
// with QPainter::fillRect (exact on integer rectangles) or to aliased
// polygon fills whose pixels are chosen by their centres. Lines are walked
// with Bresenham so that the end-point rule and dash patterns are exact.
#include "platform/graphics/TCanvas.h"

#include "platform/graphics/TBitmap.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// Above this many pixels a rounded rectangle is drawn by Qt directly
// instead of through a coverage mask.
constexpr long long maxMaskPixels = 4'000'000;

// On/off lengths of the dash styles of one-pixel pens, in pixels.
std::vector<int> dashPattern(TPenStyle style)
{
    // Each entry is a pixel length, alternating on and off starting with on, so psDashDot paints
    // 9, skips 6, paints 3, skips 6 and then repeats.
    switch (style) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Finds where pixel number index falls inside one period of the pattern; an empty pattern is
// always on.
bool patternOn(const std::vector<int>& pattern, int index)
{
    if (pattern.empty())
        return true;
    int period = 0;
    for (int v : pattern)
        period += v;
    // Worked example for psDashDot, period 24: index 40 gives pos 16, which passes the 9 on and
    // the 6 off with 1 left, landing in the 3-pixel on entry, so the pixel is painted.
    int pos = index % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i])
            return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

Qt::BrushStyle hatchStyle(TBrushStyle style)
{
    switch (style) {
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

// Lets corners come in any order: (10, 5, 2, 8) becomes Left 2, Top 5, Right 10, Bottom 8.
TRect normalized(int x1, int y1, int x2, int y2)
{
    return TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

} // namespace

// What shapes the glyphs of a font (its colour does not).
struct FontKey {
    QString name;
    int height = 0;
    unsigned style = 0;
    int pixelsPerInch = 0;
    bool operator==(const FontKey&) const = default;
};

// Kept widths and layouts: per font, at most this many texts of at most
// this length, so that painting hostile data cannot grow them without end.
constexpr qsizetype MaxKeptTexts = 4096;
constexpr qsizetype MaxKeptText = 256;

struct TCanvas::FontEntry {
    FontKey key;
    QFont font;
    QFontMetrics metrics;
    // Text widths measured in this font, and texts laid out for drawing:
    // painting measures and draws the same captions and labels on every
    // repaint, and shaping is the dear part.
    QHash<QString, int> advances;
    QHash<QString, QStaticText> layouts;
};

struct TCanvas::State {
    // The clip set through SetClipRect, SetClipRegion or IntersectClipRect; an empty optional
    // means the canvas set none.
    std::optional<QRegion> clip;
    // The clip a borrowed painter came with (a control's client area); the
    // canvas's own clip only ever narrows it.
    std::optional<QRegion> baseClip;
    // Painting switches between a few fonts over and over (item text,
    // caption, sidebar); the Qt font and its metrics are kept for the last
    // few, keyed by what shapes the glyphs, and the current one by revision.
    std::vector<std::unique_ptr<FontEntry>> fonts;
    // Slot that the next new font overwrites once all eight slots are taken, cycling 0 to 7.
    size_t nextVictim = 0;
    FontEntry* current = nullptr;
    // Revision of font_ when current was picked; while it still matches, CurrentFont skips
    // building a key.
    std::uint64_t currentRevision = 0;
    const QPaintDevice* fontsDevice = nullptr;
};

TCanvas::TCanvas() : state_(std::make_unique<State>()) {}

TCanvas::TCanvas(QPaintDevice* Device) : device_(Device), state_(std::make_unique<State>()) {}

TCanvas::~TCanvas()
{
    EndPaint();
    Release();
}

void TCanvas::SetDevice(QPaintDevice* Device)
{
    // The same device keeps its open painter; another one first closes it, since a painter stays
    // tied to the device it began on.
    if (Device == device_)
        return;
    Release();
    device_ = Device;
}

void TCanvas::Release()
{
    // The painter is ended before being destroyed so its device is free at once; the canvas's clip
    // survives and is reapplied when Painter reopens.
    if (own_) {
        own_->end();
        own_.reset();
    }
}

static void prepare(QPainter& p)
{
    // All antialiasing off, so fills, text and scaled images touch whole pixels only.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void TCanvas::BeginPaint(QPainter* Painter)
{
    EndPaint();
    // A null or inactive painter leaves the canvas unborrowed, so drawing falls back to its own
    // painter on device_.
    if (!Painter || !Painter->isActive())
        return;
    Release();
    borrowed_ = Painter;
    // Paired with the restore in EndPaint, which undoes the render hints, clip, pen, brush and
    // font set while borrowing.
    borrowed_->save();
    prepare(*borrowed_);
    // Read before ApplyClip, so the canvas's own clip is intersected with the widget's clip rather
    // than replacing it.
    if (borrowed_->hasClipping())
        state_->baseClip = borrowed_->clipRegion();
    ApplyClip();
}

void TCanvas::EndPaint()
{
    if (!borrowed_)
        return;
    borrowed_->restore();
    borrowed_ = nullptr;
    // The next borrowed painter must not inherit this one's clip; the canvas's own clip is kept.
    state_->baseClip.reset();
}

// Prefers a borrowed painter, then an open own one, and only then opens a new one on device_.
QPainter* TCanvas::Painter()
{
    if (borrowed_)
        return borrowed_;
    if (own_)
        return own_.get();
    // Widgets are painted only through the painter of their paint event
    // (BeginPaint); opening one on them elsewhere would fail noisily.
    if (!device_ || device_->devType() == QInternal::Widget || device_->width() <= 0 || device_->height() <= 0 ||
        device_->paintingActive())
        return nullptr;
    own_ = std::make_unique<QPainter>();
    if (!own_->begin(device_)) {
        own_.reset();
        return nullptr;
    }
    prepare(*own_);
    ApplyClip();
    return own_.get();
}

QImage* TCanvas::ImageDevice() const
{
    if (device_ && device_->devType() == QInternal::Image)
        return static_cast<QImage*>(device_);
    return nullptr;
}

int TCanvas::PixelsPerInchX() const
{
    if (borrowed_ && borrowed_->device())
        return borrowed_->device()->logicalDpiX();
    return device_ ? device_->logicalDpiX() : 96;
}

int TCanvas::PixelsPerInchY() const
{
    if (borrowed_ && borrowed_->device())
        return borrowed_->device()->logicalDpiY();
    return device_ ? device_->logicalDpiY() : 96;
}

// ---- background mode -------------------------------------------------------

void TCanvas::SyncBkMode() const
{
    // Lazy: mode and colour are reset from the brush only when its revision has moved since the
    // last look. The setters call this first, so a brush change made before SetBkMode cannot later
    // overwrite the chosen mode.
    if (brush_.Revision() == seenBrushRevision_)
        return;
    seenBrushRevision_ = brush_.Revision();
    bkMode_ = brush_.Style() == bsSolid ? bkOpaque : bkTransparent;
    bkColor_ = brush_.Color();
}

TBkMode TCanvas::BkMode() const
{
    SyncBkMode();
    return bkMode_;
}

void TCanvas::SetBkMode(TBkMode Mode)
{
    SyncBkMode();
    bkMode_ = Mode;
}

TColor TCanvas::BkColor() const
{
    SyncBkMode();
    return bkColor_;
}

void TCanvas::SetBkColor(TColor Color)
{
    SyncBkMode();
    bkColor_ = Color;
}

// ---- fills -----------------------------------------------------------------

void TCanvas::FillWith(const TRect& Rect, TColor Color)
{
    if (Color == clNone || Rect.IsEmpty())
        return;
    if (QPainter* p = Painter())
        p->fillRect(Rect.ToQRect(), ToQColor(Color));
}

void TCanvas::FillWithBrush(const TRect& Rect)
{
    if (brush_.IsClear() || Rect.IsEmpty())
        return;
    if (!brush_.IsHatch()) {
        FillWith(Rect, brush_.Color());
        return;
    }
    // Hatch gaps get BkColor only in opaque mode; because a hatch brush makes SyncBkMode choose
    // transparent, that needs SetBkMode(bkOpaque) after the brush was set.
    if (BkMode() == bkOpaque)
        FillWith(Rect, BkColor());
    if (QPainter* p = Painter())
        p->fillRect(Rect.ToQRect(), QBrush(ToQColor(brush_.Color()), hatchStyle(brush_.Style())));
}

void TCanvas::FillRect(const TRect& Rect)
{
    FillWithBrush(Rect);
}

// Top and bottom rows span the full width; the side columns run between them so corners are
// painted once.
void TCanvas::FrameRect(const TRect& Rect)
{
    if (Rect.IsEmpty() || brush_.IsClear())
        return;
    const TColor c = brush_.Color();
    FillWith(TRect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1), c);
    FillWith(TRect(Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom), c);
    FillWith(TRect(Rect.Left, Rect.Top + 1, Rect.Left + 1, Rect.Bottom - 1), c);
    FillWith(TRect(Rect.Right - 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1), c);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    const TRect r = normalized(X1, Y1, X2, Y2);
    if (r.IsEmpty())
        return;
    if (pen_.IsClear()) {
        FillWithBrush(r);
        return;
    }
    // The pen width is capped at half the shorter side plus one (never below 1): a 10 x 4
    // rectangle with a 5-pixel pen gets w = min(5, 4/2 + 1) = 3.
    const int w = std::min(pen_.Width(), std::max(1, std::min(r.Width(), r.Height()) / 2 + 1));
    FillWithBrush(r.Inflated(-w, -w));
    // Dash styles apply only to one-pixel pens; a wider styled pen draws solid bands.
    if (pen_.Style() == psSolid || pen_.Style() == psInsideFrame || w > 1) {
        const TColor c = pen_.Color();
        FillWith(TRect(r.Left, r.Top, r.Right, r.Top + w), c);
        // The max stops the bottom band from starting above the top band's end: in the 10 x 4 case
        // with w = 3 it starts at Top + 3 and covers one row.
        FillWith(TRect(r.Left, std::max(r.Top + w, r.Bottom - w), r.Right, r.Bottom), c);
        FillWith(TRect(r.Left, r.Top + w, r.Left + w, r.Bottom - w), c);
        FillWith(TRect(std::max(r.Left + w, r.Right - w), r.Top + w, r.Right, r.Bottom - w), c);
        return;
    }
    // A styled one-pixel outline, walked clockwise so the dashes run on.
    PlotLine(TPoint(r.Left, r.Top), TPoint(r.Right - 1, r.Top), false);
    PlotLine(TPoint(r.Right - 1, r.Top), TPoint(r.Right - 1, r.Bottom - 1), false);
    PlotLine(TPoint(r.Right - 1, r.Bottom - 1), TPoint(r.Left, r.Bottom - 1), false);
    PlotLine(TPoint(r.Left, r.Bottom - 1), TPoint(r.Left, r.Top), false);
}

// ---- rounded rectangles ----------------------------------------------------

namespace {

// Pixel runs of one row: [x0, x1).
struct Run {
    int y, x0, x1;
};

// Per pixel of a w x h box: 0 outside the rounded shape, else the number
// of 4-neighbour steps to the nearest pixel outside it (the box border
// counts as outside). Ring 1 is the outline of a one-pixel pen, rings 1..n
// that of an n-pixel pen. Two passes, linear in the area.
std::vector<int> roundRectDepths(int w, int h, double rx, double ry)
{
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, w, h), rx, ry);
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        mp.fillPath(path, Qt::white);
    }
    std::vector<int> depth(static_cast<size_t>(w) * h);
    // Reads 0 outside the box, which is what makes the box border count as outside.
    const auto at = [&](int x, int y) -> int {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : depth[static_cast<size_t>(y) * w + x];
    };
    // First pass, top-left to bottom-right, takes distances through the left and upper neighbours;
    // the second, reversed, through the right and lower ones. For a plain 4 x 3 box this gives 1
    // everywhere except the two middle pixels of the middle row, which get 2.
    for (int y = 0; y < h; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            depth[static_cast<size_t>(y) * w + x] = line[x] ? std::min(at(x - 1, y), at(x, y - 1)) + 1 : 0;
    }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& d = depth[static_cast<size_t>(y) * w + x];
            if (d)
                d = std::min(d, std::min(at(x + 1, y), at(x, y + 1)) + 1);
        }
    return depth;
}

// Runs of the pixels whose depth lies in [from, to].
std::vector<Run> depthRuns(const std::vector<int>& depth, int w, int h, int from, int to)
{
    std::vector<Run> runs;
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            const auto in = [&](int xx) {
                const int d = depth[static_cast<size_t>(y) * w + xx];
                return d >= from && d <= to;
            };
            while (x < w && !in(x))
                ++x;
            const int start = x;
            while (x < w && in(x))
                ++x;
            if (x > start)
                runs.push_back({y, start, x});
        }
    }
    return runs;
}

} // namespace

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    const TRect r = normalized(X1, Y1, X2, Y2);
    if (r.IsEmpty() || (pen_.IsClear() && brush_.IsClear()))
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    const int w = r.Width();
    const int h = r.Height();
    // X3 and Y3 are the full corner ellipse sizes, clamped to the box and halved: a 20 x 10 box
    // with X3 = 30 gets rx = 10.
    const double rx = std::clamp(X3, 0, w) / 2.0;
    const double ry = std::clamp(Y3, 0, h) / 2.0;

    if (static_cast<long long>(w) * h > maxMaskPixels) {
        // Too large for a mask: fill the shape and outline it with Qt. The
        // pixel rule is then only approximate, which no one sees at this size.
        QPainterPath path;
        // Inset by half a pixel so the path runs through the centres of the outermost pixel rows
        // and columns.
        path.addRoundedRect(QRectF(r.Left + 0.5, r.Top + 0.5, w - 1, h - 1), rx, ry);
        p->setPen(pen_.IsClear() ? QPen(Qt::NoPen) : QPen(ToQColor(pen_.Color()), pen_.Width()));
        p->setBrush(brush_.IsClear() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush_.Color())));
        p->drawPath(path);
        p->setBrush(Qt::NoBrush);
        return;
    }

    const std::vector<int> depth = roundRectDepths(w, h, rx, ry);
    // Each ring is one pixel deep, so an n-pixel pen covers depths 1 to n and grows inwards.
    const int rings = pen_.IsClear() ? 0 : pen_.Width();
    if (!brush_.IsClear())
        for (const Run& run : depthRuns(depth, w, h, rings + 1, std::numeric_limits<int>::max()))
            FillWithBrush(TRect(r.Left + run.x0, r.Top + run.y, r.Left + run.x1, r.Top + run.y + 1));
    if (rings > 0)
        for (const Run& run : depthRuns(depth, w, h, 1, rings))
            FillWith(TRect(r.Left + run.x0, r.Top + run.y, r.Left + run.x1, r.Top + run.y + 1), pen_.Color());
}

// ---- lines -----------------------------------------------------------------

void TCanvas::PlotLine(TPoint From, TPoint To, bool IncludeEnd)
{
    // Wide pens go to PlotWideLine, which ignores both IncludeEnd and the dash style.
    if (pen_.IsClear())
        return;
    if (pen_.Width() > 1) {
        PlotWideLine(From, To);
        return;
    }
    const TColor color = pen_.Color();
    const std::vector<int> pattern = dashPattern(pen_.Style());
    const bool solid = pattern.empty();
    // Straight solid lines are one run.
    if (solid && (From.Y == To.Y || From.X == To.X)) {
        // A zero-length line paints its one pixel only when the end is included, as for a Polygon
        // vertex.
        if (From == To) {
            if (IncludeEnd)
                FillWith(TRect(From.X, From.Y, From.X + 1, From.Y + 1), color);
            return;
        }
        if (From.Y == To.Y) {
            const int step = To.X > From.X ? 1 : -1;
            // last is the final pixel painted: From.X = 10, To.X = 3 without the end gives last =
            // 4, so the run covers pixels 4 to 10.
            const int last = IncludeEnd ? To.X : To.X - step;
            FillWith(TRect(std::min(From.X, last), From.Y, std::max(From.X, last) + 1, From.Y + 1), color);
        } else {
            const int step = To.Y > From.Y ? 1 : -1;
            const int last = IncludeEnd ? To.Y : To.Y - step;
            FillWith(TRect(From.X, std::min(From.Y, last), From.X + 1, std::max(From.Y, last) + 1), color);
        }
        return;
    }
    // Bresenham, merging neighbouring pixels of a row or column into runs.
    const int dx = std::abs(To.X - From.X);
    const int dy = -std::abs(To.Y - From.Y);
    const int sx = From.X < To.X ? 1 : -1;
    const int sy = From.Y < To.Y ? 1 : -1;
    int err = dx + dy;
    int x = From.X;
    int y = From.Y;
    // Counts pixels from this line's start and picks the dash state; it restarts at 0 on every
    // call.
    int index = 0;
    std::optional<TRect> run;
    const auto flush = [&]() {
        if (run)
            FillWith(*run, color);
        run.reset();
    };
    for (;;) {
        const bool atEnd = x == To.X && y == To.Y;
        if (atEnd && !IncludeEnd)
            break;
        if (patternOn(pattern, index)) {
            const TRect px(x, y, x + 1, y + 1);
            // Joins the pixel to the run when it shares the run's row and touches either end; the
            // next branch does the same for a column, and a diagonal step starts a new run.
            if (run && run->Top == y && run->Bottom == y + 1 && (run->Right == x || run->Left == x + 1)) {
                run->Left = std::min(run->Left, x);
                run->Right = std::max(run->Right, x + 1);
            } else if (run && run->Left == x && run->Right == x + 1 && (run->Bottom == y || run->Top == y + 1)) {
                run->Top = std::min(run->Top, y);
                run->Bottom = std::max(run->Bottom, y + 1);
            } else {
                flush();
                run = px;
            }
        } else {
            flush();
        }
        ++index;
        if (atEnd)
            break;
        // Steps x, y, or both for a diagonal move, using the usual Bresenham error term.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    flush();
}

void TCanvas::PlotWideLine(TPoint From, TPoint To)
{
    const int w = pen_.Width();
    const TColor color = pen_.Color();
    // A wide straight line covers w pixels across, centred on the path
    // with the extra pixel of an even width above or left of it.
    // Along the line it covers the start up to, not including, the end.
    const int before = w / 2;
    // With before = w / 2, w = 4 covers rows y - 2 to y + 1 of a horizontal line at y; w = 3
    // covers y - 1 to y + 1.
    if (From.Y == To.Y) {
        if (From.X == To.X)
            return;
        const int last = To.X > From.X ? To.X - 1 : To.X + 1;
        FillWith(TRect(std::min(From.X, last), From.Y - before, std::max(From.X, last) + 1, From.Y - before + w), color);
        return;
    }
    if (From.X == To.X) {
        const int last = To.Y > From.Y ? To.Y - 1 : To.Y + 1;
        FillWith(TRect(From.X - before, std::min(From.Y, last), From.X - before + w, std::max(From.Y, last) + 1), color);
        return;
    }
    // Slanted wide lines are left to Qt with round caps and joins, so they are not pixel-exact and
    // their caps reach past both ends.
    QPainter* p = Painter();
    if (!p)
        return;
    QPen pen(ToQColor(color), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p->setPen(pen);
    p->drawLine(From.ToQPoint(), To.ToQPoint());
}

void TCanvas::LineTo(int X, int Y)
{
    PlotLine(penPos_, TPoint(X, Y), false);
    penPos_ = TPoint(X, Y);
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    // Each segment leaves out its end, which is the next one's start, so inner vertices are
    // painted once and the last point not at all.
    for (size_t i = 1; i < Points.size(); ++i)
        PlotLine(Points[i - 1], Points[i], false);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points)
{
    if (Points.size() < 2)
        return;
    if (Points.size() >= 3 && !brush_.IsClear()) {
        if (QPainter* p = Painter()) {
            QPolygon poly;
            for (const TPoint& pt : Points)
                poly << pt.ToQPoint();
            p->setPen(Qt::NoPen);
            // Opaque hatch fills lay BkColor under the whole polygon first, as FillWithBrush does
            // for rectangles.
            if (brush_.IsHatch() && BkMode() == bkOpaque && BkColor() != clNone) {
                p->setBrush(ToQColor(BkColor()));
                p->drawPolygon(poly, Qt::OddEvenFill);
            }
            const QColor c = ToQColor(brush_.Color());
            p->setBrush(brush_.IsHatch() ? QBrush(c, hatchStyle(brush_.Style())) : QBrush(c));
            p->drawPolygon(poly, Qt::OddEvenFill);
            p->setBrush(Qt::NoBrush);
        }
    }
    // Every edge includes its end, wrapping from the last point back to the first, so each vertex
    // is painted.
    for (size_t i = 0; i < Points.size(); ++i) {
        const TPoint& a = Points[i];
        const TPoint& b = Points[(i + 1) % Points.size()];
        PlotLine(a, b, true);
        if (Points.size() == 2)
            break;
    }
}

// ---- text ------------------------------------------------------------------

TCanvas::FontEntry& TCanvas::CurrentFont()
{
    // Metrics depend on the device, so moving to another device, or between the own and a borrowed
    // painter's device, empties the cache.
    State& st = *state_;
    const QPaintDevice* device = borrowed_ ? borrowed_->device() : device_;
    if (st.fontsDevice != device) {
        st.fonts.clear();
        st.current = nullptr;
        st.fontsDevice = device;
    }
    if (st.current && st.currentRevision == font_.Revision())
        return *st.current;
    const FontKey key{font_.Name(), font_.Height(), static_cast<unsigned>(font_.Style().Bits()), font_.PixelsPerInch()};
    st.current = nullptr;
    for (const auto& entry : st.fonts)
        if (entry->key == key)
            st.current = entry.get();
    if (!st.current) {
        constexpr size_t cacheSize = 8;
        const QFont f = font_.ToQFont();
        auto entry = std::unique_ptr<FontEntry>(
            new FontEntry{key, f, device ? QFontMetrics(f, device) : QFontMetrics(f), {}, {}});
        st.current = entry.get();
        if (st.fonts.size() < cacheSize) {
            st.fonts.push_back(std::move(entry));
        } else {
            st.fonts[st.nextVictim] = std::move(entry);
            st.nextVictim = (st.nextVictim + 1) % cacheSize;
        }
    }
    st.currentRevision = font_.Revision();
    return *st.current;
}

const QFontMetrics& TCanvas::FontMetrics()
{
    return CurrentFont().metrics;
}

int TCanvas::TextWidth(const QString& Text)
{
    return Text.isEmpty() ? 0 : Advance(CurrentFont(), Text);
}

int TCanvas::Advance(FontEntry& entry, const QString& Text)
{
    // Texts above MaxKeptText are measured each time and never stored.
    if (Text.size() > MaxKeptText)
        return entry.metrics.horizontalAdvance(Text);
    if (const auto found = entry.advances.constFind(Text); found != entry.advances.constEnd())
        return *found;
    // When full the whole table is emptied, not one entry: after 4096 distinct texts the next new
    // one starts it afresh.
    if (entry.advances.size() >= MaxKeptTexts)
        entry.advances.clear();
    const int width = entry.metrics.horizontalAdvance(Text);
    entry.advances.insert(Text, width);
    return width;
}

const QStaticText& TCanvas::Layout(FontEntry& entry, const QString& Text)
{
    if (const auto found = entry.layouts.constFind(Text); found != entry.layouts.constEnd())
        return *found;
    if (entry.layouts.size() >= MaxKeptTexts)
        entry.layouts.clear();
    QStaticText layout(Text);
    // Never rich text, whatever the text looks like.
    layout.setTextFormat(Qt::PlainText);
    layout.prepare(QTransform(), entry.font);
    return *entry.layouts.insert(Text, layout);
}

int TCanvas::TextHeight(const QString& Text)
{
    (void)Text;
    const QFontMetrics& fm = FontMetrics();
    return fm.ascent() + fm.descent();
}

TSize TCanvas::TextExtent(const QString& Text)
{
    return TSize{TextWidth(Text), TextHeight(Text)};
}

void TCanvas::DrawTextRun(int X, int Y, const QString& Text, const TRect* Clip, const std::vector<int>& Underlined)
{
    if (Text.isEmpty())
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    FontEntry& entry = CurrentFont();
    const QFontMetrics& fm = entry.metrics;
    // The advance is measured only when an opaque cell has to be filled.
    const int width = BkMode() == bkOpaque && BkColor() != clNone ? Advance(entry, Text) : 0;
    const int height = fm.ascent() + fm.descent();
    // A whole save and restore of the painter is dear for the many short
    // runs of a paint: only a clip or a rotation needs one; otherwise the
    // pen and font are put back by hand.
    const bool transformed = Clip || font_.Orientation() != 0;
    const QPen oldPen = p->pen();
    const QFont oldFont = p->font();
    if (transformed)
        p->save();
    if (Clip)
        p->setClipRect(Clip->ToQRect(), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    int x = X;
    int y = Y;
    if (font_.Orientation() != 0) {
        p->translate(X, Y);
        // Orientation is in tenths of a degree and turns the text anticlockwise: 900 gives
        // rotate(-90), text reading up the screen.
        p->rotate(-font_.Orientation() / 10.0);
        x = 0;
        y = 0;
    }
    // The cell is the text's advance by ascent plus descent, painted before the glyphs so they lie
    // on top.
    if (BkMode() == bkOpaque && BkColor() != clNone)
        p->fillRect(QRect(x, y, width, height), ToQColor(BkColor()));
    if (font_.Color() != clNone) {
        const QColor color = ToQColor(font_.Color());
        p->setFont(entry.font);
        p->setPen(color);
        // drawStaticText places the top-left; drawText takes the baseline, hence the ascent added
        // for rotated or long texts.
        if (font_.Orientation() == 0 && Text.size() <= MaxKeptText)
            p->drawStaticText(QPoint(x, y), Layout(entry, Text));
        else
            p->drawText(QPoint(x, y + fm.ascent()), Text);
        // Underline sits below the baseline by underlinePos, at least 1 pixel, and is at least 1
        // pixel thick.
        const int lineY = y + fm.ascent() + std::max(1, fm.underlinePos());
        const int lineW = std::max(1, fm.lineWidth());
        for (int index : Underlined) {
            if (index < 0 || index >= Text.size())
                continue;
            // Spans from the width of the text before the character to the width including it: for
            // "File" and index 0, from x to x plus the width of "F".
            const int x0 = x + fm.horizontalAdvance(Text.left(index));
            const int x1 = x + fm.horizontalAdvance(Text.left(index + 1));
            p->fillRect(QRect(x0, lineY, std::max(1, x1 - x0), lineW), color);
        }
    }
    if (transformed) {
        p->restore();
    } else {
        p->setPen(oldPen);
        p->setFont(oldFont);
    }
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    DrawTextRun(X, Y, Text);
    // The pen position moves by the text width even when nothing is drawn.
    penPos_ = TPoint(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const QString& Text)
{
    // The whole Rect is filled, not just the text cell; DrawTextRun then fills its cell again in
    // the same colour.
    if (BkMode() == bkOpaque)
        FillWith(Rect, BkColor());
    if (!Rect.IsEmpty())
        DrawTextRun(X, Y, Text, &Rect);
}

// ---- clipping --------------------------------------------------------------

void TCanvas::ApplyClip()
{
    // Does not open a painter; Painter applies the clip itself when it opens one.
    QPainter* p = borrowed_ ? borrowed_ : own_.get();
    if (!p)
        return;
    const std::optional<QRegion> effective = EffectiveClip();
    if (effective)
        p->setClipRegion(*effective);
    else
        p->setClipping(false);
}

std::optional<QRegion> TCanvas::EffectiveClip() const
{
    // Both set: their common part; one set: that one; neither: an empty optional.
    if (state_->clip && state_->baseClip)
        return state_->clip->intersected(*state_->baseClip);
    return state_->clip ? state_->clip : state_->baseClip;
}

bool TCanvas::HasClip() const
{
    return state_->clip.has_value();
}

TRect TCanvas::ClipRect() const
{
    if (const std::optional<QRegion> effective = EffectiveClip())
        return TRect::FromQRect(effective->boundingRect());
    const QPaintDevice* device = borrowed_ ? borrowed_->device() : device_;
    if (!device)
        return TRect();
    const QRect whole(0, 0, device->width(), device->height());
    // A borrowed painter may be translated or scaled: report the device in
    // the coordinates that drawing calls use.
    if (borrowed_ && borrowed_->worldTransform().isInvertible() && !borrowed_->worldTransform().isIdentity())
        return TRect::FromQRect(borrowed_->worldTransform().inverted().mapRect(whole));
    return TRect::FromQRect(whole);
}

QRegion TCanvas::ClipRegion() const
{
    if (const std::optional<QRegion> effective = EffectiveClip())
        return *effective;
    return QRegion(ClipRect().ToQRect());
}

void TCanvas::SetClipRect(const TRect& Rect)
{
    // Replaces the canvas clip, never widening a borrowed painter's clip, which EffectiveClip
    // still intersects.
    state_->clip = QRegion(Rect.ToQRect());
    ApplyClip();
}

void TCanvas::SetClipRegion(const QRegion& Region)
{
    state_->clip = Region;
    ApplyClip();
}

void TCanvas::IntersectClipRect(const TRect& Rect)
{
    const QRegion r(Rect.ToQRect());
    state_->clip = state_->clip ? state_->clip->intersected(r) : r;
    ApplyClip();
}

void TCanvas::ClearClip()
{
    state_->clip.reset();
    ApplyClip();
}

// ---- bitmaps and pixels ----------------------------------------------------

void TCanvas::DrawImage(int X, int Y, const QImage& Image)
{
    if (Image.isNull())
        return;
    if (QPainter* p = Painter())
        p->drawImage(QPoint(X, Y), Image);
}

void TCanvas::Draw(int X, int Y, const TBitmap& Bitmap)
{
    if (!Bitmap.Empty())
        DrawImage(X, Y, Bitmap.DrawnImage());
}

void TCanvas::StretchDraw(const TRect& Rect, const TBitmap& Bitmap)
{
    if (Bitmap.Empty() || Rect.IsEmpty())
        return;
    // Scaled without smoothing, since every painter here has SmoothPixmapTransform off.
    if (QPainter* p = Painter())
        p->drawImage(Rect.ToQRect(), Bitmap.DrawnImage());
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect)
{
    const QImage* src = Source.ImageDevice();
    if (!src || Dest.IsEmpty() || SourceRect.IsEmpty())
        return;
    // Copy first: source and destination may be the same image.
    const QImage part = src->copy(SourceRect.ToQRect());
    if (QPainter* p = Painter()) {
        const QPainter::CompositionMode mode = p->compositionMode();
        // Source mode replaces destination pixels, alpha included, instead of blending; the old
        // mode is put back afterwards.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(Dest.ToQRect(), part);
        p->setCompositionMode(mode);
    }
}

TColor TCanvas::Pixels(int X, int Y)
{
    const QImage* image = ImageDevice();
    if (!image || !image->valid(X, Y))
        return clNone;
    return FromQColor(QColor(image->pixel(X, Y)));
}

void TCanvas::SetPixels(int X, int Y, TColor Color)
{
    // Goes through FillWith, so clNone writes nothing and the clip applies.
    FillWith(TRect(X, Y, X + 1, Y + 1), Color);
}
