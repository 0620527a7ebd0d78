#pragma once
// An item source bound to a dataset through a data source: it names the
// fields that carry an item's key, times, resource, subject and notes, and
// owns the data link that brings the dataset's notifications to it.
//
// Call flow: the link turns activation into ClearItems, LoadItems and
// RefreshPlanner, and every other notification into SyncRecord with the
// current record's key (unless this source caused it, see IsUpdating).
// Loading and writing belong to the concrete source (TDBDaySource).
// Field names are looked up at each use, never cached.
#include "dezevorar/TItemSource.h"

#include <QString>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TDEZevorarDataLink;
class TField;

using TFieldsItemEvent = std::function<void(TObject* Sender, TFields* Fields, TPlannerItem* Item)>;
using TResourceToPosEvent = std::function<void(TObject* Sender, TField* Field, int& Position, bool& Accept)>;
using TPosToResourceEvent = std::function<void(TObject* Sender, TField* Field, int Position)>;

class TDBItemSource : public TItemSource {
public:
    explicit TDBItemSource(TComponent* AOwner = nullptr);
    ~TDBItemSource() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);

    const QString& StartTimeField() const { return startTimeField_; }
    void SetStartTimeField(const QString& Value) { startTimeField_ = Value; }
    const QString& EndTimeField() const { return endTimeField_; }
    void SetEndTimeField(const QString& Value) { endTimeField_ = Value; }
    const QString& KeyField() const { return keyField_; }
    void SetKeyField(const QString& Value) { keyField_ = Value; }
    const QString& ResourceField() const { return resourceField_; }
    void SetResourceField(const QString& Value) { resourceField_ = Value; }
    const QString& SubjectField() const { return subjectField_; }
    void SetSubjectField(const QString& Value) { subjectField_ = Value; }
    const QString& NotesField() const { return notesField_; }
    void SetNotesField(const QString& Value) { notesField_ = Value; }

    TDEZevorarDataLink* DataLink() const { return dataLink_.get(); }

    // Steps the span, then tells the application (OnChangeQuery).
    void GoNext() override;
    void GoPrev() override;

    TFieldsItemEvent OnFieldsToItem;
    TFieldsItemEvent OnItemToFields;
    TNotifyEvent OnChangeQuery;
    TResourceToPosEvent OnResourceToPosition;
    TPosToResourceEvent OnPositionToResource;

protected:
    // The data source's dataset, or nullptr.
    TDataSet* DataSet() const;

private:
    std::unique_ptr<TDEZevorarDataLink> dataLink_;
    QString startTimeField_;
    QString endTimeField_;
    QString keyField_;
    QString resourceField_;
    QString subjectField_;
    QString notesField_;
};
