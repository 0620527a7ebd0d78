#include "dezevorar/TItemSource.h"

#include "dezevorar/TDEZevorar.h"
#include "planner/model/TPlannerItems.h"
#include "platform/text/Guid.h"

TItemSource::TItemSource(TComponent* AOwner) : TNonVisualComponent(AOwner) {}

TItemSource::~TItemSource()
{
    Destroying();
    // The planner hears of the removal through its free notification and
    // forgets this source; nothing here may call back into it.
}

void TItemSource::SetPlanner(TDEZevorar* APlanner)
{
    planner_ = APlanner;
    PlannerChanged();
}

void TItemSource::SetActive(bool Value)
{
    if (Value == active_)
        return;
    active_ = Value;
    if (!Value) {
        // Suspended: the planner is emptied and the counter stays raised,
        // which blocks every guarded operation until Active is set again.
        ClearItems();
        BeginUpdate();
        return;
    }
    if (updateCount_ > 0) {
        --updateCount_;
        if (updateCount_ == 0)
            Reload();
    }
}

void TItemSource::ClearItems()
{
    if (!planner_)
        return;
    TPlannerItems* items = planner_->Items();
    items->BeginUpdate();
    items->Clear();
    items->EndUpdate();
}

void TItemSource::RefreshPlanner()
{
    if (planner_)
        planner_->Invalidate();
}

void TItemSource::Reload()
{
    ClearItems();
    LoadItems();
}

void TItemSource::GoNext()
{
    ClearItems();
    LoadItems();
}

void TItemSource::GoPrev()
{
    ClearItems();
    LoadItems();
}

QString TItemSource::CreateKey()
{
    QString key;
    if (OnCreateKey) {
        OnCreateKey(this, planner_ ? planner_->Items()->ChangedItem() : nullptr, key);
        return key;
    }
    return CreateGuidString();
}
