/*
 * Holds a planner's items and answers the grid's questions about them: which shown item lies at a
 * slot, position and sub-column, which items form a group, and which are selected. Per-position
 * item lists in index order are built lazily from ItemPos. Regions kept from the last overlap
 * layout of each position let range searches read only nearby items, and let a moved item re-lay
 * only the windows it touched. A layout copies items into records_ (CopyIn), runs
 * TOverlapLayout::RunRegions and Cap, then copies the result back into each item's Conflicts,
 * ConflictPos, ConflictBegin and ConflictEnd (CopyOut), collecting the items that RepaintMarked
 * repaints. Between BeginUpdate and the matching EndUpdate no cache is reused and no layout runs;
 * the outermost EndUpdate lays out everything once.
 */
#include "planner/model/TPlannerItems.h"

#include "planner/layout/TOverlapLayout.h"
#include "planner/model/TPlannerGeometry.h"
#include "planner/model/TPlannerHost.h"
#include "planner/model/TPlannerItem.h"
#include "platform/core/TComponent.h"

#include <algorithm>
#include <climits>
#include <vector>

// The collection's owner is the host's component; host may be null, and every use of host_ below
// checks for that.
TPlannerItems::TPlannerItems(TPlannerHost* host)
    : TCollection(host ? host->HostComponent() : nullptr), host_(host), layout_(std::make_unique<TOverlapLayout>())
{
}

TPlannerItems::~TPlannerItems()
{
    // Items leave while this collection is still whole; inside an update
    // bracket none of them repaints or re-runs the layout.
    ++updateCount_;
    TCollection::BeginUpdate();
    selectedItem_ = nullptr;
    // Deleting from the end; the loop ends only because each deleted item leaves the collection,
    // so Count() drops by one per pass.
    while (Count() > 0)
        delete Items(Count() - 1);
}

TCollectionItem* TPlannerItems::CreateItem()
{
    // A new item changes the per-position lists, so they are rebuilt on the next search.
    ForgetPositions();
    return new TPlannerItem(this);
}

// Rebuilds every list at once by walking all items in index order, so each list is sorted by
// Index, which ItemChangedPosition's binary search relies on. Lists are cleared rather than erased
// so their storage is reused. Example: items 0, 3 and 5 at position 2 give byPosition_[2] = {0, 3,
// 5}.
const std::vector<TPlannerItem*>& TPlannerItems::ItemsAt(int Pos) const
{
    // Inside an update bracket the order may change unannounced: no reuse.
    if (!positionsValid_ || updateCount_ > 0) {
        for (auto& entry : byPosition_)
            entry.second.clear();
        for (int i = 0; i < Count(); ++i)
            byPosition_[Items(i)->ItemPos()].push_back(Items(i));
        // Inside a bracket the flag stays false, so every call there rebuilds.
        positionsValid_ = updateCount_ == 0;
    }
    // A position without items gets a shared empty list, and find adds no map entry for it.
    static const std::vector<TPlannerItem*> none;
    const auto found = byPosition_.find(Pos);
    return found == byPosition_.end() ? none : found->second;
}

void TPlannerItems::ItemChangedPosition(TPlannerItem* Item, int OldPos)
{
    // The header lists are keyed by position too, so they go stale when a header item moves.
    if (Item->InHeader())
        headerItemsValid_ = false;
    // A drag moves one item at a time: move it between the two lists
    // instead of rebuilding them.
    if (!positionsValid_ || updateCount_ > 0) {
        ForgetPositions();
        return;
    }
    std::vector<TPlannerItem*>& from = byPosition_[OldPos];
    from.erase(std::remove(from.begin(), from.end(), Item), from.end());
    std::vector<TPlannerItem*>& to = byPosition_[Item->ItemPos()];
    // Example: a target list with indexes {1, 4, 7} and Item at index 5 gives lower_bound at 7, so
    // the list becomes {1, 4, 5, 7}. When old and new position are the same, the item is erased
    // and put back at its place.
    const auto place = std::lower_bound(to.begin(), to.end(), Item,
        [](const TPlannerItem* a, const TPlannerItem* b) { return a->Index() < b->Index(); });
    to.insert(place, Item);
}

TPlannerItem* TPlannerItems::Items(int Index) const
{
    return static_cast<TPlannerItem*>(TCollection::Items(Index));
}

