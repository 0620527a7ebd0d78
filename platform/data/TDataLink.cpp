#include "platform/data/TDataLink.h"

#include "platform/data/TDataSource.h"

TDataLink::~TDataLink()
{
    // No virtual calls from here: the descendant is already gone.
    if (dataSource_)
        dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* value)
{
    if (value == dataSource_)
        return;
    if (dataSource_)
        dataSource_->RemoveLink(this);
    dataSource_ = value;
    if (dataSource_)
        dataSource_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const
{
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Edit()
{
    TDataSet* ds = DataSet();
    if (active_ && ds && !editing_ && ds->CanModify())
        ds->Edit();
    return editing_;
}

void TDataLink::UpdateRecord()
{
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::UpdateState()
{
    const TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    const bool active = state != dsInactive;
    // Switching from one open dataset to another leaves the link active,
    // but everything it holds came from the old dataset: it must hear of
    // the change as much as of an open or a close.
    const TDataSet* dataSet = active ? DataSet() : nullptr;
    if (active != active_ || dataSet != activeDataSet_) {
        active_ = active;
        activeDataSet_ = dataSet;
        ActiveChanged();
    }
    const bool editing = active_ && (state == dsEdit || state == dsInsert);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent Event, TField* Field, int Info)
{
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!active_)
        return;
    switch (Event) {
    case deFieldChange:
        if (!updating_)
            RecordChanged(Field);
        break;
    case deRecordChange:
        if (!updating_)
            RecordChanged(nullptr);
        break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(Info); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deUpdateState: break;
    }
}
