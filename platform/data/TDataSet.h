#pragma once
// A dataset: a cursor over records held in memory, with an edit buffer, a
// filter, bookmarks and synchronous notification of its data sources.
//
// Call flow. Open asks the storage (InternalOpen of a descendant such as
// TTable) for the field definitions and every record, in storage order,
// builds the fields and the filtered view, and goes to the first record.
// Browsing (First, Next, Locate, GotoBookmark) moves within the view and
// never touches the storage. Edit and Append fill the edit buffer; field
// writes go to it; Post hands it to the storage (InternalInsert or
// InternalUpdate) and only then changes the records in memory, so a failed
// write leaves the dataset in its edit state with the values intact. Delete
// removes the record from the storage first, then from memory. Moving the
// cursor posts a pending edit (or cancels it when nothing changed); Close
// drops it, as Cancel would.
//
// Notifications reach every data source synchronously, unless controls are
// disabled:
//   Open/Close            state change            (links: ActiveChanged)
//   Edit                  state change, record change (RecordChanged(nil))
//   field write           field change            (RecordChanged(Field))
//   Post                  update record, state change, dataset change
//   Append, Cancel        state change, dataset change
//   Delete                state change if editing, dataset change
//   First, Next, Prior,   scroll                  (DataSetScrolled)
//   Last, Locate, GotoBookmark
//   filter change, Refresh  dataset change        (DataSetChanged)
// The dataset's own events (BeforePost, AfterScroll, ...) fire whether
// controls are disabled or not.
//
// Records stay in row-id order, which for a table is insertion order; a
// record posted or appended stays in the view until the filter is applied
// again, even when it no longer matches it.
#include "platform/core/TObserverList.h"
#include "platform/core/Events.h"
#include "platform/core/TNonVisualComponent.h"
#include "platform/data/TBookmark.h"
#include "platform/data/TFieldDef.h"
#include "platform/data/TFields.h"
#include "platform/data/TFilterExpression.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
};

class TDataSet;
using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

// A record as the dataset keeps it: its identity in the storage and its values.
struct TDataRecord {
    qint64 Id = 0;
    TRecordValues Values;
    quint64 Serial = 0; // given by the dataset, never reused (see TBookmark)
    // What the storage says about the record's age, for storages that check
    // it on write (a shared table); 0 where it is not kept.
    qint64 Version = 0;
};

class TDataSet : public TNonVisualComponent {
public:
    explicit TDataSet(TComponent* AOwner = nullptr);
    ~TDataSet() override;

    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool value);
    void Open();
    void Close();
    TDataSetState State() const { return state_; }

    // Empty while the dataset is closed: fields exist from Open to Close.
    TFields* Fields() const { return fields_.get(); }
    TField* FindField(const QString& FieldName) const { return fields_->FindField(FieldName); }
    TField* FieldByName(const QString& FieldName) const { return fields_->FieldByName(FieldName); }
    virtual bool CanModify() const { return Active(); }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return view_.empty(); }
    // Records in the (filtered) view, and the 1-based number of the current one.
    int RecordCount() const { return static_cast<int>(view_.size()); }
    int RecNo() const { return cur_ + 1; }
    // Moves to the record of that number, clamped to the view.
    void SetRecNo(int value);
    // A value of the record at Index (0-based) in the view, read without
    // moving the cursor, so that a grid can paint its rows; null out of range.
    const TFieldValue& RecordValue(int Index, int FieldIndex) const;
    // Goes up whenever records enter or leave the view or change places in
    // it: open, close, a filter applied, a refresh, a delete (by one), an
    // appended record posted (by one). A grid compares it to tell "the
    // current record changed" from "the list changed", so that it redraws
    // one row instead of starting over.
    quint64 ViewVersion() const { return viewVersion_; }

    // Makes the first record whose field equals KeyValues exactly (case
    // included) current. Returns false, and stays put, when there is none.
    bool Locate(const QString& KeyFields, const QVariant& KeyValues);

    void Edit();
    void Append();
    // Records keep row-id order, so a new record has no place of its own
    // before the current one: Insert appends.
    void Insert() { Append(); }
    void Post();
    void Cancel();
    void Delete();
    // Reads the records from the storage again, staying on the current one
    // when it still exists.
    void Refresh();
    bool Modified() const { return modified_; }
    // Asks the data links to write pending editor values into the fields.
    void UpdateRecord();
    // Posts a pending edit when something was changed, else cancels it.
    void CheckBrowseMode();

    // A null bookmark when there is no current stored record.
    TBookmark GetBookmark() const;
    // A null bookmark does nothing; a bookmark whose record was deleted or
    // is outside the filter raises EDatabaseError and leaves the cursor.
    void GotoBookmark(const TBookmark& Bookmark);
    void FreeBookmark(TBookmark& Bookmark) { Bookmark.Reset(); }
    bool BookmarkValid(const TBookmark& Bookmark) const;

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    const QString& Filter() const { return filter_; }
    // A malformed filter raises EDatabaseError when it is applied (set while
    // filtered and open, or when filtering starts); the previous filter then
    // stays in force.
    void SetFilter(const QString& value);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool value);

    // The value a field reads: edit buffer, current record or null.
    const TFieldValue& ActiveValue(int FieldIndex) const;

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforeInsert, AfterInsert;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;

