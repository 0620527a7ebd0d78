#pragma once
// A list of images of one size, drawn by index (item images, header images,
// markup "IDX:" images).
//
// A component, because the planner and the header refer to an image list
// owned elsewhere and clear that reference when the list is destroyed.
#include "platform/core/Events.h"
#include "platform/core/TNonVisualComponent.h"
#include "platform/graphics/TColor.h"

#include <QImage>
#include <vector>

class TBitmap;
class TCanvas;

class TImageList : public TNonVisualComponent {
public:
    explicit TImageList(TComponent* AOwner = nullptr);
    TImageList(int Width, int Height, TComponent* AOwner = nullptr);

    // Changing the image size removes all images.
    int Width() const { return width_; }
    void SetWidth(int value);
    int Height() const { return height_; }
    void SetHeight(int value);
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds the bitmap; a bitmap several images wide is cut into images of
    // Width. Mask, when given, is the same size: its white pixels become
    // transparent. Returns the index of the first image added, or -1 when
    // the bitmap is empty, not Height high or narrower than Width.
    int Add(const TBitmap& Image, const TBitmap* Mask = nullptr);
    // As Add, with the pixels of MaskColor made transparent.
    int AddMasked(const TBitmap& Image, TColor MaskColor);
    // As Add, from a Qt image (alpha kept).
    int AddImage(const QImage& Image);
    // Out-of-range indexes do nothing.
    void Delete(int Index);
    void Clear();

    // Draws image Index with its top-left at (X, Y); a disabled image is
    // drawn greyed and faded. An index out of range draws nothing.
    void Draw(TCanvas& Canvas, int X, int Y, int Index, bool Enabled = true) const;
    // Copies image Index into Image (resized to the image size); false and
    // Image unchanged for an index out of range.
    bool GetBitmap(int Index, TBitmap& Image) const;
    // Image Index, or a null image for an index out of range.
    QImage GetImage(int Index) const;

    // Fired after images were added, removed or the size changed.
    TNotifyEvent OnChange;

private:
    int AddStrip(const QImage& strip);
    void Changed();

    int width_ = 16;
    int height_ = 16;
    std::vector<QImage> images_;
};
