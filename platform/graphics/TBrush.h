#pragma once
// The brush that fills shapes and, in opaque background mode, the cells of
// text. Setting Color on a clear brush makes it solid again, so that code
// written as "Brush.Color := X; FillRect" always fills.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TGraphicsObject.h"

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    TBrush() = default;
    TBrush(const TBrush& other);
    TBrush& operator=(const TBrush& other);

    TColor Color() const { return color_; }
    // Stores the colour; a bsClear brush becomes bsSolid.
    void SetColor(TColor value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value);

    // True when fills with this brush paint nothing (bsClear or clNone).
    bool IsClear() const { return style_ == bsClear || color_ == clNone; }
    bool IsHatch() const { return style_ >= bsHorizontal; }

    void Assign(const TPersistent* Source) override;
    void Assign(const TBrush& Source) { Assign(static_cast<const TPersistent*>(&Source)); }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};
