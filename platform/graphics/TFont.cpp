/*
 * Describes a font whose setters store a value and call Changed only when it really differs. Size
 * is not stored: it is converted to and from Height through pixelsPerInch_ with mulDiv rounding.
 * Copy construction takes every value but no handler, while assignment goes through Assign, so the
 * target keeps its own OnChange and fires it once. ToQFont and SetFromQFont translate to and from
 * a QFont. SetFromQFont fills a copy and assigns it back, so several changes count as one.
 */
#include "platform/graphics/TFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Integer a * b / c rounded half away from zero, the classic MulDiv.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long n = static_cast<long long>(a) * b;
    // Doubling the product and adding |c| before dividing by 2|c| rounds the magnitude half up;
    // the sign is applied afterwards, so 3*1/2 gives 2 and -3*1/2 gives -2.
    const long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

constexpr int defaultSize = 8;

} // namespace

// Height starts as -mulDiv(8, 96, 72) = -11 pixels, which is 8 points at the default 96 pixels per
// inch.
TFont::TFont()
    : name_(QStringLiteral("Arial")), height_(-mulDiv(defaultSize, 96, 72)), color_(clWindowText)
{
}

TFont::TFont(const TFont& other)
    : TGraphicsObject(other), name_(other.name_), height_(other.height_), style_(other.style_),
      color_(other.color_), orientation_(other.orientation_), pixelsPerInch_(other.pixelsPerInch_)
{
}

TFont& TFont::operator=(const TFont& other)
{
    Assign(other);
    return *this;
}

void TFont::SetName(const QString& value)
{
    if (value == name_ || value.isEmpty())
        return;
    name_ = value;
    Changed();
}

int TFont::Size() const
{
    return -mulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int value)
{
    // At 96 pixels per inch, Size 10 gives Height -13 (960/72 = 13.33), and Size() reads
    // -mulDiv(-13, 72, 96) = 10 back.
    SetHeight(-mulDiv(value, pixelsPerInch_, 72));
}

void TFont::SetHeight(int value)
{
    if (value == height_)
        return;
    height_ = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    if (value == style_)
        return;
    style_ = value;
    Changed();
}

void TFont::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    Changed();
}

void TFont::SetOrientation(int value)
{
    // Folds any angle into [0, 3600): -450 becomes 3150 and 7200 becomes 0, so equal angles
    // compare equal in the change test.
    value %= 3600;
    if (value < 0)
        value += 3600;
    if (value == orientation_)
        return;
    orientation_ = value;
    Changed();
}

void TFont::SetPixelsPerInch(int value)
{
    if (value <= 0 || value == pixelsPerInch_)
        return;
    pixelsPerInch_ = value;
    Changed();
}

bool TFont::SameAs(const TFont& other) const
{
    return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
           color_ == other.color_ && orientation_ == other.orientation_ &&
           pixelsPerInch_ == other.pixelsPerInch_;
}

void TFont::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TFont*>(Source);
    // A source of another type, the font itself or an identical font leaves everything untouched
    // and fires nothing.
    if (!src || src == this || SameAs(*src))
        return;
    name_ = src->name_;
    height_ = src->height_;
    style_ = src->style_;
    color_ = src->color_;
    orientation_ = src->orientation_;
    pixelsPerInch_ = src->pixelsPerInch_;
    Changed();
}

QFont TFont::ToQFont() const
{
    QFont font(name_);
    const int defaultPixels = mulDiv(defaultSize, pixelsPerInch_, 72);
    if (height_ < 0) {
        font.setPixelSize(-height_);
    } else if (height_ > 0) {
        // A positive height is the whole cell (ascent + descent); the pixel
        // size Qt wants is the character height, found by scaling once.
        font.setPixelSize(height_);
        // One measurement at the cell height gives the ratio of cell to pixel size: Height 16 with
        // a measured cell of 19 sets pixel size round(256 / 19) = 13, and never less than 1.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(height_ * height_ / cell))));
    } else {
        font.setPixelSize(defaultPixels);
    }
    font.setBold(style_.Contains(fsBold));
    font.setItalic(style_.Contains(fsItalic));
    font.setUnderline(style_.Contains(fsUnderline));
    font.setStrikeOut(style_.Contains(fsStrikeOut));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

void TFont::SetFromQFont(const QFont& font)
{
    // Changes go into a copy first, so Assign below fires OnChange once, and not at all when
    // nothing differs; colour, orientation and resolution stay as they are.
    TFont next(*this);
    next.name_ = font.family().isEmpty() ? name_ : font.family();
    // A QFont sized in points is converted at this font's resolution, so 12 points at 96 gives
    // Height -16; when neither size is set, Height is kept.
    if (font.pixelSize() > 0)
        next.height_ = -font.pixelSize();
    else if (font.pointSizeF() > 0)
        next.height_ = -static_cast<int>(std::lround(font.pointSizeF() * pixelsPerInch_ / 72.0));
    TFontStyles style;
    if (font.bold())
        style.Include(fsBold);
    if (font.italic())
        style.Include(fsItalic);
    if (font.underline())
        style.Include(fsUnderline);
    if (font.strikeOut())
        style.Include(fsStrikeOut);
    next.style_ = style;
    Assign(next);
}
