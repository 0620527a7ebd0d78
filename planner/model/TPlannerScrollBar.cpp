/*
 * Each scroll bar setter stores its value and, only when the value differs and a host exists,
 * reports pcScrollBars so the host applies the settings to the grid again. Assign copies all
 * values at once and reports whenever a host exists.
 */
#include "planner/model/TPlannerScrollBar.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TComponent.h"

TPersistent* TPlannerScrollBar::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

template <class T>
void TPlannerScrollBar::ChangeAndApply(T& field, const T& value)
{
    // Setting the current value again costs no report.
    if (AssignIfChanged(field, value) && host_)
        host_->Changed(pcScrollBars);
}

void TPlannerScrollBar::SetFlat(bool value) { ChangeAndApply(v_.Flat, value); }
void TPlannerScrollBar::SetStyle(TPlannerScrollStyle value) { ChangeAndApply(v_.Style, value); }
void TPlannerScrollBar::SetWidth(int value) { ChangeAndApply(v_.Width, value); }
void TPlannerScrollBar::SetColor(TColor value) { ChangeAndApply(v_.Color, value); }

void TPlannerScrollBar::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerScrollBar*>(Source);
    if (!other || other == this)
        return;
    v_ = other->v_;
    if (host_)
        host_->Changed(pcScrollBars);
}