TPlannerItem* TPlannerItems::Add()
{
    auto* item = static_cast<TPlannerItem*>(TCollection::Add());
    TPlannerItem* defaults = host_ ? host_->DefaultItem() : nullptr;
    // The check skips copying when the host's DefaultItem is the new item itself.
    if (defaults && defaults != item)
        item->Assign(defaults);
    // Gives the new item its sub-column at once; inside an update bracket it only marks everything
    // stale for the closing EndUpdate.
    UpdateConflicts();
    return item;
}

void TPlannerItems::Update(TCollectionItem* Item)
{
    // A removed item or a bulk change: the layout catches up, unless the
    // update bracket that ends right now has just run it (and kept the
    // places it found, which the searches of the next paint rely on).
    if (endingUpdate_)
        return;
    ForgetPositions();
    // A null Item means the whole collection changed, so it needs a full layout; a single item's
    // change only drops the position lists.
    if (!Item)
        UpdateConflicts();
}

void TPlannerItems::BeginUpdate()
{
    // The base class's counter and this one move together; this one gates the caches and the
    // layout here.
    TCollection::BeginUpdate();
    ++updateCount_;
}

void TPlannerItems::EndUpdate()
{
    ForgetPositions();
    // Keeps the counter from going below zero when EndUpdate comes unpaired.
    if (updateCount_ > 0)
        --updateCount_;
    if (updateCount_ == 0) {
        UpdateConflicts();
        if (host_)
            host_->Changed(pcItemsRepaint);
    }
    // True only while the base EndUpdate runs after the outermost bracket closed, so the Update it
    // may call returns early instead of redoing the layout just run.
    endingUpdate_ = updateCount_ == 0;
    TCollection::EndUpdate();
    endingUpdate_ = false;
}

void TPlannerItems::ForgetItem(const TPlannerItem* item)
{
    ForgetPositions();
    // Clears each pointer the collection holds to item, so none is left pointing at it.
    if (heldItem_ == item)
        heldItem_ = nullptr;
    if (changedItem_ == item)
        changedItem_ = nullptr;
    if (selectedItem_ == item)
        selectedItem_ = nullptr;
}

bool TPlannerItems::InLayer(const TPlannerItem* item) const
{
    // Layer 0, or no host, shows every item.
    const int layer = host_ ? host_->Layer() : 0;
    if (layer == 0)
        return true;
    // A positive layer is a bit mask matched against the item's Layer: planner layer 6 with item
    // layer 4 gives 4 & 6 = 4, shown; item layer 1 gives 0, hidden. A negative planner layer shows
    // nothing.
    return layer > 0 && static_cast<int>(item->Layer() & layer) > 0;
}

bool TPlannerItems::IsShown(const TPlannerItem* item) const
{
    return item->Visible() && InLayer(item);
}

namespace {
// The range [A, B) touches an item [b, e).
bool touches(int A, int B, int b, int e)
{
    // Half-open ranges: the tests ask whether A lies in the item, B in (b, e], e in (A, B] or b in
    // [A, B). Example: range [2, 4) and item [4, 6) fail all four; item [3, 5) passes the second.
    return (b <= A && A < e) || (b < B && B <= e) || (A < e && e <= B) || (A <= b && b < B);
}
// The group count's variant: the second test is strict at the end.
bool touchesForCount(int A, int B, int b, int e)
{
    // This differs from touches only where B equals the item's end e, the item begins before B and
    // A is not below e (an empty or reversed range): touches counts such an item, this does not.
    return (b <= A && A < e) || (b < B && B < e) || (A < e && e <= B) || (A <= b && b < B);
}
bool covers(const TPlannerItem* item, int slot)
{
    // Slot lies in [ItemBegin, ItemEnd), so an item ending at 5 does not cover slot 5.
    return item->ItemBegin() <= slot && slot < item->ItemEnd();
}
} // namespace

