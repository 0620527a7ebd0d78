#pragma once
// The pen that outlines shapes and draws lines. Width is in pixels; a
// width-1 line covers exactly the pixels of its path (end point excluded
// for LineTo and Polyline, see TCanvas).
#include "platform/graphics/TColor.h"
#include "platform/graphics/TGraphicsObject.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TGraphicsObject {
public:
    TPen() = default;
    TPen(const TPen& other);
    TPen& operator=(const TPen& other);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // At least 1; smaller values are stored as 1.
    int Width() const { return width_; }
    void SetWidth(int value);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value);

    // True when lines in this pen paint nothing (psClear or clNone).
    bool IsClear() const { return style_ == psClear || color_ == clNone; }

    void Assign(const TPersistent* Source) override;
    void Assign(const TPen& Source) { Assign(static_cast<const TPersistent*>(&Source)); }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};
