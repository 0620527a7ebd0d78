/*
 * Keeps an ordered list of raw item pointers that the collection owns and frees. An item joins its
 * collection in its constructor and leaves it in its destructor, so deleting an item removes it.
 * Each item caches its index and gets an id. Changes are reported through Update, and an open
 * BeginUpdate/EndUpdate pair batches them into one report.
 */
#include "platform/core/TCollection.h"

#include <algorithm>
#include <iterator>

TCollectionItem::TCollectionItem(TCollection* ACollection)
{
    if (ACollection)
        ACollection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    if (collection_)
        collection_->RemoveItem(this);
}

int TCollectionItem::Index() const
{
    return collection_ ? collection_->IndexOf(this) : -1;
}

void TCollectionItem::SetIndex(int value)
{
    if (!collection_)
        return;
    const int current = Index();
    // An out-of-range target goes to the nearest end: in a collection of 5, SetIndex(9) moves the
    // item to 4.
    value = std::clamp(value, 0, collection_->Count() - 1);
    if (value == current)
        return;
    collection_->MoveItem(current, value);
    Changed(true);
}

QString TCollectionItem::GetDisplayName() const
{
    return QString();
}

TPersistent* TCollectionItem::GetOwner() const
{
    return collection_;
}

void TCollectionItem::Changed(bool AllItems)
{
    // The report is suppressed while an update is open. A null item tells Update that everything
    // may have changed.
    if (collection_ && collection_->updateCount_ == 0)
        collection_->Update(AllItems ? nullptr : this);
}

// Each delete runs the item's destructor, which removes the item from items_, so the loop ends.
TCollection::~TCollection()
{
    // Derived collections clear in their own destructor while their
    // overrides still run; this is the safety net.
    while (!items_.empty())
        delete items_.back();
}

TCollectionItem* TCollection::CreateItem()
{
    return new TCollectionItem(this);
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* item = CreateItem();
    Added(item);
    Changed();
    return item;
}

TCollectionItem* TCollection::Insert(int Index)
{
    TCollectionItem* item = Add();
    // Add appends the item; SetIndex then moves it into place and reports the move.
    item->SetIndex(Index);
    return item;
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return items_[static_cast<size_t>(Index)];
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    for (TCollectionItem* item : items_)
        if (item->id_ == ID)
            return item;
    return nullptr;
}

int TCollection::IndexOf(const TCollectionItem* Item) const
{
    if (!Item)
        return -1;
    const int hint = Item->indexHint_;
    // The cached index answers in constant time while it is still right. Otherwise a linear search
    // finds the item and refreshes the hint.
    if (hint >= 0 && hint < Count() && items_[static_cast<size_t>(hint)] == Item)
        return hint;
    const auto it = std::find(items_.begin(), items_.end(), Item);
    if (it == items_.end())
        return -1;
    Item->indexHint_ = static_cast<int>(it - items_.begin());
    return Item->indexHint_;
}

void TCollection::Clear()
{
    if (items_.empty())
        return;
    // The update bracket turns the report each freed item would make into a single report at
    // EndUpdate.
    BeginUpdate();
    while (!items_.empty()) {
        TCollectionItem* item = items_.back();
        Deleting(item);
        delete item;
    }
    EndUpdate();
}

void TCollection::Delete(int Index)
{
    TCollectionItem* item = Items(Index);
    if (!item)
        return;
    Deleting(item);
    delete item;
}

void TCollection::BeginUpdate()
{
    ++updateCount_;
}

void TCollection::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0)
        Changed();
}

void TCollection::Changed()
{
    if (updateCount_ == 0)
        Update(nullptr);
}

void TCollection::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TCollection*>(Source);
    if (!source || source == this)
        return;
    BeginUpdate();
    Clear();
    for (const TCollectionItem* item : source->items_)
        Add()->Assign(item);
    EndUpdate();
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    items_.push_back(Item);
    Item->indexHint_ = Count() - 1;
    Item->collection_ = this;
    // Ids count up from nextId_ and are not handed out again when items go.
    Item->id_ = nextId_++;
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    // Search from the back: Clear and the destructors free the last item
    // first, which keeps freeing a large collection linear.
    const auto found = std::find(items_.rbegin(), items_.rend(), Item);
    if (found == items_.rend())
        return;
    // std::next(found).base() is the forward iterator to the element the reverse iterator points
    // at.
    const auto place = items_.erase(std::next(found).base());
    RenumberFrom(static_cast<int>(place - items_.begin()));
    // After this the item has no collection, so its Index answers -1 and its Changed does nothing.
    Item->collection_ = nullptr;
    Changed();
}

void TCollection::MoveItem(int from, int to)
{
    TCollectionItem* item = items_[static_cast<size_t>(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
    // Only positions between from and to shift: moving item 4 to 1 renumbers from index 1.
    RenumberFrom(std::min(from, to));
}

void TCollection::RenumberFrom(int first)
{
    // The items behind it moved anyway; keeping their hints exact costs no
    // more than that and keeps Index constant-time.
    for (int i = first; i < Count(); ++i)
        items_[static_cast<size_t>(i)]->indexHint_ = i;
}
