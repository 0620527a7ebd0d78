#include "dezevorar/TDBDaySource.h"

#include "dezevorar/TDEZevorar.h"
#include "dezevorar/TDEZevorarDataLink.h"
#include "dezevorar/TSourceDataScope.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "platform/core/TStringList.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"

#include <cmath>

namespace {

constexpr int MinutesPerDay = 1440;

// Keeps the counter raised for an operation that needs no dataset scope.
class CounterGuard {
public:
    explicit CounterGuard(TItemSource& source) : source_(source) { source_.BeginUpdate(); }
    ~CounterGuard() { source_.EndUpdate(); }
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    TItemSource& source_;
};

// Many items change at once: one overlap layout and repaint at the end.
class ItemsUpdate {
public:
    explicit ItemsUpdate(TPlannerItems* items) : items_(items) { items_->BeginUpdate(); }
    ~ItemsUpdate() { items_->EndUpdate(); }
    ItemsUpdate(const ItemsUpdate&) = delete;
    ItemsUpdate& operator=(const ItemsUpdate&) = delete;

private:
    TPlannerItems* items_;
};

// A record that ends at 00:00 of the day after its start ends at the
// bottom of a display that runs to 24:00.
bool EndsAtMidnightAfter(TDateTime start, TDateTime end)
{
    return end > start && std::trunc(end) == std::trunc(start) + 1 && std::fabs(end - std::trunc(end)) < 0.5 / 86400;
}

QString NotesText(const TStringList* text)
{
    QString notes;
    for (const QString& line : text->Lines())
        notes += line + QStringLiteral("\r\n");
    return notes;
}

} // namespace

TDBDaySource::TDBDaySource(TComponent* AOwner) : TDBItemSource(AOwner) {}

void TDBDaySource::SetDay(TDateTime Value)
{
    if (day_ == Value)
        return;
    day_ = std::trunc(Value);
    // While the stored form is read the planner and the dataset are not
    // ready yet; the first load comes when the dataset opens.
    if (IsLoading())
        return;
    ClearItems();
    LoadItems();
}

bool TDBDaySource::IsReady() const
{
    // A disabled data source cuts the link off from the dataset's
    // notifications: items loaded then would silently stop following
    // their records, so the source waits until the link is active again.
    if (KeyField().isEmpty() || !FPlanner || !DataSource() || !DataLink()->Active())
        return false;
    const TDataSet* ds = DataSource()->DataSet();
    return ds && ds->Active() && !StartTimeField().isEmpty() && !EndTimeField().isEmpty();
}

int TDBDaySource::SpanDays() const
{
    if (mode_ == dmMultiResource)
        return 1;
    return FPlanner ? FPlanner->Positions() : 1;
}

bool TDBDaySource::InSpan(TDateTime Start) const
{
    return day_ < Start && Start < day_ + SpanDays();
}

TPlannerItem* TDBDaySource::ChangedItem() const
{
    return FPlanner ? FPlanner->Items()->ChangedItem() : nullptr;
}

void TDBDaySource::GoNext()
{
    day_ += dayIncrement_;
    TDBItemSource::GoNext();
}

void TDBDaySource::GoPrev()
{
    day_ -= dayIncrement_;
    TDBItemSource::GoPrev();
}

void TDBDaySource::PlannerChanged()
{
    if (FPlanner)
        FPlanner->Mode()->SetPlannerType(plDay);
}

// --- record to item -----------------------------------------------------------

void TDBDaySource::ReadPlace(TDataSet& D, TPlannerItem* Item, TDateTime Start, const int* Position)
{
    const TDateTime end = D.FieldByName(EndTimeField())->AsDateTime();
    Item->SetItemStartTime(Start);
    if (EndsAtMidnightAfter(Start, end)) {
        // The item's end setter keeps only the time of day, which would put
        // this end at the top of the day; it belongs at the bottom.
        const TPlannerDisplay* display = FPlanner->Display();
        Item->SetItemEnd((MinutesPerDay - 1) / display->DisplayUnit() - display->DisplayStart() + 1);
        Item->ItemEndPrecise = MinutesPerDay;
    } else {
        Item->SetItemEndTime(end);
    }
    if (mode_ == dmMultiDay)
        Item->SetItemPos(static_cast<int>(std::nearbyint(std::trunc(Start - day_))));
    else if (!ResourceField().isEmpty())
        Item->SetItemPos(Position ? *Position : D.FieldByName(ResourceField())->AsInteger());
}

