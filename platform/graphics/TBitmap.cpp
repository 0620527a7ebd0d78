/*
 * Keeps a bitmap's pixels in a heap QImage that its TCanvas was built on, so the image object must
 * outlive the canvas and is only ever assigned into, never replaced. Methods that read or replace
 * the pixels call the canvas's Release first. Changed fires after a resize, a new image, or a new
 * transparency setting, but not when a call leaves things as they were.
 */
#include "platform/graphics/TBitmap.h"

#include "platform/graphics/TCanvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {
// Each stored image uses this format; SetImage and LoadFromFile convert to it.
constexpr QImage::Format bitmapFormat = QImage::Format_ARGB32_Premultiplied;
}

TBitmap::TBitmap() : image_(std::make_unique<QImage>()), canvas_(std::make_unique<TCanvas>(image_.get())) {}

TBitmap::TBitmap(int Width, int Height) : TBitmap()
{
    SetSize(Width, Height);
}

TBitmap::~TBitmap()
{
    // The canvas goes before the image it was built on.
    canvas_.reset();
}

int TBitmap::Width() const
{
    return image_->width();
}

int TBitmap::Height() const
{
    return image_->height();
}

void TBitmap::SetSize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    // An unchanged size returns here, with no Release and no Changed.
    if (Width == this->Width() && Height == this->Height())
        return;
    canvas_->Release();
    QImage next;
    // A zero width or height leaves a null image.
    if (Width > 0 && Height > 0) {
        next = QImage(Width, Height, bitmapFormat);
        if (next.isNull())
            return; // out of memory: keep the old picture rather than crash
        next.fill(Qt::white);
        if (!image_->isNull()) {
            QPainter p(&next);
            // Source mode copies the old pixels and their alpha over the white fill instead of
            // blending. For example, growing 10x10 to 20x10 keeps the left 10 columns and makes
            // the rest white.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, *image_);
        }
    }
    *image_ = next;
    Changed();
}

TCanvas& TBitmap::Canvas()
{
    return *canvas_;
}

bool TBitmap::LoadFromFile(const QString& FileName)
{
    QImage loaded;
    if (FileName.isEmpty() || !loaded.load(FileName))
        return false;
    SetImage(loaded);
    return true;
}

bool TBitmap::SaveToFile(const QString& FileName) const
{
    return Image().save(FileName);
}

const QImage& TBitmap::Image() const
{
    canvas_->Release();
    return *image_;
}

void TBitmap::SetImage(const QImage& Image)
{
    canvas_->Release();
    *image_ = Image.isNull() ? QImage() : Image.convertToFormat(bitmapFormat);
    Changed();
}

void TBitmap::SetTransparent(bool value)
{
    if (value == transparent_)
        return;
    transparent_ = value;
    Changed();
}

void TBitmap::SetTransparentColor(TColor value)
{
    if (value == transparentColor_)
        return;
    transparentColor_ = value;
    Changed();
}

QImage TBitmap::DrawnImage() const
{
    const QImage& image = Image();
    if (!transparent_ || image.isNull())
        return image;
    TColor key = transparentColor_;
    if (key == clDefault)
        key = FromQColor(QColor(image.pixel(0, image.height() - 1)));
    const QRgb wanted = ToQColor(key).rgb() & 0xFFFFFF;
    // Converting to straight ARGB32 makes the low 24 bits the unpremultiplied colour. Alpha is
    // ignored in the comparison, and each match becomes fully transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == wanted)
                line[x] = 0;
    }
    return out;
}

void TBitmap::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TBitmap*>(Source);
    // Non-bitmap sources and self-assignment change nothing.
    if (!src || src == this)
        return;
    canvas_->Release();
    *image_ = src->Image();
    transparent_ = src->transparent_;
    transparentColor_ = src->transparentColor_;
    Changed();
}
