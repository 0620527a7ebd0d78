#pragma once
// The receiving end of a dataset's notifications. Descendants override the
// virtual operations; the defaults chain DataSetScrolled and LayoutChanged
// to DataSetChanged, and DataSetChanged to RecordChanged(nullptr).
//
// Delivery (from TDataSource, synchronously, only while the link is active):
//   state change   -> ActiveChanged when the link's activity flips, or
//                     when an active link now sees another dataset (its
//                     data source, or the data source's dataset, was
//                     switched to another open one); EditingChanged when
//                     edit/insert state starts or ends
//   field change   -> RecordChanged(Field)
//   record change  -> RecordChanged(nullptr)
//   dataset change -> DataSetChanged
//   scroll         -> DataSetScrolled(Distance)
//   layout change  -> LayoutChanged
//   update record  -> UpdateData (a control writes its pending value)
// A link does not hear of field changes it makes itself in UpdateData.
#include "platform/data/TDataSet.h"

class TDataSource;
class TField;

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();

    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* value);
    // The data source's dataset, or nullptr.
    TDataSet* DataSet() const;
    // The data source is enabled and its dataset is open.
    bool Active() const { return active_; }
    // The dataset is in edit or insert state.
    bool Editing() const { return editing_; }

    // Puts the dataset into edit state when it can be modified; returns
    // whether it is editing afterwards.
    bool Edit();
    // Calls UpdateData without hearing the resulting field changes.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int Distance)
    {
        (void)Distance;
        DataSetChanged();
    }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* Field) { (void)Field; }
    virtual void UpdateData() {}

private:
    friend class TDataSource;

    void DataEvent(TDataEvent Event, TField* Field, int Info);
    void UpdateState();

    TDataSource* dataSource_ = nullptr;
    // The dataset the link was active on, compared by address only.
    const TDataSet* activeDataSet_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool updating_ = false;
};
