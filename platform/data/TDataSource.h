#pragma once
// Connects data links (data-aware controls, item sources) to a dataset.
//
// Call flow: the dataset sends each notification to its data sources; a
// data source passes it to its links while it is active, mirrors the
// dataset's state (inactive when disabled or without a dataset) and fires
// OnStateChange and OnDataChange. A state change reaches the links as
// ActiveChanged or EditingChanged. When the dataset is freed the data
// source forgets it, and its links become inactive.
#include "platform/core/TComponentRef.h"
#include "platform/core/TObserverList.h"
#include "platform/core/Events.h"
#include "platform/core/TNonVisualComponent.h"
#include "platform/data/TDataSet.h"

#include <functional>
#include <vector>

class TDataLink;
class TField;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TDataSource : public TNonVisualComponent {
public:
    explicit TDataSource(TComponent* AOwner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    TDataSetState State() const { return state_; }

    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;

    void DataEvent(TDataEvent Event, TField* Field, int Info);
    void UpdateState();
    void NotifyLinks(TDataEvent Event, TField* Field, int Info);
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    // The dataset is going away: forget it without calling it back.
    void DataSetDestroyed();

    TComponentRef<TDataSet> dataSet_{this};
    bool enabled_ = true;
    TDataSetState state_ = dsInactive;
    TObserverList<TDataLink> links_;
};
