#pragma once
// The data-bound planner: a planner that tells its item source about every
// change the user makes, and that the source fills with items.
//
// Call flow: each overridden hook first records in the collection's
// ChangedItem which item the call concerns, then does the planner's own
// work and calls the source (or the other way round, see each hook): a
// source must find a new item already in the collection, a removed item
// still alive, and the application's events already fired. Next and
// previous step the source first, so that OnPlannerNext sees the new span.
#include "planner/view/TPlanner.h"

class TItemSource;

class TDEZevorar : public TPlanner {
public:
    explicit TDEZevorar(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TDEZevorar() override;

    TItemSource* ItemSource() const { return itemSource_; }
    // Refuses, with a message to the user, a source that feeds another planner.
    void SetItemSource(TItemSource* Value);

    // Empties the planner and lets the source load it again.
    void ReloadItems();

    void DoPlannerNext() override;
    void DoPlannerPrev() override;
    void DoItemMoved(int FromBegin, int FromEnd, int FromPos, int ToBegin, int ToEnd, int ToPos) override;
    void DoItemSized(int FromBegin, int FromEnd, int ToBegin, int ToEnd) override;
    void DoItemEndEdit(TPlannerItem* Item) override;
    void DoItemSelect(TPlannerItem* Item) override;
    TPlannerItem* CreateNewItem() override;
    TPlannerItem* AddItemAtSelection() override;
    void NotifyItemUpdate(TPlannerItem* Item) override;
    void RemoveItem(TPlannerItem* Item) override;

    // The name the caption shows until the application gives it a title;
    // a descendant returns its own.
    virtual QString ClassName() const { return QStringLiteral("TDEZevorar"); }

protected:
    // The caption title is taken from ClassName once the object is whole
    // (a constructor cannot ask a descendant), when it is first polished.
    bool event(QEvent* e) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ClearAllItems();
    // The source's InsertItem, freeing the new item when no record could
    // be made for it.
    TPlannerItem* StoreNewItem(TPlannerItem* Item);
    void TakeClassTitle();

    TComponentRef<TItemSource> itemSource_{this};
};
