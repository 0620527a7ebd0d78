/*
 * Keeps a list of equally sized images, each stored as premultiplied ARGB. Every add path converts
 * its source to 32-bit ARGB, clears the pixels chosen as transparent and hands the result to
 * AddStrip, which cuts it into Width-wide pieces. Each change to the list or its size ends in
 * Changed, which fires OnChange. A disabled image is greyed at draw time, so no second set of
 * images is stored.
 */
#include "platform/graphics/TImageList.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

#include <QPainter>

namespace {

// A disabled image: grey levels lifted halfway to white, alpha kept, the
// way toolkits show an unavailable command.
QImage greyed(const QImage& source)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int grey = qGray(c);
            // Each grey level moves halfway towards white: grey 100 becomes 100 + 155/2 = 177.
            const int light = grey + (255 - grey) / 2;
            line[x] = qRgba(light, light, light, qAlpha(c));
        }
    }
    return out;
}

} // namespace

TImageList::TImageList(TComponent* AOwner) : TNonVisualComponent(AOwner) {}

TImageList::TImageList(int Width, int Height, TComponent* AOwner) : TNonVisualComponent(AOwner)
{
    width_ = std::max(1, Width);
    height_ = std::max(1, Height);
}

void TImageList::SetWidth(int value)
{
    value = std::max(1, value);
    if (value == width_)
        return;
    width_ = value;
    // The stored images were cut at the old width, so they are dropped rather than kept at a size
    // that no longer matches.
    images_.clear();
    Changed();
}

void TImageList::SetHeight(int value)
{
    value = std::max(1, value);
    if (value == height_)
        return;
    height_ = value;
    images_.clear();
    Changed();
}

int TImageList::AddStrip(const QImage& strip)
{
    // A null strip, one of the wrong height or one narrower than a single image adds nothing and
    // fires nothing.
    if (strip.isNull() || strip.height() != height_ || strip.width() < width_)
        return -1;
    const int first = Count();
    // Only whole images are taken: a 40-pixel strip at Width 16 gives images at x 0 and 16, and
    // its last 8 columns are dropped.
    for (int x = 0; x + width_ <= strip.width(); x += width_)
        images_.push_back(strip.copy(x, 0, width_, height_).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    Changed();
    return first;
}

int TImageList::Add(const TBitmap& Image, const TBitmap* Mask)
{
    QImage strip = Image.DrawnImage().convertToFormat(QImage::Format_ARGB32);
    // Only the area where bitmap and mask overlap is checked; a mask pixel whose RGB is exactly
    // white clears the image pixel to fully transparent.
    if (Mask && !Mask->Empty()) {
        const QImage& mask = Mask->Image();
        for (int y = 0; y < std::min(strip.height(), mask.height()); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < std::min(strip.width(), mask.width()); ++x)
                if ((mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    line[x] = 0;
        }
    }
    return AddStrip(strip);
}

int TImageList::AddMasked(const TBitmap& Image, TColor MaskColor)
{
    QImage strip = Image.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToQColor(MaskColor).rgb() & 0xFFFFFF;
    // With clNone no colour is keyed, and every pixel keeps its colour.
    if (MaskColor != clNone) {
        for (int y = 0; y < strip.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
    }
    return AddStrip(strip);
}

int TImageList::AddImage(const QImage& Image)
{
    return AddStrip(Image);
}

void TImageList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    images_.erase(images_.begin() + Index);
    Changed();
}

void TImageList::Clear()
{
    if (images_.empty())
        return;
    images_.clear();
    Changed();
}

void TImageList::Draw(TCanvas& Canvas, int X, int Y, int Index, bool Enabled) const
{
    if (Index < 0 || Index >= Count())
        return;
    const QImage& image = images_[static_cast<size_t>(Index)];
    // The greyed copy is made on each draw and not kept.
    Canvas.DrawImage(X, Y, Enabled ? image : greyed(image));
}

bool TImageList::GetBitmap(int Index, TBitmap& Image) const
{
    if (Index < 0 || Index >= Count())
        return false;
    Image.SetImage(images_[static_cast<size_t>(Index)]);
    return true;
}

QImage TImageList::GetImage(int Index) const
{
    if (Index < 0 || Index >= Count())
        return QImage();
    return images_[static_cast<size_t>(Index)];
}

void TImageList::Changed()
{
    fire(OnChange, static_cast<TObject*>(this));
}
