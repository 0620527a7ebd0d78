/*
 * Keeps an in-memory copy of a storage's records and a cursor over them for linked controls.
 * records_ owns every record in ascending Id order, view_ points at the records that pass the
 * filter in the same order, and cur_ indexes view_ or is -1 when view_ is empty. Descendants
 * supply the Internal* operations that read and write the storage. This class keeps the edit
 * buffer, the browse, edit and insert states, and the serials that bookmarks check. Every change
 * reaches the data sources through DataEvent, which DisableControls can hold back until
 * EnableControls sends one summary event.
 */
#include "platform/data/TDataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"
#include "platform/text/StrToDate.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A single shared empty value, so accessors can return a reference even when the record or the
// field is missing.
const TFieldValue& NullValue()
{
    static const TFieldValue null;
    return null;
}

// Reads a search value as a value of the field's type; false when it cannot
// be one (so no record can match it).
bool ToFieldValue(const QVariant& value, TFieldType type, TFieldValue& out)
{
    // A null search value becomes the empty alternative, which matches only fields that hold no
    // value.
    if (value.isNull()) {
        out = std::monostate{};
        return true;
    }
    const QString text = value.toString();
    bool ok = false;
    switch (type) {
    case ftString: out = text; return true;
    case ftInteger: {
        // Text is trimmed and then parsed, while other variants convert directly: " 42 " gives 42,
        // but "4x" fails, so Locate reports no match.
        const qint64 v = value.typeId() == QMetaType::QString ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        out = v;
        return ok;
    }
    case ftFloat:
    case ftDateTime: {
        if (value.typeId() == QMetaType::QString) {
            TDateTime v = 0;
            if (type == ftDateTime)
                ok = TryStrToDateTime(text, v);
            else
                v = text.trimmed().toDouble(&ok);
            out = v;
            return ok;
        }
        const double v = value.toDouble(&ok);
        out = v;
        // A numeric variant that converts to infinity or NaN is refused.
        return ok && std::isfinite(v);
    }
    case ftBoolean:
        if (value.typeId() == QMetaType::Bool) {
            out = value.toBool();
            return true;
        }
        // From text, only the words true and false are accepted, in any case; "1" or "yes" make
        // the value unusable.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            return true;
        }
        return false;
    case ftUnknown: break;
    }
    return false;
}

bool SameValue(const TFieldValue& a, const TFieldValue& b)
{
    return a == b; // same alternative and equal; strings case-sensitively
}

} // namespace

TDataSet::TDataSet(TComponent* AOwner)
    : TNonVisualComponent(AOwner)
    , fields_(std::make_unique<TFields>(this))
{
}

TDataSet::~TDataSet()
{
    // Destroying is set first, so DoEvent skips the Before and After handlers during teardown.
    Destroying();
    // A descendant closes while its storage lives; here only the links are
    // told, and the data sources forget this dataset without calling it.
    if (state_ != dsInactive) {
        // Only the links hear of the close here; a destructor cannot pass on an exception, so one
        // from a link's handler is swallowed.
        try {
            SetState(dsInactive);
        } catch (...) {
        }
    }
    // TakeAll empties the list before the sources are told, so a source that tries to detach while
    // handling DataSetDestroyed finds nothing left to remove.
    for (TDataSource* s : dataSources_.TakeAll())
        s->DataSetDestroyed();
}

QString TDataSet::DisplayName() const
{
    return Name().isEmpty() ? QStringLiteral("Dataset") : Name();
}

