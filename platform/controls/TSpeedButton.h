#pragma once
// A small push button with a glyph and no focus, flat or raised.
#include "platform/controls/TCustomControl.h"
#include "platform/graphics/TBitmap.h"

#include <QString>

class TSpeedButton : public TCustomControl {
public:
    explicit TSpeedButton(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);

    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& value);
    // The glyph; its bottom-left pixel is the transparent colour.
    TBitmap& Glyph() { return glyph_; }
    void SetGlyph(const TBitmap& value);
    bool Down() const { return down_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void UpdateToolTip();

    bool flat_ = false;
    bool showHint_ = false;
    bool down_ = false;
    QString hint_;
    TBitmap glyph_;
};