// The returned reference is either a position list or near_, which the next call overwrites, so a
// caller finishes reading it before searching again.
const std::vector<TPlannerItem*>& TPlannerItems::ItemsNear(int A, int B, int Pos) const
{
    // The places kept from the last layout tell which few items a range can
    // reach. They are in step outside update brackets; with none kept, or
    // when the range reaches most of the position, all its items are read.
    const std::vector<TPlannerItem*>& all = ItemsAt(Pos);
    const auto kept = regions_.find(Pos);
    if (A >= B || updateCount_ > 0 || kept == regions_.end() || !kept->second.PlacesKnown() ||
        !kept->second.Nearby({A, B}, all.size() / 4, near_)) {
        searchReads_ += static_cast<long long>(all.size());
        return all;
    }
    searchReads_ += static_cast<long long>(near_.size());
    // Sorted by Index so candidates come in the same order as a full position list, and
    // first-match searches find the same item either way.
    std::sort(near_.begin(), near_.end(),
              [](const TPlannerItem* a, const TPlannerItem* b) { return a->Index() < b->Index(); });
    return near_;
}

bool TPlannerItems::IsBlocked(int A, int B, int Pos) const
{
    // Without a host, the planner counts as allowing overlap.
    const bool plannerOverlap = host_ ? host_->Overlap() : true;
    for (const TPlannerItem* item : ItemsNear(A, B, Pos)) {
        if (!touches(A, B, item->ItemBegin(), item->ItemEnd()))
            continue;
        // The selected item is skipped so an item being moved cannot block its own new place.
        if (!item->Visible() || item == selectedItem_ || !InLayer(item))
            continue;
        // Blocked when either the item or the planner forbids overlap.
        if (!(item->AllowOverlap() && plannerOverlap))
            return true;
    }
    return false;
}

// Counts shown items touching [A, B) and the highest Conflicts among them, widening the range by
// each item found; both outputs are 0 when none touch.
void TPlannerItems::GroupCount(int A, int B, int Pos, int& Count, int& MaxConflicts) const
{
    Count = 0;
    MaxConflicts = 0;
    // Candidates come from the starting range, and the range grows in one pass in list order, so
    // each item is tested against the range as widened by the items before it. Example: range [5,
    // 6), item 0 at [3, 5), item 1 at [4, 6): item 0 fails, item 1 counts and widens A to 4, and
    // item 0 is not tested again.
    for (const TPlannerItem* item : ItemsNear(A, B, Pos)) {
        if (!touchesForCount(A, B, item->ItemBegin(), item->ItemEnd()) || !IsShown(item))
            continue;
        ++Count;
        MaxConflicts = std::max(MaxConflicts, item->Conflicts);
        A = std::min(A, item->ItemBegin());
        B = std::max(B, item->ItemEnd());
    }
}

// As GroupCount, but returns the count and leaves the widened range in A and B: A = 5, B = 6 with
// one shown item at [4, 7) becomes A = 4, B = 7 and returns 1.
int TPlannerItems::GroupRange(int& A, int& B, int Pos) const
{
    int count = 0;
    for (const TPlannerItem* item : ItemsNear(A, B, Pos)) {
        if (!touchesForCount(A, B, item->ItemBegin(), item->ItemEnd()) || !IsShown(item))
            continue;
        ++count;
        A = std::min(A, item->ItemBegin());
        B = std::max(B, item->ItemEnd());
    }
    return count;
}

const std::vector<TPlannerItem*>& TPlannerItems::ItemsNearSlot(int Slot, int Pos) const
{
    // Slot + 1 would overflow at INT_MAX, so that slot reads the whole position.
    return Slot < INT_MAX ? ItemsNear(Slot, Slot + 1, Pos) : ItemsAt(Pos);
}

TPlannerItem* TPlannerItems::FindItem(int Slot, int Pos) const
{
    for (TPlannerItem* item : ItemsNearSlot(Slot, Pos))
        if (covers(item, Slot) && IsShown(item))
            return item;
    return nullptr;
}

TPlannerItem* TPlannerItems::FindItemAtSlot(int Slot) const
{
    // Walks every item of every position, without the per-position lists, and returns the first
    // shown covering item by index.
    for (int i = 0; i < Count(); ++i) {
        TPlannerItem* item = Items(i);
        if (covers(item, Slot) && IsShown(item))
            return item;
    }
    return nullptr;
}

int TPlannerItems::PositionWidth() const
{
    return host_ ? host_->PositionExtent() : 0;
}

