#pragma once
// The day source: the records of a dataset as the items of a day planner.
//
//   dmMultiDay       positions are consecutive days from Day; an item's
//                    position is the number of days from Day to its start.
//   dmMultiResource  the planner shows the single day Day; positions are
//                    resources, from the resource field or the application.
//
// Call flow: LoadItems walks every record (controls disabled) and makes an
// item of each one that starts inside the span; SyncRecord, called by the
// data link for changes this source did not cause, updates or adds the
// item of the current record; WriteItem, InsertItem, DeleteItem and
// SelectItem find the record of the planner's ChangedItem by its key and
// change it. Each brackets its dataset calls in a TSourceDataScope.
//
// A record is in the span when Day < start < Day + SpanDays (strictly):
// a record starting at exactly 00:00 of Day is not shown, one at 00:00 of a
// later shown day is.
#include "dezevorar/TDBItemSource.h"
#include "platform/text/TDateTime.h"

enum TDBDayMode { dmMultiDay, dmMultiResource };

class TDataSet;

class TDBDaySource : public TDBItemSource {
public:
    explicit TDBDaySource(TComponent* AOwner = nullptr);

    // The first shown day; stored without its time part. Any change of
    // the value (a time part included) reloads.
    TDateTime Day() const { return day_; }
    void SetDay(TDateTime Value);
    TDBDayMode Mode() const { return mode_; }
    void SetMode(TDBDayMode Value) { mode_ = Value; }
    int DayIncrement() const { return dayIncrement_; }
    void SetDayIncrement(int Value) { dayIncrement_ = Value; }

    // Key, start and end fields named, a planner attached and the data
    // source's dataset open (whether the data source is enabled or not).
    bool IsReady() const;
    // Days on show: the planner's positions, or 1 across resources.
    int SpanDays() const;
    bool InSpan(TDateTime Start) const;

    void LoadItems() override;
    void WriteItem() override;
    void ReadItem() override;
    void PurgeItems() override;
    void InsertItem() override;
    void SelectItem() override;
    void DeleteItem(TDEZevorar* APlanner) override;
    void SyncRecord(const QString& Key) override;
    void GoNext() override;
    void GoPrev() override;
    void PlannerChanged() override;

private:
    TPlannerItem* ChangedItem() const;
    // Start, end and position of the current record into Item; Position
    // is the resource handler's answer, when there is one.
    void ReadPlace(TDataSet& D, TPlannerItem* Item, TDateTime Start, const int* Position);
    // Subject, notes, read-only flags, then OnFieldsToItem.
    void ReadContent(TDataSet& D, TPlannerItem* Item);
    // Item's times, resource, subject and notes into the record being
    // edited, then OnItemToFields. An existing record keeps the times the
    // user did not change (see ChangedTimes).
    void WriteFields(TDataSet& D, TPlannerItem* Item, bool NewRecord);
    // The times of a new record: the item's place on its base date.
    void NewTimes(const TPlannerItem* Item, TDateTime& Start, TDateTime& End) const;
    // Start and End hold the record's times; they become what the item's
    // place says, for the edges that the user moved.
    void ChangedTimes(const TPlannerItem* Item, TDateTime& Start, TDateTime& End) const;
    TDateTime ItemBase(const TPlannerItem* Item) const;
    TDateTime ItemEndDate(const TPlannerItem* Item) const;
    // The multi-day position of a record that starts at Start.
    int RecordPosition(TDateTime Start) const;
    // Why IsReady is false, for the error of an insert that cannot be stored.
    QString NotReadyReason() const;
    // An item's record could not be found: the planner is reloaded from the
    // dataset and the user is told.
    void RecordNotFound(const QString& Key, const QString& Outcome);

    TDateTime day_ = 0;
    TDBDayMode mode_ = dmMultiDay;
    int dayIncrement_ = 1;
};