void TDBDaySource::ReadContent(TDataSet& D, TPlannerItem* Item)
{
    if (!SubjectField().isEmpty())
        Item->SetCaptionText(D.FieldByName(SubjectField())->AsString());
    if (!NotesField().isEmpty()) {
        Item->Text()->SetText(D.FieldByName(NotesField())->AsString());
        Item->InvalidateItem();
    }
    if (!D.CanModify()) {
        Item->SetFixedPos(true);
        Item->SetFixedSize(true);
        Item->SetReadOnly(true);
    }
    fire(OnFieldsToItem, this, D.Fields(), Item);
}

void TDBDaySource::LoadItems()
{
    if (IsUpdating() || !IsReady())
        return;
    TDataSet& D = *DataSet();
    TPlannerItems* items = FPlanner->Items();
    TSourceDataScope scope(*this, D);
    fire(OnSetFilter, this);
    ItemsUpdate bulk(items);
    scope.DisableControls();
    scope.KeepBookmark();
    D.First();
    const bool mapsResources = mode_ == dmMultiResource && !ResourceField().isEmpty() && OnResourceToPosition;
    int position = 0; // carried from record to record, as handlers expect
    while (!D.Eof()) {
        const TDateTime start = D.FieldByName(StartTimeField())->AsDateTime();
        const bool inSpan = InSpan(start);
        bool accept = true;
        if (inSpan && mapsResources)
            OnResourceToPosition(this, D.FieldByName(ResourceField()), position, accept);
        if (inSpan && accept && OnAccept)
            OnAccept(this, D.Fields(), accept);
        if (inSpan && accept) {
            const QString key = D.FieldByName(KeyField())->AsString();
            TPlannerItem* item = items->FindKey(key);
            if (!item)
                item = items->Add();
            item->Assign(FPlanner->DefaultItem());
            ReadPlace(D, item, start, mapsResources ? &position : nullptr);
            item->RecordKey = D.FieldByName(KeyField())->AsString();
            ReadContent(D, item);
        }
        D.Next();
    }
    scope.Finish();
}

void TDBDaySource::ReadItem()
{
    if (!IsReady())
        return;
    TPlannerItem* item = ChangedItem();
    if (!item)
        return;
    TDataSet& D = *DataSet();
    const TDateTime start = D.FieldByName(StartTimeField())->AsDateTime();
    int position = item->ItemPos();
    const bool mapsResources = mode_ == dmMultiResource && !ResourceField().isEmpty() && OnResourceToPosition;
    if (mapsResources) {
        bool accept = true; // not consulted: the record is shown already
        OnResourceToPosition(this, D.FieldByName(ResourceField()), position, accept);
    }
    ReadPlace(D, item, start, mapsResources ? &position : nullptr);
    ReadContent(D, item);
}

void TDBDaySource::SyncRecord(const QString& Key)
{
    if (IsUpdating() || Key.isEmpty() || !FPlanner)
        return;
    CounterGuard guard(*this);
    TPlannerItems* items = FPlanner->Items();
    if (TPlannerItem* item = items->FindKey(Key)) {
        items->SetChangedItem(item);
        ReadItem();
        return;
    }
    if (!IsReady())
        return;
    if (!InSpan(DataSet()->FieldByName(StartTimeField())->AsDateTime()))
        return;
    TPlannerItem* item = items->Add();
    item->RecordKey = Key;
    items->SetChangedItem(item);
    ReadItem();
}

// --- item to record -----------------------------------------------------------

