/*
 * Keeps the time axis settings and reports each change to the host. Boundaries and the unit send
 * pcAxis, plus pcFitScale while ScaleToFit is on. Working hours and colours send pcRepaint, and
 * the current-time flags send pcTimer. The setters keep the absolute boundaries in step with the
 * slot values; SetDisplayUnit converts through them, and RecomputeAbsolute rebuilds them after
 * loading.
 */
#include "planner/model/TPlannerDisplay.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TComponent.h"

#include <algorithm>

TPlannerDisplay::TPlannerDisplay(TPlannerHost* host) : host_(host)
{
    // With the defaults this gives 480, 1200, 0 and 1410, matching the stored absolute defaults.
    RecomputeAbsolute();
}

TPersistent* TPlannerDisplay::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

void TPlannerDisplay::AxisChanged()
{
    if (host_) {
        host_->Changed(pcAxis);
        if (v_.ScaleToFit)
            host_->Changed(pcFitScale);
    }
}

void TPlannerDisplay::Repaint()
{
    if (host_)
        host_->Changed(pcRepaint);
}

void TPlannerDisplay::RecomputeAbsolute()
{
    // Working hours count from DisplayStart, so it is added before scaling: ActiveStart 16,
    // DisplayStart 2, unit 30 gives (16 + 2) x 30 = 540.
    v_.AbsActiveStart = (v_.ActiveStart + v_.DisplayStart) * v_.DisplayUnit;
    v_.AbsActiveEnd = (v_.ActiveEnd + v_.DisplayStart) * v_.DisplayUnit;
    v_.AbsDisplayStart = v_.DisplayStart * v_.DisplayUnit;
    v_.AbsDisplayEnd = v_.DisplayEnd * v_.DisplayUnit;
}

// The boundary setters always report: the axis is refreshed even when a
// stored value is set again (item places are derived anew).
void TPlannerDisplay::SetDisplayStart(int value)
{
    v_.DisplayStart = value;
    v_.AbsDisplayStart = value * v_.DisplayUnit;
    AxisChanged();
}

void TPlannerDisplay::SetDisplayEnd(int value)
{
    v_.DisplayEnd = value;
    v_.AbsDisplayEnd = value * v_.DisplayUnit;
    AxisChanged();
}

// Reports pcAxis but never pcFitScale, so FitTo calling this does not ask for another fit.
void TPlannerDisplay::SetDisplayScale(int value)
{
    v_.DisplayScale = value;
    if (host_)
        host_->Changed(pcAxis);
}

void TPlannerDisplay::SetDisplayUnit(int value)
{
    // A zero or negative unit is ignored, which also keeps the divisions below from dividing by
    // zero.
    if (value <= 0)
        return;
    v_.DisplayUnit = value;
    if (host_ && host_->HostComponent()->IsLoading())
        return; // the stored slot values stand; RecomputeAbsolute follows
    // Same clock times in the new unit.
    v_.DisplayStart = v_.AbsDisplayStart / value;
    v_.DisplayEnd = v_.AbsDisplayEnd / value;
    v_.ActiveStart = v_.AbsActiveStart / value - v_.DisplayStart;
    v_.ActiveEnd = v_.AbsActiveEnd / value - v_.DisplayStart;
    AxisChanged();
}

void TPlannerDisplay::SetActiveStart(int value)
{
    v_.ActiveStart = value;
    // Uses the current DisplayStart and unit; only a repaint follows, since working hours change
    // colours, not the axis.
    v_.AbsActiveStart = (value + v_.DisplayStart) * v_.DisplayUnit;
    Repaint();
}

void TPlannerDisplay::SetActiveEnd(int value)
{
    v_.ActiveEnd = value;
    v_.AbsActiveEnd = (value + v_.DisplayStart) * v_.DisplayUnit;
    Repaint();
}

void TPlannerDisplay::SetColorNonActive(TColor value)
{
    if (AssignIfChanged(v_.ColorNonActive, value))
        Repaint();
}

void TPlannerDisplay::SetColorActive(TColor value)
{
    if (AssignIfChanged(v_.ColorActive, value))
        Repaint();
}

void TPlannerDisplay::SetColorCurrent(TColor value)
{
    if (AssignIfChanged(v_.ColorCurrent, value))
        Repaint();
}

void TPlannerDisplay::SetColorCurrentItem(TColor value)
{
    if (AssignIfChanged(v_.ColorCurrentItem, value))
        Repaint();
}

void TPlannerDisplay::SetShowCurrent(bool value)
{
    if (!AssignIfChanged(v_.ShowCurrent, value))
        return;
    Repaint();
    // Also reports pcTimer, since whether the current time is shown has changed.
    if (host_)
        host_->Changed(pcTimer);
}

void TPlannerDisplay::SetShowCurrentItem(bool value)
{
    if (!AssignIfChanged(v_.ShowCurrentItem, value))
        return;
    Repaint();
    if (!host_)
        return;
    host_->Changed(pcTimer);
    // Only switching off sends pcCurrentItemOff, telling the host that items no longer follow the
    // current time.
    if (!value)
        host_->Changed(pcCurrentItemOff);
}

void TPlannerDisplay::SetScaleToFit(bool value)
{
    if (!AssignIfChanged(v_.ScaleToFit, value))
        return;
    if (value) {
        // Remembers the manual scale before a fit replaces it; switching off restores it through
        // SetDisplayScale, which reports pcAxis.
        v_.SavedScale = v_.DisplayScale;
        if (host_)
            host_->Changed(pcFitScale);
    } else {
        SetDisplayScale(v_.SavedScale);
    }
}

void TPlannerDisplay::FitTo(int extent)
{
    const int slotCount = SlotCount();
    if (slotCount <= 0 || extent <= 0)
        return;
    // Example: 480 pixels over 48 slots gives 10; 30 pixels would give 0, so the scale is kept at
    // least 1. An unchanged scale sends no report.
    const int scale = std::max(extent / slotCount, 1);
    if (scale != v_.DisplayScale)
        SetDisplayScale(scale);
}

void TPlannerDisplay::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerDisplay*>(Source);
    if (!other || other == this)
        return;
    // Copies the absolutes and SavedScale too, so no recompute is needed; sends pcAxis and pcTimer
    // but neither pcFitScale nor pcRepaint.
    v_ = other->v_;
    if (host_) {
        host_->Changed(pcAxis);
        host_->Changed(pcTimer);
    }
}
