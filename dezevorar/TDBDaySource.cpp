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
#include "platform/controls/MessageBox.h"
#include "platform/core/Exceptions.h"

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

// A record that ends on a later day than it starts (at 00:00 of the next
// day, across midnight, or days later) is shown to the bottom of its first
// day: a day planner has no room below 24:00.
bool EndsOnALaterDay(TDateTime start, TDateTime end)
{
    return end > start && std::trunc(end) > std::trunc(start);
}

int MinutesOfDay(TDateTime time)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(time, hour, minute, second, msec);
    return hour * 60 + minute;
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
    // The data source's Enabled flag is not consulted: applications disable
    // it to quiet their grids during a batch, and the planner must go on
    // showing and writing its records meanwhile.
    if (KeyField().isEmpty() || !planner_ || !DataSource())
        return false;
    const TDataSet* ds = DataSource()->DataSet();
    return ds && ds->Active() && !StartTimeField().isEmpty() && !EndTimeField().isEmpty();
}

int TDBDaySource::SpanDays() const
{
    if (mode_ == dmMultiResource)
        return 1;
    return planner_ ? planner_->Positions() : 1;
}

bool TDBDaySource::InSpan(TDateTime Start) const
{
    return day_ < Start && Start < day_ + SpanDays();
}

TPlannerItem* TDBDaySource::ChangedItem() const
{
    return planner_ ? planner_->Items()->ChangedItem() : nullptr;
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
    if (planner_)
        planner_->Mode()->SetPlannerType(plDay);
}

// --- record to item -----------------------------------------------------------

void TDBDaySource::ReadPlace(TDataSet& D, TPlannerItem* Item, TDateTime Start, const int* Position)
{
    const TDateTime end = D.FieldByName(EndTimeField())->AsDateTime();
    Item->SetItemStartTime(Start);
    if (EndsOnALaterDay(Start, end)) {
        // The item's end setter keeps only the time of day, which would put
        // this end above the start; it belongs at the bottom of the day.
        const TPlannerDisplay* display = planner_->Display();
        Item->SetItemEnd((MinutesPerDay - 1) / display->DisplayUnit() - display->DisplayStart() + 1);
        Item->ItemEndPrecise = MinutesPerDay;
    } else {
        Item->SetItemEndTime(end);
    }
    if (mode_ == dmMultiDay)
        Item->SetItemPos(RecordPosition(Start));
    else if (!ResourceField().isEmpty())
        Item->SetItemPos(Position ? *Position : D.FieldByName(ResourceField())->AsInteger());
}

