#pragma once
// A picture in memory with a canvas to draw on it.
//
// The pixels live in a QImage (32-bit, alpha kept). Resizing or loading
// closes the canvas's painter first, so the canvas can be used again right
// away. OnChange fires when the picture is replaced or resized (not for
// drawing on its canvas), so owners such as a background setting can
// repaint.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TGraphicsObject.h"

#include <QString>
#include <memory>

class QImage;
class TCanvas;

class TBitmap : public TGraphicsObject {
public:
    TBitmap();
    TBitmap(int Width, int Height);
    ~TBitmap() override;

    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    void SetWidth(int value) { SetSize(value, Height()); }
    void SetHeight(int value) { SetSize(Width(), value); }
    // New pixels are white; kept pixels keep their colour. Negative sizes
    // count as 0.
    void SetSize(int Width, int Height);
    bool Empty() const { return Width() == 0 || Height() == 0; }

    TCanvas& Canvas();

    // Reads an image file (BMP, PNG, ...). On failure the bitmap is left as
    // it was and false is returned.
    bool LoadFromFile(const QString& FileName);
    bool SaveToFile(const QString& FileName) const;

    // The pixels, with any drawing on the canvas finished.
    const QImage& Image() const;
    void SetImage(const QImage& Image);

    // When Transparent, Draw leaves out the pixels of TransparentColor;
    // clDefault means the colour of the bottom-left pixel.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor value);
    // The image as Draw puts it on a canvas: with the transparent colour
    // made fully transparent when Transparent is set.
    QImage DrawnImage() const;

    void Assign(const TPersistent* Source) override;

private:
    std::unique_ptr<QImage> image_;
    std::unique_ptr<TCanvas> canvas_;
    bool transparent_ = false;
    TColor transparentColor_ = clDefault;
};
