#pragma once
// A font description: face name, size, style, colour and escapement.
//
// The size is kept as Height in pixels (negative: the height of the
// characters without internal leading; positive: the height of the whole
// character cell). Size in points is derived from it through PixelsPerInch:
// Size = -Height * 72 / PixelsPerInch, rounded half away from zero, so
// setting Size 8 at 96 pixels per inch gives Height -11, which reads back
// as Size 8.
//
// The default face is "Arial", which the setup maps to the metric-compatible
// Liberation Sans, so text measures the same on every machine.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFontStyles.h"
#include "platform/graphics/TGraphicsObject.h"

#include <QString>

class QFont;

class TFont : public TGraphicsObject {
public:
    TFont();
    // Copies the values; the copy has no OnChange handler.
    TFont(const TFont& other);
    // Same as Assign: keeps this font's handler and fires it once when a
    // value changed.
    TFont& operator=(const TFont& other);

    const QString& Name() const { return name_; }
    // An empty name is ignored: a font always names a face.
    void SetName(const QString& value);

    // Points; a value <= 0 is stored through Height like any other.
    int Size() const;
    void SetSize(int value);

    int Height() const { return height_; }
    void SetHeight(int value);

    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // Angle of the text's base line in tenths of a degree, counter-clockwise;
    // text is rotated about its start point. Values are kept in [0, 3600).
    int Orientation() const { return orientation_; }
    void SetOrientation(int value);

    // The resolution Size converts with (96 unless set).
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value);

    // Copies every value from another TFont (other sources are ignored) and
    // fires OnChange once when anything changed.
    void Assign(const TPersistent* Source) override;
    void Assign(const TFont& Source) { Assign(static_cast<const TPersistent*>(&Source)); }

    // True when every value equals the other font's.
    bool SameAs(const TFont& other) const;

    // The Qt font to draw with (pixel size from Height, no antialiasing, so
    // glyph edges are exact pixels like every other primitive).
    QFont ToQFont() const;
    // Takes face, pixel size and style from a Qt font; colour is left alone.
    void SetFromQFont(const QFont& font);

private:
    QString name_;
    int height_;
    TFontStyles style_;
    TColor color_;
    int orientation_ = 0;
    int pixelsPerInch_ = 96;
};