TPlannerItem* TPlannerItems::FindItemAtOffset(int Slot, int Pos, int Offset) const
{
    const int W = PositionWidth();
    const int gap = host_ ? host_->ItemGap() : 0;
    for (TPlannerItem* item : ItemsNearSlot(Slot, Pos)) {
        if (covers(item, Slot) && IsShown(item) && OnItemBody(Offset, W, item->Conflicts, item->ConflictPos, gap))
            return item;
    }
    return nullptr;
}

TPlannerItem* TPlannerItems::FindItemInSub(int Slot, int Pos, int Sub) const
{
    // Sub is matched against ConflictPos, the item's sub-column index from the last layout.
    for (TPlannerItem* item : ItemsNearSlot(Slot, Pos))
        if (covers(item, Slot) && IsShown(item) && item->ConflictPos == Sub)
            return item;
    return nullptr;
}

int TPlannerItems::SubColumnsAt(int Slot, int Pos) const
{
    int count = 0;
    for (const TPlannerItem* item : ItemsNearSlot(Slot, Pos))
        if (covers(item, Slot) && IsShown(item))
            count = std::max(count, std::max(item->Conflicts, 1));
    return count;
}

int TPlannerItems::SubColumnItems(int Slot, int Pos, std::vector<TPlannerItem*>& BySub) const
{
    BySub.clear();
    const std::vector<TPlannerItem*>& near = ItemsNearSlot(Slot, Pos);
    int count = 0;
    for (const TPlannerItem* item : near)
        if (covers(item, Slot) && IsShown(item))
            count = std::max(count, std::max(item->Conflicts, 1));
    BySub.assign(static_cast<size_t>(count), nullptr);
    // Each sub-column gets its first covering item in index order; a ConflictPos outside [0,
    // count) is skipped and empty sub-columns stay null. Example: count 3 with items at
    // ConflictPos 0 and 2 gives {a, null, b}.
    for (TPlannerItem* item : near) {
        const int sub = item->ConflictPos;
        if (sub >= 0 && sub < count && !BySub[static_cast<size_t>(sub)] && covers(item, Slot) && IsShown(item))
            BySub[static_cast<size_t>(sub)] = item;
    }
    return count;
}

void TPlannerItems::SetActiveSlot(int Slot)
{
    for (int i = 0; i < Count(); ++i) {
        TPlannerItem* item = Items(i);
        // Every item of every position is set, so items elsewhere become inactive; header items
        // never become active.
        item->SetActive(covers(item, Slot) && !item->InHeader());
    }
}

TPlannerItem* TPlannerItems::SelectAt(int Slot, int Pos, bool Toggle, int Offset)
{
    // Cleared first, so a click on nothing leaves no selected item.
    selectedItem_ = nullptr;
    TPlannerItem* result = nullptr;
    const int W = PositionWidth();
    const int gap = host_ ? host_->ItemGap() : 0;
    const bool multiSelect = host_ && host_->MultiSelect();
    for (int i = 0; i < Count(); ++i) {
        TPlannerItem* item = Items(i);
        // Only what the grid shows can be clicked: a hidden item or one of
        // another layer in the same place must not become the selected
        // (and so the dragged) item.
        const bool hit = item->ItemPos() == Pos && covers(item, Slot) && IsShown(item) &&
                         OnItemColumn(Offset, W, item->Conflicts, item->ConflictPos, gap);
        if (hit) {
            item->SetFocus(true);
            // A hit is selected unless Toggle is set and it already was; with several hits, the
            // last in index order becomes the selected item and the result.
            item->SetSelected(!(Toggle && item->Selected()));
            selectedItem_ = item;
            result = item;
        } else {
            item->SetFocus(false);
            // Toggle with MultiSelect keeps other selections, adding the hit to them; otherwise
            // everything else is unselected.
            if (!(Toggle && multiSelect))
                item->SetSelected(false);
        }
    }
    return result;
}

void TPlannerItems::UnselectAll()
{
    for (int i = 0; i < Count(); ++i) {
        Items(i)->SetFocus(false);
        Items(i)->SetSelected(false);
    }
    selectedItem_ = nullptr;
}