int TDBDaySource::RecordPosition(TDateTime Start) const
{
    return static_cast<int>(std::nearbyint(std::trunc(Start - day_)));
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
    TPlannerItems* items = planner_->Items();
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
            item->Assign(planner_->DefaultItem());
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
    if (IsUpdating() || Key.isEmpty() || !planner_)
        return;
    CounterGuard guard(*this);
    TPlannerItems* items = planner_->Items();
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

TDateTime TDBDaySource::ItemBase(const TPlannerItem* Item) const
{
    return mode_ == dmMultiDay ? day_ + Item->ItemPos() : day_;
}

TDateTime TDBDaySource::ItemEndDate(const TPlannerItem* Item) const
{
    // A day item's end time folds whole days away: an end at 24:00 reads
    // 00:00 and is stored on the next day.
    TDateTime end = ItemBase(Item) + Item->ItemEndTime();
    if (planner_->Mode()->PlannerType() == plDay && Item->ItemEndPrecise >= MinutesPerDay)
        end += Item->ItemEndPrecise / MinutesPerDay;
    return end;
}

void TDBDaySource::NewTimes(const TPlannerItem* Item, TDateTime& Start, TDateTime& End) const
{
    Start = ItemBase(Item) + Item->ItemStartTime();
    End = ItemEndDate(Item);
}

void TDBDaySource::ChangedTimes(const TPlannerItem* Item, TDateTime& Start, TDateTime& End) const
{
    // The item shows only part of a record that crosses midnight or runs
    // for days, and only whole minutes of any record: what the user did not
    // change keeps the record's own value, to the second and the day.
    const TDateTime oldStart = Start;
    const TDateTime oldEnd = End;
    const bool samePos = mode_ != dmMultiDay || Item->ItemPos() == RecordPosition(oldStart);
    const int shownBegin = MinutesOfDay(oldStart);
    const int shownEnd = EndsOnALaterDay(oldStart, oldEnd) ? MinutesPerDay : MinutesOfDay(oldEnd);
    const bool beginKept = samePos && Item->ItemBeginPrecise == shownBegin;
    const bool endKept = samePos && Item->ItemEndPrecise == shownEnd;
    if (beginKept && endKept)
        return;
    if (beginKept) {
        End = ItemEndDate(Item);
        return;
    }
    Start = ItemBase(Item) + Item->ItemStartTime();
    if (endKept)
        return;
    if (Item->ItemEndPrecise - Item->ItemBeginPrecise == shownEnd - shownBegin && oldEnd >= oldStart)
        End = Start + (oldEnd - oldStart); // moved: the record keeps its length
    else
        End = ItemEndDate(Item);
}

void TDBDaySource::WriteFields(TDataSet& D, TPlannerItem* Item, bool NewRecord)
{
    TField* startField = D.FieldByName(StartTimeField());
    TField* endField = D.FieldByName(EndTimeField());
    TDateTime start = 0;
    TDateTime end = 0;
    if (NewRecord) {
        NewTimes(Item, start, end);
    } else {
        start = startField->AsDateTime();
        end = endField->AsDateTime();
        ChangedTimes(Item, start, end);
    }
    // Only an item whose own end lies before its begin (placed so by the
    // application) gets here with end < start; its record must not end
    // before it starts, so it is stored with no length.
    if (end < start)
        end = start;
    // Unchanged values are not written back: a caption edit leaves the
    // times exactly as they are stored, in whatever form they are stored.
    if (NewRecord || start != startField->AsDateTime())
        startField->SetAsDateTime(start);
    if (NewRecord || end != endField->AsDateTime())
        endField->SetAsDateTime(end);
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
    const QString key = item->RecordKey;
    {
        TSourceDataScope scope(*this, D);
        scope.KeepBookmark();
        if (D.Locate(KeyField(), key)) {
            scope.StartingEdit();
            D.Edit();
            WriteFields(D, item, false);
            D.Post();
            scope.EditPosted();
            scope.Finish();
            return;
        }
        // The current record is someone else's: nothing may be written.
        scope.FinishInPlace();
    }
    RecordNotFound(key, QStringLiteral("the change was not saved"));
}

void TDBDaySource::InsertItem()
{
    if (!IsReady()) {
        // An item without a record would look saved and vanish at the next
        // load; a source that has not been given a planner has nowhere to
        // take the item from and stays quiet.
        if (planner_)
            throw EDatabaseError(QStringLiteral("Cannot add the item: %1").arg(NotReadyReason()));
        return;
    }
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
    WriteFields(D, item, true);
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
    const QString key = item->RecordKey;
    {
        TSourceDataScope scope(*this, D);
        if (D.Locate(KeyField(), key)) {
            D.Delete();
            scope.FinishInPlace();
            return;
        }
        scope.FinishInPlace();
    }
    RecordNotFound(key, QStringLiteral("nothing was deleted"));
}

QString TDBDaySource::NotReadyReason() const
{
    if (!DataSource())
        return QStringLiteral("the item source has no data source");
    const TDataSet* ds = DataSource()->DataSet();
    if (!ds)
        return QStringLiteral("the item source's data source has no dataset");
    if (!ds->Active())
        return QStringLiteral("the item source's dataset is closed");
    if (KeyField().isEmpty())
        return QStringLiteral("the item source has no key field");
    return QStringLiteral("the item source has no start or end time field");
}

void TDBDaySource::RecordNotFound(const QString& Key, const QString& Outcome)
{
    // The planner showed a change that never reached the data: it goes back
    // to what the dataset holds (the item of a record that is still there
    // comes back, one whose record is gone goes), and the user is told.
    if (planner_ && !IsUpdating()) {
        ClearItems();
        LoadItems();
    }
    ShowMessage(QStringLiteral("The record of the item with the key \"%1\" was not found; %2.")
                    .arg(Key.size() > 80 ? Key.left(80) + QStringLiteral("...") : Key, Outcome));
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
    TPlannerItems* items = planner_->Items();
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
