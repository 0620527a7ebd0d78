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

    // Key, start and end fields named, a planner attached, the dataset
    // open and the data link active (its data source enabled).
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
    // edited, then OnItemToFields.
    void WriteFields(TDataSet& D, TPlannerItem* Item);

    TDateTime day_ = 0;
    TDBDayMode mode_ = dmMultiDay;
    int dayIncrement_ = 1;
};
