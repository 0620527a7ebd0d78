#include "platform/data/TDataSource.h"

#include "platform/data/TDataLink.h"

#include <algorithm>

TDataSource::TDataSource(TComponent* AOwner)
    : TNonVisualComponent(AOwner)
{
}

TDataSource::~TDataSource()
{
    Destroying();
    OnStateChange = nullptr;
    OnDataChange = nullptr;
    OnUpdateData = nullptr;
    try {
        SetDataSet(nullptr);
    } catch (...) {
        // A link's handler raised; a destructor has no one to tell.
    }
    // The links stay alive; they simply have no data source any more.
    for (TDataLink* link : links_.TakeAll())
        link->dataSource_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* value)
{
    if (value == dataSet_)
        return;
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_.Set(value);
    if (dataSet_)
        dataSet_->AddDataSource(this);
    const TDataSetState before = state_;
    UpdateState();
    // Another open dataset in the same state: the links still have to
    // learn that their records come from somewhere else now.
    if (state_ == before && state_ != dsInactive)
        NotifyLinks(deUpdateState, nullptr, 0);
}

void TDataSource::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    UpdateState();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TNonVisualComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && dataSet_.Forget(AComponent))
        UpdateState();
}

void TDataSource::DataSetDestroyed()
{
    dataSet_.Set(nullptr);
    UpdateState();
}

void TDataSource::UpdateState()
{
    const TDataSetState state = enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
    if (state == state_)
        return;
    state_ = state;
    NotifyLinks(deUpdateState, nullptr, 0);
    fire(OnStateChange, this);
}

void TDataSource::DataEvent(TDataEvent Event, TField* Field, int Info)
{
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    if (state_ == dsInactive)
        return;
    NotifyLinks(Event, Field, Info);
    switch (Event) {
    case deFieldChange: fire(OnDataChange, this, Field); break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: fire(OnDataChange, this, nullptr); break;
    case deUpdateRecord: fire(OnUpdateData, this); break;
    case deUpdateState: break;
    }
}

void TDataSource::NotifyLinks(TDataEvent Event, TField* Field, int Info)
{
    // A link's handler may add or remove links.
    links_.ForEach([&](TDataLink* link) { link->DataEvent(Event, Field, Info); });
}

void TDataSource::AddLink(TDataLink* link)
{
    links_.Add(link);
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.Remove(link);
}
