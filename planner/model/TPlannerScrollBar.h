/*
 * The plain values sit in one TPlannerScrollBarValues struct, so Assign copies them in one step.
 * Every setter goes through ChangeAndApply, which notifies the host only on a real change.
 */
#pragma once
// Scroll bar settings of the planner's grid; the host applies them to the
// grid's scroll bars.
#include "planner/model/PlannerTypes.h"
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"

class TPlannerHost;

struct TPlannerScrollBarValues {
    bool Flat = false;
    TPlannerScrollStyle Style = ssNormal;
    int Width = 16;
    TColor Color = clBtnFace;
};

class TPlannerScrollBar : public TPersistent {
public:
    explicit TPlannerScrollBar(TPlannerHost* host) : host_(host) {}

    bool Flat() const { return v_.Flat; }
    void SetFlat(bool value);
    TPlannerScrollStyle Style() const { return v_.Style; }
    void SetStyle(TPlannerScrollStyle value);
    int Width() const { return v_.Width; }
    void SetWidth(int value);
    TColor Color() const { return v_.Color; }
    void SetColor(TColor value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    template <class T>
    void ChangeAndApply(T& field, const T& value);

    // Not owned and may be null; then GetOwner returns null and no change is reported.
    TPlannerHost* host_;
    TPlannerScrollBarValues v_;
};