TPlannerItem* TPlannerItems::SelectNext()
{
    // Steps by collection index across positions; with nothing selected it starts at the first
    // item.
    if (selectedItem_) {
        TPlannerItem* current = selectedItem_;
        current->SetFocus(false);
        current->SetSelected(false);
        TPlannerItem* next = Items(current->Index() + 1);
        selectedItem_ = next;
        if (next)
            next->SetSelected(true);
    } else if (Count() > 0) {
        selectedItem_ = Items(0);
        selectedItem_->SetFocus(true);
        selectedItem_->SetSelected(true);
    }
    // Gives focus to whichever item either branch reached.
    if (selectedItem_)
        selectedItem_->SetFocus(true);
    return selectedItem_;
}

TPlannerItem* TPlannerItems::SelectPrev()
{
    if (selectedItem_) {
        TPlannerItem* current = selectedItem_;
        current->SetFocus(false);
        current->SetSelected(false);
        // At index 0 the selection is dropped and null returned; the next call, finding nothing
        // selected, starts at the last item.
        TPlannerItem* previous = current->Index() > 0 ? Items(current->Index() - 1) : nullptr;
        selectedItem_ = previous;
        if (previous)
            previous->SetSelected(true);
    } else if (Count() > 0) {
        selectedItem_ = Items(Count() - 1);
        selectedItem_->SetFocus(true);
        selectedItem_->SetSelected(true);
    }
    if (selectedItem_)
        selectedItem_->SetFocus(true);
    return selectedItem_;
}

void TPlannerItems::ClearPainted()
{
    // Only items marked through MarkPainted carry the flag; references to
    // items freed since are null.
    for (const TItemRef& item : painted_)
        if (item)
            item->Painted = false;
    painted_.clear();
}

void TPlannerItems::MarkPainted(TPlannerItem* item)
{
    // Each item enters painted_ once per paint; this flag is what ClearPainted resets.
    if (item->Painted)
        return;
    item->Painted = true;
    painted_.emplace_back(item);
}

const std::vector<TPlannerItem*>& TPlannerItems::HeaderItemsAt(int Pos) const
{
    // Rebuilt from all items in index order once ItemChangedPosition has marked it stale.
    if (!headerItemsValid_) {
        for (auto& entry : headerItems_)
            entry.second.clear();
        for (int i = 0; i < Count(); ++i)
            if (TPlannerItem* item = Items(i); item->InHeader())
                headerItems_[item->ItemPos()].push_back(item);
        headerItemsValid_ = true;
    }
    static const std::vector<TPlannerItem*> none;
    const auto found = headerItems_.find(Pos);
    return found == headerItems_.end() ? none : found->second;
}

TPlannerItem* TPlannerItems::FirstHeaderItem(int Pos)
{
    // headerIterator_ is one above the index where the next search starts, so 1 starts at item 0.
    headerIterator_ = 1;
    return NextHeaderItem(Pos);
}

TPlannerItem* TPlannerItems::NextHeaderItem(int Pos)
{
    for (int i = headerIterator_ - 1; i < Count(); ++i) {
        TPlannerItem* item = Items(i);
        if (item->ItemPos() == Pos && item->InHeader()) {
            // Example: a hit at index 3 stores 5, so the next call starts at index 4. The cursor
            // is shared, so only one walk runs at a time.
            headerIterator_ = i + 2;
            return item;
        }
    }
    // Exhausted: later calls return null until FirstHeaderItem restarts the walk.
    headerIterator_ = Count() + 1;
    return nullptr;
}

TPlannerItem* TPlannerItems::FindKey(const QString& Key) const
{
    // Returns the first item by index with that RecordKey.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RecordKey == Key)
            return Items(i);
    return nullptr;
}

void TPlannerItems::ForgetLayoutState(int Pos)
{
    // Drops the layout kept for Pos and queues Pos once for CatchUpLayout; when everything is
    // already stale there is nothing to queue.
    if (const auto kept = regions_.find(Pos); kept != regions_.end())
        kept->second.ForgetLayout();
    if (!allStale_ && std::find(stale_.begin(), stale_.end(), Pos) == stale_.end())
        stale_.push_back(Pos);
}

void TPlannerItems::ForgetLayoutState()
{
    for (auto& kept : regions_)
        kept.second.ForgetLayout();
    stale_.clear();
    // allStale_ stands for every position, so the queue is emptied and the next catch-up runs a
    // full layout.
    allStale_ = true;
}

