#pragma once
// How many slots the time axis has, how long one slot is, how it is drawn
// and which slots count as working time. Every change is reported to the
// host, which refreshes the axis (row or column count, slot size, item
// places) or repaints.
//
// The four boundaries are also kept in absolute time units ((value +
// DisplayStart for the working hours) x DisplayUnit) so that changing the
// unit keeps them at the same clock time.
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"

class TPlannerHost;

struct TPlannerDisplayValues {
    int DisplayStart = 0;
    int DisplayScale = 24;
    int DisplayEnd = 47;
    int DisplayUnit = 30;
    int ActiveEnd = 40;
    int ActiveStart = 16;
    TColor ColorNonActive = 0xC0C0C0;
    TColor ColorActive = 0xFFFFFF;
    TColor ColorCurrent = 0x00FFFF;
    TColor ColorCurrentItem = 0x00FF00;
    int AbsActiveStart = 480;
    int AbsActiveEnd = 1200;
    int AbsDisplayStart = 0;
    int AbsDisplayEnd = 1410;
    bool ShowCurrent = false;
    bool ShowCurrentItem = false;
    bool ScaleToFit = false;
    // The scale to go back to when ScaleToFit is switched off.
    int SavedScale = 24;
};

class TPlannerDisplay : public TPersistent {
public:
    explicit TPlannerDisplay(TPlannerHost* host = nullptr);

    int DisplayStart() const { return v_.DisplayStart; }
    void SetDisplayStart(int value);
    int DisplayEnd() const { return v_.DisplayEnd; }
    void SetDisplayEnd(int value);
    int DisplayScale() const { return v_.DisplayScale; }
    void SetDisplayScale(int value);
    int DisplayUnit() const { return v_.DisplayUnit; }
    void SetDisplayUnit(int value);
    // Working hours, in slots from DisplayStart.
    int ActiveStart() const { return v_.ActiveStart; }
    void SetActiveStart(int value);
    int ActiveEnd() const { return v_.ActiveEnd; }
    void SetActiveEnd(int value);

    TColor ColorNonActive() const { return v_.ColorNonActive; }
    void SetColorNonActive(TColor value);
    TColor ColorActive() const { return v_.ColorActive; }
    void SetColorActive(TColor value);
    TColor ColorCurrent() const { return v_.ColorCurrent; }
    void SetColorCurrent(TColor value);
    TColor ColorCurrentItem() const { return v_.ColorCurrentItem; }
    void SetColorCurrentItem(TColor value);

    bool ShowCurrent() const { return v_.ShowCurrent; }
    void SetShowCurrent(bool value);
    bool ShowCurrentItem() const { return v_.ShowCurrentItem; }
    void SetShowCurrentItem(bool value);
    bool ScaleToFit() const { return v_.ScaleToFit; }
    void SetScaleToFit(bool value);

    // Number of slots: DisplayEnd - DisplayStart + 1.
    int SlotCount() const { return v_.DisplayEnd - v_.DisplayStart + 1; }

    // Boundaries in time units (in a day planner: minutes since midnight).
    int AbsoluteDisplayStart() const { return v_.AbsDisplayStart; }
    int AbsoluteDisplayEnd() const { return v_.AbsDisplayEnd; }
    int AbsoluteActiveStart() const { return v_.AbsActiveStart; }
    int AbsoluteActiveEnd() const { return v_.AbsActiveEnd; }
    // Recomputes the absolute boundaries from the slot values; the planner
    // calls it once its stored form has been read.
    void RecomputeAbsolute();

    // Sets DisplayScale so that every slot fits into `extent` pixels.
    void FitTo(int extent);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    void AxisChanged();
    void Repaint();

    TPlannerHost* host_;
    TPlannerDisplayValues v_;
};
