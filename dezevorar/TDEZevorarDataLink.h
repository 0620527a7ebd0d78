#pragma once
// The data link of a dataset item source: activation reloads the source's
// planner; every other notification brings the current record into it
// through SyncRecord, unless the source itself caused the notification.
#include "platform/data/TDataLink.h"

class TDBItemSource;

class TDEZevorarDataLink : public TDataLink {
public:
    explicit TDEZevorarDataLink(TDBItemSource* AItemSource) : itemSource_(AItemSource) {}
    ~TDEZevorarDataLink() override = default;

    TDBItemSource* ItemSource() const { return itemSource_; }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void RecordChanged(TField* Field) override;

private:
    TDBItemSource* itemSource_;
};