void TPlannerItems::AxisChanged()
{
    bool placesChanged = false;
    for (int i = 0; i < Count(); ++i)
        placesChanged |= Items(i)->RederivePlace();
    if (placesChanged)
        UpdateConflicts();
    else
        CatchUpLayout();
}

void TPlannerItems::CatchUpLayout()
{
    // Inside a bracket nothing runs; the outermost EndUpdate lays out everything.
    if (updateCount_ == 0 && (allStale_ || !stale_.empty()))
        RelayStalePositions();
}

void TPlannerItems::RelayStalePositions()
{
    if (allStale_) {
        UpdateConflicts();
        return;
    }
    std::vector<int> stale;
    // Swapped out first, so positions marked stale while these run are kept for a later catch-up
    // rather than cleared.
    stale.swap(stale_);
    for (int pos : stale)
        LayoutWholePosition(pos, true);
    RepaintMarked();
}

void TPlannerItems::UpdateConflicts()
{
    // Everything is marked stale first, so when the run is skipped inside a bracket, the next
    // catch-up or place change does a full layout.
    ForgetLayoutState();
    if (updateCount_ > 0 || Count() == 0)
        return;
    allStale_ = false;
    ++layoutRuns_;
    // Position by position, keeping what each one's layout found for the
    // moves and searches that follow. Positions left without items keep
    // nothing (their storage stays for reuse).
    for (auto& kept : regions_)
        kept.second.Forget();
    ItemsAt(0); // brings the position lists up to date
    std::vector<int> positions;
    for (const auto& [pos, list] : byPosition_)
        if (!list.empty())
            positions.push_back(pos);
    for (int pos : positions)
        LayoutWholePosition(pos, false);
    RepaintMarked();
}

void TPlannerItems::ItemPlaceChanged(TPlannerItem* Item, int OldBegin, int OldEnd, int OldPos)
{
    // No layout inside a bracket or for heldItem_.
    if (updateCount_ > 0 || Count() == 0 || Item == heldItem_)
        return;
    if (allStale_) {
        UpdateConflicts();
        return;
    }
    const TPositionRegions::Span from{OldBegin, OldEnd};
    const TPositionRegions::Span to{Item->ItemBegin(), Item->ItemEnd()};
    // Same position: one relay with both spans. Another position: the old one loses the item
    // (empty target span) and the new one gains it (empty source span).
    if (OldPos == Item->ItemPos()) {
        RelayPosition(OldPos, Item, from, to);
    } else {
        RelayPosition(OldPos, Item, from, {});
        RelayPosition(Item->ItemPos(), Item, {}, to);
    }
    // Positions queued as stale earlier are laid out as well.
    if (!stale_.empty())
        RelayStalePositions();
}

void TPlannerItems::RelayPosition(int Pos, TPlannerItem* Item, TPositionRegions::Span from,
                                  TPositionRegions::Span to)
{
    ++layoutRuns_;
    ItemsAt(Pos); // brings the position lists up to date
    const auto kept = regions_.find(Pos);
    // The partial relay needs a kept layout, windows around both spans and the item's entry moved
    // between them; without any of these the position is laid out whole.
    const bool usable = kept != regions_.end() && kept->second.LayoutKnown() &&
                        kept->second.WindowsFor(from, to, windows_) && kept->second.MoveEntry(Item, from, to);
    if (!usable) {
        LayoutWholePosition(Pos, true);
        RepaintMarked();
        return;
    }
    TPositionRegions& regions = kept->second;
    // An item staying here with no slots is in no region, so it is kept apart and appended to the
    // items to lay out.
    regions.KeepUnplaced(Item, Item->ItemPos() == Pos && to.Empty());
    regions.ItemsIn(windows_, laidOut_);
    if (Item->ItemPos() == Pos && to.Empty())
        laidOut_.push_back(Item); // an item without slots is in no region
    // Example: 10 items at the position with 6 in the windows gives 12 > 10, so the whole position
    // runs instead.
    if (laidOut_.size() * 2 > ItemsAt(Pos).size()) {
        // Most of the position (a crowded day is one region): its list is
        // already in index order, and its cap comes out of the same run.
        LayoutWholePosition(Pos, true);
        RepaintMarked();
        return;
    }
    // The layout takes items in index order.
    std::sort(laidOut_.begin(), laidOut_.end(),
              [](const TPlannerItem* a, const TPlannerItem* b) { return a->Index() < b->Index(); });
    CopyIn(laidOut_);
    regionsFound_.clear();
    layout_->RunRegions(records_, regionsFound_);
    // Read before the regions are replaced, to tell whether this run changed the cap.
    const int cap = regions.Cap();
    regions.ReplaceRegions(windows_, regionsFound_);
    if (regions.Cap() != cap) {
        // Every item of the position may be capped differently now.
        LayoutWholePosition(Pos, true);
        RepaintMarked();
        return;
    }
    // With the cap unchanged, the old cap applies to the re-laid items as to the rest.
    TOverlapLayout::Cap(records_, cap);
    CopyOut(laidOut_, true);
    RepaintMarked();
}