void TDataSet::DatabaseError(const QString& message) const
{
    // Always throws, with the dataset's name in front of the message, for example "Dataset: Cannot
    // modify a read-only dataset" for an unnamed dataset.
    throw EDatabaseError(QStringLiteral("%1: %2").arg(DisplayName(), message));
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::CheckCanModify() const
{
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSet::DoEvent(const TDataSetNotifyEvent& event)
{
    // Handlers are skipped once destruction has begun, because the derived parts they may use are
    // being torn down.
    if (!IsDestroying())
        fire(event, this);
}

// --- opening and closing ---------------------------------------------------

void TDataSet::SetActive(bool value)
{
    if (value)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    // Opening a dataset that is already open does nothing, and no events fire.
    if (Active())
        return;
    DoEvent(BeforeOpen);
    std::vector<std::unique_ptr<TDataRecord>> records;
    // The filter is compiled against the definitions the storage returns. If compiling throws, the
    // storage is closed again, and nothing in memory has changed yet.
    TFieldDefs defs = InternalOpen(records);
    TFilterExpression expression;
    try {
        if (filtered_)
            expression = TFilterExpression::Compile(filter_, defs);
    } catch (...) {
        InternalClose();
        throw;
    }
    defs_ = std::move(defs);
    fields_->Clear();
    for (const TFieldDef& def : defs_)
        fields_->Add(def);
    // New records get their serials before they replace the old set. The cursor then starts on the
    // first visible record, with bof_ set, and with eof_ set only when nothing is visible.
    NumberRecords(records);
    records_ = std::move(records);
    expression_ = std::move(expression);
    RebuildView();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    modified_ = false;
    SetState(dsBrowse);
    DoEvent(AfterOpen);
    DoEvent(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    DoEvent(BeforeClose);
    // An unposted edit is dropped, as Cancel would.
    editValues_.clear();
    editAssigned_.clear();
    modified_ = false;
    // The storage closes even when a link's handler raises.
    try {
        SetState(dsInactive);
    } catch (...) {
        // The storage is closed and the records are dropped even when a link raises; the exception
        // then goes on, and AfterClose does not fire.
        InternalClose();
        ClearRecords();
        throw;
    }
    InternalClose();
    ClearRecords();
    DoEvent(AfterClose);
}

void TDataSet::CloseForDestruction()
{
    // For descendant destructors: suppresses events, then closes while the storage still exists
    // and swallows whatever Close throws.
    Destroying();
    // Nothing can report an error from a destructor; the storage is closed
    // by Close whatever a link's handler does.
    try {
        Close();
    } catch (...) {
    }
}

void TDataSet::ClearRecords()
{
    fields_->Clear();
    defs_.clear();
    view_.clear();
    // viewVersion_ goes up whenever view_ changes: here, in RebuildView, in DropRecord and on
    // inserts.
    ++viewVersion_;
    records_.clear();
    expression_ = TFilterExpression();
    cur_ = -1;
    bof_ = eof_ = true;
}

void TDataSet::Refresh()
{
    CheckActive();
    // A pending edit is posted or cancelled first, so that the storage is read without an unsaved
    // buffer.
    CheckBrowseMode();
    // Zero stands for no current record; the lower_bound below then lands on the first visible
    // record.
    const qint64 currentId = cur_ >= 0 ? view_[static_cast<size_t>(cur_)]->Id : 0;
    std::vector<std::unique_ptr<TDataRecord>> records;
    InternalRefresh(records);
    // Records that are still there keep their serial, so their bookmarks
    // stay valid; both lists are in ascending Id order.
    auto old = records_.begin();
    // This is a linear merge, since both lists ascend by Id. A record with Id 7 in both lists
    // keeps its old serial, while an Id that is new here gets a fresh serial from NumberRecords.
    for (auto& r : records) {
        while (old != records_.end() && (*old)->Id < r->Id)
            ++old;
        if (old != records_.end() && (*old)->Id == r->Id)
            r->Serial = (*old)->Serial;
    }
    NumberRecords(records);
    view_.clear();
    records_ = std::move(records);
    RebuildView();
    // Stay on the record, or on the one that now takes its place.
    const auto it = std::lower_bound(view_.begin(), view_.end(), currentId,
                                     [](const TDataRecord* r, qint64 id) { return r->Id < id; });
    // Example: the current Id 7 was deleted elsewhere and the view is now Ids 3, 5, 9; lower_bound
    // lands on 9 at index 2. If the view is 3, 5, the position 2 is clamped to index 1.
    cur_ = view_.empty() ? -1 : static_cast<int>(std::min<qsizetype>(it - view_.begin(), view_.size() - 1));
    bof_ = eof_ = view_.empty();
    DataEvent(deDataSetChange);
}

// --- the current record ----------------------------------------------------

const TFieldValue& TDataSet::ActiveValue(int FieldIndex) const
{
    const auto i = static_cast<size_t>(FieldIndex);
    // In edit and insert state fields read the edit buffer; otherwise they read the current
    // visible record.
    if (state_ == dsEdit || state_ == dsInsert)
        return i < editValues_.size() ? editValues_[i] : NullValue();
    if (cur_ < 0)
        return NullValue();
    const TRecordValues& values = view_[static_cast<size_t>(cur_)]->Values;
    return i < values.size() ? values[i] : NullValue();
}

void TDataSet::SetFieldValue(TField* Field, TFieldValue Value)
{
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode (writing field '%1')").arg(Field->FieldName()));
    const auto i = static_cast<size_t>(Field->Index());
    // Edit and Append sized both buffers to the field count. The assigned flags tell
    // InternalInsert and InternalUpdate which fields the user wrote.
    editValues_[i] = std::move(Value);
    editAssigned_[i] = true;
    modified_ = true;
    DataEvent(deFieldChange, Field);
}

void TDataSet::UpdateRecord()
{
    if (state_ == dsEdit || state_ == dsInsert)
        DataEvent(deUpdateRecord);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    // Controls write their pending values first. A record that nothing modified is cancelled
    // rather than posted, so the storage is not written.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

// --- navigation ------------------------------------------------------------

void TDataSet::ScrollTo(int index)
{
    DoEvent(BeforeScroll);
    // Links receive the signed move: going from index 4 to index 1 gives -3. Callers set bof_ and
    // eof_ before they call.
    const int distance = index - cur_;
    cur_ = index;
    DataEvent(deDataSetScroll, nullptr, distance);
    DoEvent(AfterScroll);
}

void TDataSet::First()
{
    CheckBrowseMode();
    bof_ = true;
    eof_ = view_.empty();
    ScrollTo(view_.empty() ? -1 : 0);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    eof_ = true;
    bof_ = view_.empty();
    ScrollTo(static_cast<int>(view_.size()) - 1);
}

void TDataSet::Next()
{
    CheckBrowseMode();
    // On the last record Next only sets eof_ and fires no scroll events, so a loop that calls Next
    // until eof ends.
    if (cur_ + 1 < RecordCount()) {
        bof_ = eof_ = false;
        ScrollTo(cur_ + 1);
        return;
    }
    eof_ = true;
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (cur_ > 0) {
        bof_ = eof_ = false;
        ScrollTo(cur_ - 1);
        return;
    }
    bof_ = true;
}

void TDataSet::SetRecNo(int value)
{
    CheckBrowseMode();
    if (view_.empty())
        return;
    // RecNo counts from one. A value of 0 or less goes to the first record and one past the count
    // goes to the last; 5 selects index 4.
    const int index = std::clamp(value - 1, 0, RecordCount() - 1);
    if (index == cur_)
        return;
    bof_ = index == 0;
    eof_ = false;
    ScrollTo(index);
}

const TFieldValue& TDataSet::RecordValue(int Index, int FieldIndex) const
{
    if (Index < 0 || Index >= RecordCount())
        return NullValue();
    const TRecordValues& values = view_[static_cast<size_t>(Index)]->Values;
    const auto i = static_cast<size_t>(FieldIndex);
    return i < values.size() ? values[i] : NullValue();
}

bool TDataSet::Locate(const QString& KeyFields, const QVariant& KeyValues)
{
    CheckActive();
    // Only a single field name is accepted; a semicolon-separated list raises.
    if (KeyFields.contains(u';'))
        DatabaseError(QStringLiteral("Locate takes one field, not '%1'").arg(KeyFields));
    const TField* field = FieldByName(KeyFields);
    // A pending edit is settled before the search, so the values being searched are the ones that
    // were posted.
    CheckBrowseMode();
    TFieldValue wanted;
    if (!ToFieldValue(KeyValues, field->DataType(), wanted))
        return false;
    const auto column = static_cast<size_t>(field->Index());
    for (size_t i = 0; i < view_.size(); ++i) {
        // Values must match in alternative and value, so a string search is case-sensitive; the
        // first match in view order wins.
        if (SameValue(view_[i]->Values[column], wanted)) {
            bof_ = eof_ = false;
            ScrollTo(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// --- bookmarks -------------------------------------------------------------

void TDataSet::DropRecord(qint64 id)
{
    // Both lists are found by binary search on Id. When the dropped record lay before the cursor,
    // cur_ moves down one and stays on the same record; when it was the current record, cur_ now
    // points at its successor.
    const auto v = std::lower_bound(view_.begin(), view_.end(), id,
                                    [](const TDataRecord* r, qint64 value) { return r->Id < value; });
    if (v != view_.end() && (*v)->Id == id) {
        const int index = static_cast<int>(v - view_.begin());
        view_.erase(v);
        ++viewVersion_;
        if (cur_ > index)
            --cur_;
    }
    const auto r = std::lower_bound(records_.begin(), records_.end(), id,
                                    [](const std::unique_ptr<TDataRecord>& rec, qint64 value) { return rec->Id < value; });
    if (r != records_.end() && (*r)->Id == id)
        records_.erase(r);
}

void TDataSet::NumberRecords(std::vector<std::unique_ptr<TDataRecord>>& records)
{
    // Only records with Serial 0 get the next serial; records that Refresh carried over keep the
    // serial they had.
    for (auto& r : records)
        if (r->Serial == 0)
            r->Serial = nextSerial_++;
}

int TDataSet::ViewIndexOf(const TBookmark& bookmark) const
{
    const auto it = std::lower_bound(view_.begin(), view_.end(), bookmark.Id(),
                                     [](const TDataRecord* r, qint64 v) { return r->Id < v; });
    // Id and serial must both match. A new record that reuses a deleted record's row id carries
    // another serial and is not taken for the old one.
    if (it == view_.end() || (*it)->Id != bookmark.Id() || (*it)->Serial != bookmark.Serial())
        return -1;
    return static_cast<int>(it - view_.begin());
}

TDataRecord* TDataSet::RecordOf(const TBookmark& bookmark) const
{
    const auto it = std::lower_bound(records_.begin(), records_.end(), bookmark.Id(),
                                     [](const std::unique_ptr<TDataRecord>& r, qint64 v) { return r->Id < v; });
    if (it == records_.end() || (*it)->Id != bookmark.Id() || (*it)->Serial != bookmark.Serial())
        return nullptr;
    return it->get();
}

TBookmark TDataSet::GetBookmark() const
{
    // In insert state or without a current record the bookmark is null.
    if ((state_ != dsBrowse && state_ != dsEdit) || cur_ < 0)
        return TBookmark();
    const TDataRecord* r = view_[static_cast<size_t>(cur_)];
    return TBookmark(r->Id, r->Serial);
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const
{
    return Active() && !Bookmark.IsNull() && ViewIndexOf(Bookmark) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark)
{
    CheckActive();
    if (Bookmark.IsNull())
        return;
    CheckBrowseMode();
    const int index = ViewIndexOf(Bookmark);
    // A record that is still held but filtered out of view gets its own error text, apart from one
    // that is no longer held.
    if (index < 0) {
        if (RecordOf(Bookmark))
            DatabaseError(QStringLiteral("Record not found: the bookmarked record is outside the filter"));
        DatabaseError(QStringLiteral("Record not found: the bookmarked record has been deleted (or the dataset was reopened since)"));
    }
    bof_ = eof_ = false;
    ScrollTo(index);
}

// --- editing ---------------------------------------------------------------

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    // Editing an empty dataset starts an append instead.
    if (view_.empty()) {
        Append();
        return;
    }
    CheckCanModify();
    DoEvent(BeforeEdit);
    // The buffer starts as a copy of the current values, with no field marked as assigned.
    editValues_ = view_[static_cast<size_t>(cur_)]->Values;
    editAssigned_.assign(editValues_.size(), false);
    modified_ = false;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoEvent(AfterEdit);
}

void TDataSet::Append()
{
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(BeforeInsert);
    // BeforeScroll fires because the new record replaces the current one; insertReturn_ keeps the
    // place that Cancel goes back to.
    DoEvent(BeforeScroll);
    editValues_.assign(defs_.size(), TFieldValue());
    editAssigned_.assign(defs_.size(), false);
    insertReturn_ = cur_;
    modified_ = false;
    SetState(dsInsert);
    DataEvent(deDataSetChange);
    DoEvent(AfterInsert);
    DoEvent(AfterScroll);
}

void TDataSet::Post()
{
    CheckActive();
    // Controls write their values first; if a handler ended the edit on the way, Post does nothing
    // more.
    UpdateRecord();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    DoEvent(BeforePost);
    // The storage is written first; memory changes only once it succeeded,
    // so a failure leaves the edit buffer and the state as they were.
    if (state_ == dsInsert) {
        auto record = std::make_unique<TDataRecord>(InternalInsert(editValues_, editAssigned_));
        record->Serial = nextSerial_++;
        TDataRecord* stored = record.get();
        // The storage may reuse the row id of a record that another
        // connection deleted; that record is gone, so its copy goes too.
        DropRecord(stored->Id);
        const auto at = std::upper_bound(records_.begin(), records_.end(), stored->Id,
                                         [](qint64 v, const std::unique_ptr<TDataRecord>& r) { return v < r->Id; });
        records_.insert(at, std::move(record));
        const auto viewAt = std::upper_bound(view_.begin(), view_.end(), stored->Id,
                                             [](qint64 v, const TDataRecord* r) { return v < r->Id; });
        const auto placed = view_.insert(viewAt, stored); // may reallocate: begin() after it
        ++viewVersion_;
        // The new record enters the view at its Id position, without being tested against the
        // filter, and becomes the current record.
        cur_ = static_cast<int>(placed - view_.begin());
    } else {
        TDataRecord* record = view_[static_cast<size_t>(cur_)];
        // An edit that assigned no field skips the storage write, but the record still takes the
        // buffer's values.
        if (std::find(editAssigned_.begin(), editAssigned_.end(), true) != editAssigned_.end())
            InternalUpdate(record->Id, editValues_, editAssigned_);
        record->Values = std::move(editValues_);
    }
    editValues_.clear();
    editAssigned_.clear();
    modified_ = false;
    bof_ = eof_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoEvent(AfterPost);
    ResumedBrowsing();
}

void TDataSet::Cancel()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    DoEvent(BeforeCancel);
    // Cancelling an insert goes back to the record that was current before Append, or to -1 if
    // there was none.
    if (state_ == dsInsert)
        cur_ = insertReturn_;
    editValues_.clear();
    editAssigned_.clear();
    modified_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoEvent(AfterCancel);
    ResumedBrowsing();
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting during an insert only cancels the record that was never posted.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty())
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    DoEvent(BeforeDelete);
    DoEvent(BeforeScroll);
    // The storage is written first, so if it throws, memory and the cursor are unchanged.
    InternalDelete(view_[static_cast<size_t>(cur_)]->Id);
    DropRecord(view_[static_cast<size_t>(cur_)]->Id);
    // The cursor keeps its index, which now shows the next record, or moves back to the new last
    // record; it becomes -1 when the view is empty.
    if (cur_ >= RecordCount())
        cur_ = RecordCount() - 1;
    bof_ = eof_ = view_.empty();
    editValues_.clear();
    editAssigned_.clear();
    modified_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoEvent(AfterDelete);
    DoEvent(AfterScroll);
    ResumedBrowsing();
}

// --- filter ----------------------------------------------------------------

void TDataSet::SetFilter(const QString& value)
{
    if (value == filter_)
        return;
    // Compiling before the edit is settled and the text is stored means that a bad filter raises
    // and leaves both unchanged. When the dataset is closed or unfiltered, the text is only stored
    // and gets compiled later, by Open or SetFiltered.
    if (Active() && filtered_) {
        TFilterExpression expression = TFilterExpression::Compile(value, defs_);
        CheckBrowseMode();
        filter_ = value;
        ApplyFilter(std::move(expression));
        return;
    }
    filter_ = value;
}

void TDataSet::SetFiltered(bool value)
{
    if (value == filtered_)
        return;
    if (!Active()) {
        filtered_ = value;
        return;
    }
    // An expression that fails to compile raises before filtered_ changes. Turning the filter off
    // uses an empty expression.
    TFilterExpression expression = value ? TFilterExpression::Compile(filter_, defs_) : TFilterExpression();
    CheckBrowseMode();
    filtered_ = value;
    ApplyFilter(std::move(expression));
}

void TDataSet::ApplyFilter(TFilterExpression expression)
{
    expression_ = std::move(expression);
    RebuildView();
    // After refiltering, the cursor goes to the first visible record.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    DataEvent(deDataSetChange);
}

void TDataSet::RebuildView()
{
    ++viewVersion_;
    view_.clear();
    view_.reserve(records_.size());
    // When the filter is off, or the expression accepts everything, each record is taken without
    // calling Matches.
    const bool all = !filtered_ || expression_.AcceptsAll();
    for (const auto& r : records_)
        if (all || expression_.Matches(r->Values))
            view_.push_back(r.get());
}

// --- changes made by others ------------------------------------------------

const TDataRecord* TDataSet::StoredRecord(qint64 Id) const
{
    const auto it = std::lower_bound(records_.begin(), records_.end(), Id,
                                     [](const std::unique_ptr<TDataRecord>& r, qint64 v) { return r->Id < v; });
    return it != records_.end() && (*it)->Id == Id ? it->get() : nullptr;
}

TDataRecord* TDataSet::StoredRecord(qint64 Id)
{
    // The non-const overload reuses the const search; records_ owns its records as non-const, so
    // the cast is sound.
    return const_cast<TDataRecord*>(std::as_const(*this).StoredRecord(Id));
}

std::vector<qint64> TDataSet::StoredIds() const
{
    std::vector<qint64> ids;
    ids.reserve(records_.size());
    for (const auto& r : records_)
        ids.push_back(r->Id);
    return ids;
}

void TDataSet::ApplyStoredRecord(TDataRecord Record)
{
    if (!CanApplyStoredChanges())
        DatabaseError(QStringLiteral("Cannot apply a stored change while editing or with controls disabled"));
    // applying_ is true for the rest of this call and goes back to its old value on every exit,
    // exceptions included.
    const QScopedValueRollback<bool> applying(applying_, true);
    const qint64 currentId = cur_ >= 0 ? view_[static_cast<size_t>(cur_)]->Id : 0;
    const bool hadCurrent = cur_ >= 0;
    // A record that is already held takes the new values and version but keeps its serial, so its
    // bookmarks stay valid. An unknown Id becomes a new record with a fresh serial.
    TDataRecord* target = StoredRecord(Record.Id);
    if (target) {
        target->Values = std::move(Record.Values);
        target->Version = Record.Version;
    } else {
        auto record = std::make_unique<TDataRecord>(std::move(Record));
        record->Serial = nextSerial_++;
        target = record.get();
        const auto at = std::upper_bound(records_.begin(), records_.end(), target->Id,
                                         [](qint64 v, const std::unique_ptr<TDataRecord>& r) { return v < r->Id; });
        records_.insert(at, std::move(record));
    }
    auto indexOf = [this](qint64 id) {
        const auto it = std::lower_bound(view_.begin(), view_.end(), id,
                                         [](const TDataRecord* r, qint64 v) { return r->Id < v; });
        return it != view_.end() && (*it)->Id == id ? static_cast<int>(it - view_.begin()) : -1;
    };
    // A record that is already in the view stays there, even when its new values no longer pass
    // the filter.
    if (indexOf(target->Id) < 0) {
        // A record held but outside the view stays out unless it now
        // matches, as a new one does.
        if (filtered_ && !expression_.AcceptsAll() && !expression_.Matches(target->Values))
            return;
        const auto at = std::upper_bound(view_.begin(), view_.end(), target->Id,
                                         [](qint64 v, const TDataRecord* r) { return v < r->Id; });
        view_.insert(at, target);
        ++viewVersion_;
    }
    const int targetIndex = indexOf(target->Id);
    // With no current record, or when the changed record is the current one, it becomes current,
    // and one dataset change is enough.
    if (!hadCurrent || currentId == target->Id) {
        cur_ = targetIndex;
        bof_ = eof_ = false;
        DataEvent(deDataSetChange);
        return;
    }
    // The changed record is current for the notification only; the cursor
    // goes back to the user's record whatever the links do.
    const int back = indexOf(currentId);
    // Example: the user is on Id 9 at index 3 and Id 4 changes. Links see the cursor on Id 4, then
    // it returns to the index of Id 9, and the links get a scroll by the difference.
    cur_ = targetIndex;
    try {
        DataEvent(deDataSetChange);
    } catch (...) {
        const int now = indexOf(currentId);
        // If a handler raised, the cursor goes back to the user's record. If that record is gone,
        // the cursor is clamped to the last record.
        cur_ = now >= 0 ? now : std::min(cur_, RecordCount() - 1);
        throw;
    }
    const int from = cur_;
    const int now = indexOf(currentId);
    // If the user's record vanished during the notification, its old index is used, clamped to the
    // new last record.
    cur_ = now >= 0 ? now : (back >= 0 ? std::min(back, RecordCount() - 1) : cur_);
    DataEvent(deDataSetScroll, nullptr, cur_ - from);
}

void TDataSet::ApplyStoredDeletes(const std::vector<qint64>& Ids)
{
    if (!CanApplyStoredChanges())
        DatabaseError(QStringLiteral("Cannot apply a stored change while editing or with controls disabled"));
    const QScopedValueRollback<bool> applying(applying_, true);
    const qint64 currentId = cur_ >= 0 ? view_[static_cast<size_t>(cur_)]->Id : 0;
    bool dropped = false;
    bool currentGone = false;
    for (const qint64 id : Ids) {
        // Ids that are not held are skipped, and so is a repeated Id after its first drop.
        if (!StoredRecord(id))
            continue;
        dropped = true;
        currentGone = currentGone || (cur_ >= 0 && id == currentId);
        DropRecord(id);
    }
    if (!dropped)
        return;
    if (cur_ >= RecordCount())
        cur_ = RecordCount() - 1;
    if (view_.empty())
        bof_ = eof_ = true;
    DataEvent(deDataSetChange);
    DoEvent(AfterDelete);
    // AfterScroll fires only when the current record was one of those dropped.
    if (currentGone)
        DoEvent(AfterScroll);
}

// --- notification ----------------------------------------------------------

void TDataSet::SetState(TDataSetState value)
{
    if (state_ == value)
        return;
    state_ = value;
    DataEvent(deUpdateState);
}

void TDataSet::DisableControls()
{
    // Only the outermost call records the state; nested pairs just count.
    if (disableCount_++ == 0) {
        disableState_ = state_;
        enableEvent_ = deDataSetChange;
    }
}

void TDataSet::EnableControls()
{
    // An EnableControls with no matching DisableControls is ignored.
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    // Links hear of the state only if it differs from the state at disabling. If the dataset was
    // open throughout, one dataset change, or a layout change if one was held back, then stands
    // for everything that was suppressed.
    if (disableState_ != state_)
        DataEvent(deUpdateState);
    if (disableState_ != dsInactive && state_ != dsInactive)
        DataEvent(enableEvent_);
    if (state_ != dsInactive)
        ResumedBrowsing();
}

void TDataSet::DataEvent(TDataEvent Event, TField* Field, int Info)
{
    if (disableCount_ > 0) {
        // While controls are disabled, events are dropped. A layout change is remembered, because
        // a link's default LayoutChanged already leads on to DataSetChanged.
        if (Event == deLayoutChange)
            enableEvent_ = deLayoutChange;
        return;
    }
    // A handler may attach or detach data sources.
    dataSources_.ForEach([&](TDataSource* s) { s->DataEvent(Event, Field, Info); });
}

void TDataSet::AddDataSource(TDataSource* source)
{
    // Adding a source that is already registered has no effect.
    dataSources_.Add(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    dataSources_.Remove(source);
}
