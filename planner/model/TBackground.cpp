/*
 * Keeps the bitmap tiled behind the slots and reports pcRepaint to the host after every SetBitmap
 * or Assign from another background; GetOwner gives the host's component.
 */
#include "planner/model/TBackground.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/TComponent.h"

TPersistent* TBackground::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

// A null value leaves the bitmap as it is but still asks the host to repaint.
void TBackground::SetBitmap(const TBitmap* value)
{
    if (value)
        bitmap_.Assign(value);
    if (host_)
        host_->Changed(pcRepaint);
}

void TBackground::Assign(const TPersistent* Source)
{
    if (const auto* other = dynamic_cast<const TBackground*>(Source); other && other != this)
        SetBitmap(&other->bitmap_);
}