void TDBDaySource::WriteFields(TDataSet& D, TPlannerItem* Item)
{
    const TDateTime base = mode_ == dmMultiDay ? day_ + Item->ItemPos() : day_;
    const TDateTime start = base + Item->ItemStartTime();
    // A day item's end time folds whole days away: an end at 24:00 reads
    // 00:00 and must be stored on the next day, never before the start.
    TDateTime end = base + Item->ItemEndTime();
    if (FPlanner->Mode()->PlannerType() == plDay && Item->ItemEndPrecise >= MinutesPerDay)
        end += Item->ItemEndPrecise / MinutesPerDay;
    if (end < start)
        end = start;
    D.FieldByName(StartTimeField())->SetAsDateTime(start);
    D.FieldByName(EndTimeField())->SetAsDateTime(end);
    if (mode_ == dmMultiResource && !ResourceField().isEmpty()) {
        TField* resource = D.FieldByName(ResourceField());
        if (OnPositionToResource)
            OnPositionToResource(this, resource, Item->ItemPos());
        else
            resource->SetAsInteger(Item->ItemPos());
    }
    if (!SubjectField().isEmpty())
        D.FieldByName(SubjectField())->SetAsString(Item->CaptionText());
    if (!NotesField().isEmpty())
        D.FieldByName(NotesField())->SetAsString(NotesText(Item->Text()));
    fire(OnItemToFields, this, D.Fields(), Item);
}

void TDBDaySource::WriteItem()
{
    if (IsUpdating() || !IsReady())
        return;
    TPlannerItem* item = ChangedItem();
    if (!item)
        return;
    TDataSet& D = *DataSet();
    TSourceDataScope scope(*this, D);
    scope.KeepBookmark();
    // An item whose record is gone (deleted elsewhere, never stored) has
    // nothing to write to; the current record is someone else's.
    if (!D.Locate(KeyField(), item->RecordKey)) {
        scope.FinishInPlace();
        return;
    }
    scope.StartingEdit();
    D.Edit();
    WriteFields(D, item);
    D.Post();
    scope.EditPosted();
    scope.Finish();
}

void TDBDaySource::InsertItem()
{
    if (!IsReady())
        return;
    TPlannerItem* item = ChangedItem();
    if (!item)
        return;
    TDataSet& D = *DataSet();
    TSourceDataScope scope(*this, D);
    scope.KeepBookmark();
    scope.StartingEdit();
    D.Append();
    TField* key = D.FieldByName(KeyField());
    key->SetAsString(CreateKey());
    // The item holds the key as the field stores it (cut to its size).
    item->RecordKey = key->AsString();
    WriteFields(D, item);
    D.Post();
    scope.EditPosted();
    scope.Finish();
}

void TDBDaySource::DeleteItem(TDEZevorar* APlanner)
{
    if (!IsReady() || !APlanner)
        return;
    TPlannerItem* item = APlanner->Items()->ChangedItem();
    if (!item)
        return;
    TDataSet& D = *DataSet();
    TSourceDataScope scope(*this, D);
    if (D.Locate(KeyField(), item->RecordKey))
        D.Delete();
    scope.FinishInPlace();
}

void TDBDaySource::SelectItem()
{
    if (IsUpdating() || !IsReady())
        return;
    TPlannerItem* item = ChangedItem();
    if (!item)
        return;
    TDataSet& D = *DataSet();
    TSourceDataScope scope(*this, D);
    // The located record stays current, so that editors on the same data
    // source show the selected item's record.
    D.Locate(KeyField(), item->RecordKey);
    scope.FinishInPlace();
}

void TDBDaySource::PurgeItems()
{
    if (IsUpdating() || !IsReady())
        return;
    TDataSet& D = *DataSet();
    TPlannerItems* items = FPlanner->Items();
    TSourceDataScope scope(*this, D);
    fire(OnSetFilter, this);
    scope.KeepBookmark();
    D.First();
    for (int i = 0; i < items->Count(); ++i)
        items->Items(i)->SyncMark = false;
    for (; !D.Eof(); D.Next()) {
        if (!InSpan(D.FieldByName(StartTimeField())->AsDateTime()))
            continue;
        if (TPlannerItem* item = items->FindKey(D.FieldByName(KeyField())->AsString()))
            item->SyncMark = true;
    }
    {
        ItemsUpdate bulk(items);
        for (int i = items->Count() - 1; i >= 0; --i)
            if (!items->Items(i)->SyncMark)
                items->Delete(i);
    }
    scope.Finish();
}