void TPlannerItems::LayoutWholePosition(int Pos, bool onlyRealChanges)
{
    laidOut_ = ItemsAt(Pos);
    CopyIn(laidOut_);
    regionsFound_.clear();
    // RunRegions returns the position's cap, applied to all records, and lists the records in
    // begin order.
    TOverlapLayout::Cap(records_, layout_->RunRegions(records_, regionsFound_, &beginOrder_));
    // Entries in begin order, then the items without slots.
    entries_.clear();
    for (int i : beginOrder_)
        entries_.push_back({{records_[i].Begin, records_[i].End}, laidOut_[static_cast<size_t>(i)]});
    for (size_t i = 0; i < laidOut_.size(); ++i)
        if (records_[i].Begin >= records_[i].End)
            entries_.push_back({{records_[i].Begin, records_[i].End}, laidOut_[i]});
    // Creates the kept entry for a position laid out for the first time.
    regions_[Pos].Reset(entries_, regionsFound_);
    CopyOut(laidOut_, onlyRealChanges);
}

void TPlannerItems::CopyIn(const std::vector<TPlannerItem*>& items)
{
    // records_ matches items by index; resize keeps its storage between runs.
    records_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const TPlannerItem* item = items[i];
        TLayoutRecord& r = records_[i];
        r.Begin = item->ItemBegin();
        r.End = item->ItemEnd();
        r.Pos = item->ItemPos();
        r.Shown = IsShown(item);
        r.Conflicts = item->Conflicts;
        r.ConflictPos = item->ConflictPos;
    }
}

void TPlannerItems::CopyOut(const std::vector<TPlannerItem*>& items, bool onlyRealChanges)
{
    for (size_t i = 0; i < items.size(); ++i) {
        TPlannerItem* item = items[i];
        TLayoutRecord& r = records_[i];
        // Compared before the item is overwritten, so the item still holds the old values and the
        // record the new. Example: item Conflicts 2, ConflictPos 1 against record 3, 1 is
        // repainted; a change of ConflictBegin or ConflictEnd alone is not.
        if (onlyRealChanges)
            r.Repaint = r.Conflicts != item->Conflicts || r.ConflictPos != item->ConflictPos;
        item->Conflicts = r.Conflicts;
        item->ConflictPos = r.ConflictPos;
        item->ConflictBegin = r.ConflictBegin;
        item->ConflictEnd = r.ConflictEnd;
        if (r.Repaint)
            toRepaint_.push_back(item);
    }
}

void TPlannerItems::RepaintMarked()
{
    // Each item's own repaint walks its group to find its area; past a few
    // dozen items one repaint of the whole grid (and header) costs less
    // and covers them all. Repaints may re-enter the collection's
    // searches, never the layout.
    constexpr size_t WholeGridRepaint = 64;
    std::vector<TPlannerItem*> items;
    items.swap(toRepaint_);
    // Example: 64 items are repainted one by one, 65 take one host repaint; without a host it is
    // always per item.
    if (items.size() <= WholeGridRepaint || !host_) {
        for (TPlannerItem* item : items)
            item->InvalidateItem();
    } else {
        // The Painted flags of these items are reset here, since they take no InvalidateItem call.
        for (TPlannerItem* item : items)
            item->Painted = false;
        host_->Changed(pcItemsRepaint);
    }
    items.clear();
    toRepaint_.swap(items); // keeps the storage for the next layout
}
