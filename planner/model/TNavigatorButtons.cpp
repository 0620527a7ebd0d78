/*
 * Each setter stores through ChangeAndApply, which reports pcNavigator to the host only when
 * AssignIfChanged reports a change. Assign copies every value at once and reports once, even when
 * nothing differed. Without a host, values are stored but never reported.
 */
#include "planner/model/TNavigatorButtons.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TComponent.h"

TPersistent* TNavigatorButtons::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

void TNavigatorButtons::Apply()
{
    if (host_)
        host_->Changed(pcNavigator);
}

template <class T>
void TNavigatorButtons::ChangeAndApply(T& field, const T& value)
{
    if (AssignIfChanged(field, value))
        Apply();
}

void TNavigatorButtons::SetVisible(bool value) { ChangeAndApply(v_.Visible, value); }
void TNavigatorButtons::SetFlat(bool value) { ChangeAndApply(v_.Flat, value); }
void TNavigatorButtons::SetShowHint(bool value) { ChangeAndApply(v_.ShowHint, value); }
void TNavigatorButtons::SetPrevHint(const QString& value) { ChangeAndApply(v_.PrevHint, value); }
void TNavigatorButtons::SetNextHint(const QString& value) { ChangeAndApply(v_.NextHint, value); }

// A source of another type, or this object itself, changes nothing and reports nothing.
void TNavigatorButtons::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TNavigatorButtons*>(Source);
    if (!other || other == this)
        return;
    v_ = other->v_;
    Apply();
}
