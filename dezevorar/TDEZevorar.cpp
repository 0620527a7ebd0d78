/*
 * Routes each user edit of the planner to its item source. Every hook first sets the collection's
 * ChangedItem, so the source's WriteItem, SelectItem, InsertItem or DeleteItem knows which item to
 * act on. SetItemSource binds planner and source both ways, and the destructor undoes that
 * binding. The caption starts with a fixed title that TakeClassTitle swaps for ClassName at polish
 * or after loading.
 */
#include "dezevorar/TDEZevorar.h"

#include "dezevorar/TItemSource.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "platform/controls/MessageBox.h"

#include <QEvent>

TDEZevorar::TDEZevorar(TComponent* AOwner, QWidget* parent) : TPlanner(AOwner, parent)
{
    Caption()->SetTitle(QStringLiteral("TDEZevorar"));
}

bool TDEZevorar::event(QEvent* e)
{
    if (e->type() == QEvent::Polish)
        TakeClassTitle();
    return TPlanner::event(e);
}

void TDEZevorar::TakeClassTitle()
{
    // Only the title the constructor gave: one the application or the
    // stored form set is theirs.
    if (Caption()->Title() == QLatin1String("TDEZevorar"))
        Caption()->SetTitle(ClassName());
}

TDEZevorar::~TDEZevorar()
{
    // The source is unbound before the reference is cleared, so it keeps no pointer to this
    // planner once it is gone.
    if (itemSource_) {
        itemSource_->SetPlanner(nullptr);
        itemSource_.Set(nullptr);
    }
}

void TDEZevorar::SetItemSource(TItemSource* Value)
{
    // A source already bound to this planner passes this check, so assigning it again simply
    // reloads its items.
    if (Value && Value->Planner() && Value->Planner() != this) {
        ShowMessage(QStringLiteral("Cannot assign itemsource to multiple TDEZevorar components"));
        return;
    }
    // The old source is detached only when it is replaced, so reassigning the same source keeps
    // its link to this planner.
    if (itemSource_ && itemSource_.Get() != Value)
        itemSource_->SetPlanner(nullptr);
    itemSource_.Set(Value);
    if (Value) {
        Value->SetPlanner(this);
        // Neither this call nor Loaded reloads while the stored form is read.
        if (!IsLoading())
            ReloadItems();
    } else {
        ClearAllItems();
    }
}

void TDEZevorar::ClearAllItems()
{
    Items()->BeginUpdate();
    Items()->Clear();
    Items()->EndUpdate();
}

void TDEZevorar::ReloadItems()
{
    if (!itemSource_)
        return;
    Items()->BeginUpdate();
    // EndUpdate runs on both paths, so a failing LoadItems does not leave the collection stuck in
    // update; the exception still propagates.
    try {
        Items()->Clear();
        itemSource_->LoadItems();
    } catch (...) {
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
}

void TDEZevorar::Loaded()
{
    // The first fill comes from the source when its dataset opens.
    TPlanner::Loaded();
    TakeClassTitle();
}

void TDEZevorar::Notification(TComponent* AComponent, TOperation Operation)
{
    TPlanner::Notification(AComponent, Operation);
    // The items are cleared only when Forget returns true for the removed component.
    if (Operation == opRemove && itemSource_.Forget(AComponent))
        Items()->Clear();
}

// --- hooks ------------------------------------------------------------------

void TDEZevorar::DoPlannerNext()
{
    if (itemSource_)
        itemSource_->GoNext();
    TPlanner::DoPlannerNext();
}

void TDEZevorar::DoPlannerPrev()
{
    if (itemSource_)
        itemSource_->GoPrev();
    TPlanner::DoPlannerPrev();
}

void TDEZevorar::DoItemMoved(int FromBegin, int FromEnd, int FromPos, int ToBegin, int ToEnd, int ToPos)
{
    TPlanner::DoItemMoved(FromBegin, FromEnd, FromPos, ToBegin, ToEnd, ToPos);
    // The hook receives only coordinates, so the moved item is taken from the selection.
    Items()->SetChangedItem(Items()->SelectedItem());
    if (itemSource_)
        itemSource_->WriteItem();
}

void TDEZevorar::DoItemSized(int FromBegin, int FromEnd, int ToBegin, int ToEnd)
{
    TPlanner::DoItemSized(FromBegin, FromEnd, ToBegin, ToEnd);
    // As with a move, the resized item is the selected one.
    Items()->SetChangedItem(Items()->SelectedItem());
    if (itemSource_)
        itemSource_->WriteItem();
}

void TDEZevorar::DoItemEndEdit(TPlannerItem* Item)
{
    TPlanner::DoItemEndEdit(Item);
    Items()->SetChangedItem(Item);
    if (itemSource_)
        itemSource_->WriteItem();
}

void TDEZevorar::DoItemSelect(TPlannerItem* Item)
{
    TPlanner::DoItemSelect(Item);
    Items()->SetChangedItem(Item);
    if (itemSource_)
        itemSource_->SelectItem();
}

TPlannerItem* TDEZevorar::StoreNewItem(TPlannerItem* Item)
{
    Items()->SetChangedItem(Item);
    if (!itemSource_ || !Item)
        return Item;
    // The ID lets the catch block check that the collection still holds this pointer before
    // deleting it, so an item already freed is not deleted twice.
    const int id = Item->ID();
    try {
        itemSource_->InsertItem();
    } catch (...) {
        // An item without a record would look stored and vanish at the
        // next load: it goes, and the error tells the user why.
        if (Items()->FindItemID(id) == Item)
            delete Item;
        throw;
    }
    return Item;
}

TPlannerItem* TDEZevorar::CreateNewItem()
{
    return StoreNewItem(TPlanner::CreateNewItem());
}

TPlannerItem* TDEZevorar::AddItemAtSelection()
{
    return StoreNewItem(TPlanner::AddItemAtSelection());
}

void TDEZevorar::NotifyItemUpdate(TPlannerItem* Item)
{
    Items()->SetChangedItem(Item);
    if (itemSource_)
        itemSource_->WriteItem();
}

void TDEZevorar::RemoveItem(TPlannerItem* Item)
{
    Items()->SetChangedItem(Item);
    // A null item gets -1, and the check below is skipped for it.
    const int id = Item ? Item->ID() : -1;
    if (itemSource_)
        itemSource_->DeleteItem(this);
    // The source may have reloaded the planner (the record was not there),
    // which freed the item already.
    if (Item && Items()->FindItemID(id) != Item)
        return;
    TPlanner::RemoveItem(Item);
}
