#pragma once
// How many slots the time axis has, how long one slot is, how it is drawn
// and which slots count as working time. Every change refreshes the
// planner's axis (row or column count and slot size, item places).
//
// The four boundaries are also kept in absolute time units (value x
// DisplayUnit) so that changing the unit keeps them at the same clock time.
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"

class TPlanner;

class TPlannerDisplay : public TPersistent {
public:
    explicit TPlannerDisplay(TPlanner* planner = nullptr);

    int DisplayStart() const { return displayStart_; }
    void SetDisplayStart(int value);
    int DisplayEnd() const { return displayEnd_; }
    void SetDisplayEnd(int value);
    int DisplayScale() const { return displayScale_; }
    void SetDisplayScale(int value);
    int DisplayUnit() const { return displayUnit_; }
    void SetDisplayUnit(int value);
    int ActiveStart() const { return activeStart_; }
    void SetActiveStart(int value);
    int ActiveEnd() const { return activeEnd_; }
    void SetActiveEnd(int value);

    TColor ColorNonActive() const { return colorNonActive_; }
    void SetColorNonActive(TColor value);
    TColor ColorActive() const { return colorActive_; }
    void SetColorActive(TColor value);
    TColor ColorCurrent() const { return colorCurrent_; }
    void SetColorCurrent(TColor value);
    TColor ColorCurrentItem() const { return colorCurrentItem_; }
    void SetColorCurrentItem(TColor value);

    bool ShowCurrent() const { return showCurrent_; }
    void SetShowCurrent(bool value);
    bool ShowCurrentItem() const { return showCurrentItem_; }
    void SetShowCurrentItem(bool value);
    bool ScaleToFit() const { return scaleToFit_; }
    void SetScaleToFit(bool value);

    // Boundaries in time units (in a day planner: minutes since midnight).
    int AbsoluteDisplayStart() const { return absDisplayStart_; }
    int AbsoluteDisplayEnd() const { return absDisplayEnd_; }
    int AbsoluteActiveStart() const { return absActiveStart_; }
    int AbsoluteActiveEnd() const { return absActiveEnd_; }
    // Recomputes the absolute boundaries as value x DisplayUnit; the planner
    // calls it once its stored form has been read.
    void RecomputeAbsolute();

    // Sets DisplayScale so that every slot fits the grid's client area.
    void Fit();

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    void Refresh();

    TPlanner* planner_;
    int displayStart_ = 0;
    int displayScale_ = 24;
    int displayEnd_ = 47;
    int displayUnit_ = 30;
    int activeEnd_ = 40;
    int activeStart_ = 16;
    TColor colorNonActive_ = 0xC0C0C0;
    TColor colorActive_ = 0xFFFFFF;
    TColor colorCurrent_ = 0x00FFFF;
    TColor colorCurrentItem_ = 0x00FF00;
    int absActiveStart_ = 480;
    int absActiveEnd_ = 1200;
    int absDisplayStart_ = 0;
    int absDisplayEnd_ = 1410;
    bool showCurrent_ = false;
    bool showCurrentItem_ = false;
    bool scaleToFit_ = false;
    int savedScale_ = 24;
};
