/*
 * Keeps the header settings and reports each effective change to the host as a TPlannerChange.
 * Scalar settings live in one value struct and go through ChangeAndApply, which reports pcHeader
 * only when AssignIfChanged finds a different value. Captions and font are owned objects whose own
 * OnChange handlers report pcHeaderCaptions or pcHeader. With no host, changes are stored but
 * reported to nobody.
 */
#include "planner/model/TPlannerHeader.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TComponent.h"

// The handlers capture this, so captions_ and font_ report through this header for as long as it
// lives. An edit of a caption line goes to the host as pcHeaderCaptions rather than pcHeader.
TPlannerHeader::TPlannerHeader(TPlannerHost* host) : host_(host)
{
    captions_.OnChange = [this](TObject*) { Report(pcHeaderCaptions); };
    font_.OnChange = [this](TGraphicsObject*) { Report(pcHeader); };
}

TPersistent* TPlannerHeader::GetOwner() const
{
    // The owner for persistence is the host's component; a header without a host has none.
    return host_ ? host_->HostComponent() : nullptr;
}

void TPlannerHeader::Report(TPlannerChange what)
{
    if (host_)
        host_->Changed(what);
}

template <class T>
void TPlannerHeader::ChangeAndApply(T& field, const T& value)
{
    // Setting the value a field already holds leaves the host untouched.
    if (AssignIfChanged(field, value))
        Report(pcHeader);
}

void TPlannerHeader::SetAlignment(TAlignment value) { ChangeAndApply(v_.Alignment, value); }
void TPlannerHeader::SetAllowResize(bool value) { ChangeAndApply(v_.AllowResize, value); }
void TPlannerHeader::SetColor(TColor value) { ChangeAndApply(v_.Color, value); }
void TPlannerHeader::SetDragDrop(bool value) { ChangeAndApply(v_.DragDrop, value); }
void TPlannerHeader::SetReadOnly(bool value) { ChangeAndApply(v_.ReadOnly, value); }
void TPlannerHeader::SetHeight(int value) { ChangeAndApply(v_.Height, value); }
void TPlannerHeader::SetFlat(bool value) { ChangeAndApply(v_.Flat, value); }
void TPlannerHeader::SetImages(TImageList* value) { ChangeAndApply(v_.Images, value); }
void TPlannerHeader::SetImagePosition(TImagePosition value) { ChangeAndApply(v_.ImagePosition, value); }
void TPlannerHeader::SetItemHeight(int value) { ChangeAndApply(v_.ItemHeight, value); }
void TPlannerHeader::SetTextHeight(int value) { ChangeAndApply(v_.TextHeight, value); }
void TPlannerHeader::SetVAlignment(TVAlignment value) { ChangeAndApply(v_.VAlignment, value); }
void TPlannerHeader::SetVisible(bool value) { ChangeAndApply(v_.Visible, value); }

void TPlannerHeader::SetCaptions(const TStringList* value)
{
    // A null list is ignored; otherwise the lines are copied into the owned list, which stays the
    // one Captions() returns.
    if (value)
        captions_.Assign(value);
}

void TPlannerHeader::SetFont(const TFont* value)
{
    if (value)
        font_.Assign(value);
}

// Copies values, captions and font from another header of this type, then reports pcHeader once,
// even if nothing differed.
void TPlannerHeader::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerHeader*>(Source);
    if (!other || other == this)
        return;
    v_ = other->v_;
    captions_.Assign(&other->captions_);
    font_.Assign(&other->font_);
    Report(pcHeader);
}
