#pragma once
// Flat scroll bar settings of the planner's grid. Qt draws its own scroll
// bars, so the settings are kept and stored and take no visual effect here.
#include "planner/PlannerTypes.h"
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"

class TPlanner;

class TPlannerScrollBar : public TPersistent {
public:
    explicit TPlannerScrollBar(TPlanner* planner) : planner_(planner) {}

    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TPlannerScrollStyle Style() const { return style_; }
    void SetStyle(TPlannerScrollStyle value);
    int Width() const { return width_; }
    void SetWidth(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // Applies the style to the grid's scroll bars (only while Flat).
    void ApplyScrollProps();
    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    TPlanner* planner_;
    bool flat_ = false;
    TPlannerScrollStyle style_ = ssNormal;
    int width_ = 16;
    TColor color_ = clBtnFace;
};
