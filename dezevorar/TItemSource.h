#pragma once
// An item source fills one data-bound planner with items taken from
// elsewhere and carries the user's changes to those items back.
//
// Call flow: TDEZevorar's hooks record the item concerned in the item
// collection's ChangedItem and then call one of the virtual operations
// below (WriteItem, InsertItem, DeleteItem, SelectItem, GoNext, GoPrev);
// the source reads that item back from its planner. The base class only
// knows how to empty its planner; a concrete source fills in the rest.
//
// The update counter is both the suspension switch (Active False keeps it
// raised) and the re-entry guard: an operation that calls its dataset
// raises it, so that the notifications its own calls cause are dropped.
#include "platform/core/Events.h"
#include "platform/core/TNonVisualComponent.h"

#include <QString>
#include <functional>

class TDEZevorar;
class TFields;
class TPlannerItem;

using TCreateKeyEvent = std::function<void(TObject* Sender, TPlannerItem* APlannerItem, QString& Key)>;
using TAcceptEvent = std::function<void(TObject* Sender, TFields* Fields, bool& Accept)>;

class TItemSource : public TNonVisualComponent {
public:
    explicit TItemSource(TComponent* AOwner = nullptr);
    ~TItemSource() override;

    // The planner this source feeds, or nullptr.
    TDEZevorar* Planner() const { return planner_; }
    // Only a TDEZevorar calls this, when it takes or drops the source.
    void SetPlanner(TDEZevorar* APlanner);

    bool Active() const { return active_; }
    void SetActive(bool Value);

    void BeginUpdate() { ++updateCount_; }
    // Never goes below zero.
    void EndUpdate()
    {
        if (updateCount_ > 0)
            --updateCount_;
    }
    bool IsUpdating() const { return updateCount_ > 0; }
    int UpdateCount() const { return updateCount_; }

    // The operations a kind of source overrides, in their classic order.
    virtual void ClearItems();
    virtual void LoadItems() {}
    virtual void WriteItem() {}
    virtual void ReadItem() {}
    virtual void PurgeItems() {}
    virtual void InsertItem() {}
    virtual void SelectItem() {}
    virtual void DeleteItem(TDEZevorar* APlanner) { (void)APlanner; }
    virtual void SyncRecord(const QString& Key) { (void)Key; }
    virtual void RefreshPlanner();
    virtual void Reload();
    virtual void GoNext();
    virtual void GoPrev();
    virtual void PlannerChanged() {}
    // The key of a new record: OnCreateKey's answer, else a new GUID text.
    virtual QString CreateKey();

    TCreateKeyEvent OnCreateKey;
    TNotifyEvent OnSetFilter;
    TAcceptEvent OnAccept;

protected:
    TDEZevorar* planner_ = nullptr;
    int updateCount_ = 0;

private:
    bool active_ = true;
};