protected:
    // Storage hooks. InternalOpen returns the field definitions and fills
    // Records in storage order (ascending Id); it raises on failure and
    // leaves the storage closed then.
    virtual TFieldDefs InternalOpen(std::vector<std::unique_ptr<TDataRecord>>& Records) = 0;
    virtual void InternalClose() = 0;
    // Re-reads the records of the open storage.
    virtual void InternalRefresh(std::vector<std::unique_ptr<TDataRecord>>& Records) = 0;
    // Stores a new record made of the Assigned values and returns it as
    // stored (with its Id and any default values).
    virtual TDataRecord InternalInsert(const TRecordValues& Values, const std::vector<bool>& Assigned) = 0;
    // Writes the Changed values of the record Id.
    virtual void InternalUpdate(qint64 Id, const TRecordValues& Values, const std::vector<bool>& Changed) = 0;
    virtual void InternalDelete(qint64 Id) = 0;

    // Changes that another client made to the storage, applied to memory and
    // announced to the data links as a local change of that record would be:
    // for each changed or new record the record is made current for one
    // DataSetChanged (so that links which follow "the current record", such
    // as item sources, see it) and the cursor then scrolls back to where it
    // was; deleted records leave together, followed by one DataSetChanged
    // and AfterDelete (so that an application purging its items after a
    // delete does so). A changed record stays in the view as a posted one
    // does; a new one enters it when it matches the filter. Only allowed
    // when CanApplyStoredChanges(); a storage keeps what arrives meanwhile
    // and applies it after ResumedBrowsing.
    bool CanApplyStoredChanges() const { return state_ == dsBrowse && disableCount_ == 0 && !applying_; }
    void ApplyStoredRecord(TDataRecord Record);
    void ApplyStoredDeletes(const std::vector<qint64>& Ids);
    // The record with this Id as held in memory, or nullptr.
    const TDataRecord* StoredRecord(qint64 Id) const;
    TDataRecord* StoredRecord(qint64 Id);
    // Every record held in memory, in ascending Id order.
    std::vector<qint64> StoredIds() const;
    // Called whenever the dataset may have become able to take stored
    // changes again: after Post, Cancel, Delete and the last EnableControls.
    // It runs inside the call that caused it, so a storage should apply its
    // changes later (from the event loop), when the caller has finished.
    virtual void ResumedBrowsing() {}

    [[noreturn]] void DatabaseError(const QString& message) const;
    void CheckActive() const;
    void CheckInactive() const;
    // Descendants close in their own destructor, while their storage lives.
    void CloseForDestruction();

private:
    friend class TField;
    friend class TDataSource;

    void SetFieldValue(TField* Field, TFieldValue Value);
    void DataEvent(TDataEvent Event, TField* Field = nullptr, int Info = 0);
    void SetState(TDataSetState value);
    void CheckCanModify() const;
    void DoEvent(const TDataSetNotifyEvent& event);
    void ScrollTo(int index);
    void ApplyFilter(TFilterExpression expression);
    void RebuildView();
    int ViewIndexOf(const TBookmark& bookmark) const;
    TDataRecord* RecordOf(const TBookmark& bookmark) const;
    // Removes the record with this Id from memory, keeping the cursor on
    // the same record (or, when it was the one removed, on its successor).
    void DropRecord(qint64 id);
    void NumberRecords(std::vector<std::unique_ptr<TDataRecord>>& records);
    void ClearRecords();
    QString DisplayName() const;

    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);

    TDataSetState state_ = dsInactive;
    std::unique_ptr<TFields> fields_;
    TFieldDefs defs_;
    std::vector<std::unique_ptr<TDataRecord>> records_; // ascending Id
    std::vector<TDataRecord*> view_;                     // ascending Id, filtered
    quint64 viewVersion_ = 0;
    int cur_ = -1;                                       // index into view_, -1 when empty
    bool eof_ = true;
    bool bof_ = true;

    // Edit buffer: the values being edited and which of them were written.
    TRecordValues editValues_;
    std::vector<bool> editAssigned_;
    int insertReturn_ = -1; // where Cancel of an append goes back to
    bool modified_ = false;
    quint64 nextSerial_ = 1;

    QString filter_;
    bool filtered_ = false;
    TFilterExpression expression_;

    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    TDataEvent enableEvent_ = deDataSetChange;

    TObserverList<TDataSource> dataSources_;
    bool applying_ = false; // inside ApplyStored*, whose handlers may call back
};
