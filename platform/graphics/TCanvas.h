#pragma once
// A drawing surface with a current font, pen and brush, on a QPainter.
//
// Call flow: a canvas either owns a painter that it opens on its device
// (a QImage, for bitmaps and tests) at the first drawing call and closes in
// Release() or its destructor, or borrows the painter of a widget's paint
// event between BeginPaint and EndPaint. Every drawing call applies the
// current Font, Pen and Brush at that moment, so callers change them freely
// between calls. Without a painter, drawing calls do nothing and text is
// measured with the font alone.
//
// Pixel rules (exact, no antialiasing):
// - Rectangles are half-open: FillRect(0, 0, 10, 10) paints 10 x 10 pixels.
// - Rectangle fills the inside with the brush and outlines the outermost
//   pixels of the same rectangle with the pen; wider pens grow inwards, so
//   a shape never paints outside its rectangle. RoundRect does the same.
// - LineTo paints from the pen position up to, not including, the end
//   point; Polyline likewise leaves out its last point. Polygon outlines
//   every edge including its vertices and fills the inside.
// - Text is placed so that its top (ascent) is at the given y.
// - clNone in the brush, pen or font skips the fill, the line or the glyphs.
//
// Background mode follows the brush as it does on the classic platform: a
// brush change makes text opaque (cells filled with the brush colour) for a
// solid brush and transparent otherwise; SetBkMode after the change
// overrides that until the brush changes again.
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TPoint.h"
#include "platform/graphics/TRect.h"
#include "platform/graphics/TSize.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFontMetrics;
class QStaticText;
class QImage;
class QPaintDevice;
class QPainter;
class QRegion;
class TBitmap;

enum TBkMode { bkTransparent = 1, bkOpaque = 2 };

class TCanvas {
public:
    // A canvas without a device: measures text, draws nothing.
    TCanvas();
    // A canvas that paints into Device (typically a QImage) with its own painter.
    explicit TCanvas(QPaintDevice* Device);
    ~TCanvas();

    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Changes the device; an open painter on the old one is closed first.
    void SetDevice(QPaintDevice* Device);
    QPaintDevice* Device() const { return device_; }
    // Closes the painter that this canvas opened, so that the device can be
    // read, resized or painted by someone else. Drawing reopens it.
    void Release();

    // Borrows an active painter (a widget's paint event) until EndPaint.
    // A clip the painter already has stays in force: the canvas's own clip
    // narrows it, ClearClip returns to it, and ClipRect reports it. Other
    // painter state is set per call and restored by EndPaint.
    void BeginPaint(QPainter* Painter);
    void EndPaint();
    bool IsPainting() const { return borrowed_ != nullptr; }
    // The painter in use, opened on the device when needed; nullptr when
    // the canvas cannot draw.
    QPainter* Painter();

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value) { font_.Assign(value); }
    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    void SetPen(const TPen& value) { pen_.Assign(value); }
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    void SetBrush(const TBrush& value) { brush_.Assign(value); }

    // Resolution of the device (96 without one).
    int PixelsPerInch() const { return PixelsPerInchY(); }
    int PixelsPerInchX() const;
    int PixelsPerInchY() const;

    TBkMode BkMode() const;
    void SetBkMode(TBkMode Mode);
    // Colour of opaque text cells and of the gaps of hatch fills; follows
    // the brush colour until set.
    TColor BkColor() const;
    void SetBkColor(TColor Color);

    // Fills Rect with the brush; no outline.
    void FillRect(const TRect& Rect);
    // A one-pixel frame of the outermost pixels of Rect in the brush colour.
    void FrameRect(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    // A rectangle whose corners are quarters of an X3 x Y3 ellipse.
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void RoundRect(const TRect& Rect, int CX, int CY) { RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, CX, CY); }
    // Fewer than two points draw nothing; two points draw their line.
    void Polygon(const std::vector<TPoint>& Points);
    void Polyline(const std::vector<TPoint>& Points);

    void MoveTo(int X, int Y) { penPos_ = TPoint(X, Y); }
    void LineTo(int X, int Y);
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint value) { penPos_ = value; }

    // Text with its top-left at (X, Y); moves the pen position to the end
    // of the text, as the classic canvas does.
    void TextOut(int X, int Y, const QString& Text);
    // Text at (X, Y) clipped to Rect; in opaque mode Rect is filled first.
    void TextRect(const TRect& Rect, int X, int Y, const QString& Text);
    // The building block of text drawing: Text with its top-left at (X, Y),
    // rotated by the font's Orientation about that point, clipped to Clip
    // when given; the characters at the indexes in Underlined get an
    // underline (keyboard accelerators). Opaque mode fills the text cell.
    // Does not move the pen position.
    void DrawTextRun(int X, int Y, const QString& Text, const TRect* Clip = nullptr,
                     const std::vector<int>& Underlined = {});

    int TextWidth(const QString& Text);
    // Ascent plus descent of the current font (the same for every text).
    int TextHeight(const QString& Text);
    TSize TextExtent(const QString& Text);
    // Metrics of the current font on this device, for text layout.
    const QFontMetrics& FontMetrics();

    // Clipping: drawing is limited to the clip region until it is cleared.
    // HasClip tells whether the canvas itself has set one.
    bool HasClip() const;
    // The bounding rectangle of the area drawing can reach: the clip region
    // (within a borrowed painter's own clip), else the device (empty
    // without a device).
    TRect ClipRect() const;
    QRegion ClipRegion() const;
    void SetClipRect(const TRect& Rect);
    void SetClipRegion(const QRegion& Region);
    // Limits the clip to its common part with Rect.
    void IntersectClipRect(const TRect& Rect);
    void ClearClip();

    // Bitmaps: Draw honours the bitmap's transparent colour; StretchDraw
    // scales it into Rect; CopyRect copies a part of another canvas that
    // paints into an image (other sources copy nothing).
    void Draw(int X, int Y, const TBitmap& Bitmap);
    void StretchDraw(const TRect& Rect, const TBitmap& Bitmap);
    void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);
    void DrawImage(int X, int Y, const QImage& Image);

    // Reads a pixel of an image device; clNone outside it or without one.
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Color);

private:
    struct State;
    struct FontEntry;
    // The Qt font and metrics of the current font on the current device.
    FontEntry& CurrentFont();
    int Advance(FontEntry& entry, const QString& Text);
    const QStaticText& Layout(FontEntry& entry, const QString& Text);
    void FillWith(const TRect& Rect, TColor Color);
    void FillWithBrush(const TRect& Rect);
    void PlotLine(TPoint From, TPoint To, bool IncludeEnd);
    void PlotWideLine(TPoint From, TPoint To);
    void SyncBkMode() const;
    QImage* ImageDevice() const;
    void ApplyClip();
    std::optional<QRegion> EffectiveClip() const;

    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> own_;
    QPainter* borrowed_ = nullptr;
    TFont font_;
    TPen pen_;
    TBrush brush_;
    TPoint penPos_;
    std::unique_ptr<State> state_;
    mutable std::uint64_t seenBrushRevision_ = 0;
    mutable TBkMode bkMode_ = bkOpaque;
    mutable TColor bkColor_ = clWhite;
};
