#include "dezevorar/TDEZevorarDataLink.h"

#include "dezevorar/TDBItemSource.h"
#include "platform/data/TField.h"

void TDEZevorarDataLink::ActiveChanged()
{
    TDataLink::ActiveChanged();
    // Not guarded: a closed dataset must empty the planner even while the
    // source is suspended; LoadItems checks the counter itself.
    itemSource_->ClearItems();
    itemSource_->LoadItems();
    itemSource_->RefreshPlanner();
}

void TDEZevorarDataLink::DataSetChanged()
{
    TDataLink::DataSetChanged();
}

void TDEZevorarDataLink::DataSetScrolled(int Distance)
{
    TDataLink::DataSetScrolled(Distance);
}

void TDEZevorarDataLink::RecordChanged(TField* Field)
{
    TDataLink::RecordChanged(Field);
    // The counter is checked first, so the source's own dataset calls cost
    // no field lookup. A source without a key field is not set up yet and
    // has nothing to look up; a key field the dataset lacks raises.
    if (itemSource_->IsUpdating() || itemSource_->KeyField().isEmpty())
        return;
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return;
    itemSource_->SyncRecord(ds->FieldByName(itemSource_->KeyField())->AsString());
}
