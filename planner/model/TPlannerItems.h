#pragma once
// The planner's items: searches by slot, position and pixel offset, the
// selection that mouse and keyboard move, and the overlap layout that
// places items sharing slots side by side in sub-columns.
//
// Call flow: Add, item destruction and the outermost EndUpdate call
// UpdateConflicts, which lays out every position and keeps what it found
// per position (TPositionRegions); a place setter calls ItemPlaceChanged,
// which lays out only what the move can change. Neither does anything
// inside an update bracket. Searches read the kept places to visit only
// the items a range can reach, and consider only shown items (visible and
// in the planner's layer) unless said otherwise.
#include "planner/layout/TPositionRegions.h"
#include "planner/model/TItemRef.h"
#include "platform/core/TCollection.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class TOverlapLayout;
class TPlannerHost;
class TPlannerItem;
struct TLayoutRecord;

class TPlannerItems : public TCollection {
public:
    // host may be null: a bare collection, as a stored form reads it.
    explicit TPlannerItems(TPlannerHost* host);
    ~TPlannerItems() override;

    TPlannerHost* Host() const { return host_; }
    TPlannerItem* Add();
    TPlannerItem* Items(int Index) const;

    void BeginUpdate() override;
    void EndUpdate() override;
    int UpdateCount() const { return updateCount_; }

    TPlannerItem* SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(TPlannerItem* item) { selectedItem_ = item; }
    TPlannerItem* ChangedItem() const { return changedItem_; }
    void SetChangedItem(TPlannerItem* item) { changedItem_ = item; }

    // Set while a linked item follows a move, so that only the first link
    // of a chain moves, and while the planner shifts whole positions, so
    // that no link moves twice.
    bool LinkUpdating() const { return linkUpdating_; }
    void SetLinkUpdating(bool value) { linkUpdating_ = value; }

    // Shown in the planner's layer: the planner's Layer is 0 or shares a bit.
    bool InLayer(const TPlannerItem* item) const;
    bool IsShown(const TPlannerItem* item) const;

    bool IsBlocked(int A, int B, int Pos) const;
    void GroupCount(int A, int B, int Pos, int& Count, int& MaxConflicts) const;
    int GroupRange(int& A, int& B, int Pos) const;
    TPlannerItem* FindItem(int Slot, int Pos) const;
    TPlannerItem* FindItemAtSlot(int Slot) const;
    TPlannerItem* FindItemAtOffset(int Slot, int Pos, int Offset) const;
    TPlannerItem* FindItemInSub(int Slot, int Pos, int Sub) const;
    // How many sub-columns a slot of a position is split into: the largest
    // Conflicts of the shown items covering it (0 when none does).
    int SubColumnsAt(int Slot, int Pos) const;
    // Both at once, for painting a cell: the number of sub-columns, and in
    // BySub the item shown in each (as FindItemInSub finds it) or nullptr.
    int SubColumnItems(int Slot, int Pos, std::vector<TPlannerItem*>& BySub) const;
    void SetActiveSlot(int Slot);
    TPlannerItem* SelectAt(int Slot, int Pos, bool Toggle, int Offset);
    void UnselectAll();
    TPlannerItem* SelectNext();
    TPlannerItem* SelectPrev();
    void ClearPainted();
    // Sets the item's Painted flag and remembers it, so that ClearPainted
    // costs the items drawn, not all items.
    void MarkPainted(TPlannerItem* item);
    // The items shown in the header over a position, in collection order.
    // Kept between header paints; made again after items joined, left,
    // changed position or their InHeader flag.
    const std::vector<TPlannerItem*>& HeaderItemsAt(int Pos) const;
    void ForgetHeaderItems() { headerItemsValid_ = false; }
    TPlannerItem* FirstHeaderItem(int Pos);
    TPlannerItem* NextHeaderItem(int Pos);
    TPlannerItem* FindKey(const QString& Key) const;
    // The overlap layout of every item.
    void UpdateConflicts();
    // After Item's place changed from [OldBegin, OldEnd) in OldPos: lays out
    // again only what the move can change, the regions the item left and
    // joined (the whole position when that changes its cap or is most of
    // it); the rest keeps its layout.
    void ItemPlaceChanged(TPlannerItem* Item, int OldBegin, int OldEnd, int OldPos);
    // While held for an item, its place changes wait: TPlannerItem::SetPlace
    // lays it out once for all three.
    void HoldLayoutFor(TPlannerItem* Item) { heldItem_ = Item; }
    TPlannerItem* LayoutHeldFor() const { return heldItem_; }
    // Whatever changes the layout's input other than a place (visibility,
    // layers, the header) calls one of these: the position (or every
    // position) is laid out whole at the next place change, or by
    // UpdateConflicts. The places stay for the searches.
    void ForgetLayoutState(int Pos);
    void ForgetLayoutState();
    // Lays out the positions forgotten above now (painting calls it).
    void CatchUpLayout();
    // The time axis changed: every item's slots are derived anew from its
    // times, and the layout runs again if any moved.
    void AxisChanged();
    // Forgets the kept places too: items came or went, or their places
    // were derived anew.
    void ForgetPlaces() { regions_.clear(); }
    // How often the layout has really run (not skipped inside a bracket).
    int LayoutRuns() const { return layoutRuns_; }
    // How many items the slot and range searches have read, to show that
    // they read only the items near what they look for.
    long long SearchReads() const { return searchReads_; }

    // Called by an item that is going away: drops references to it.
    void ForgetItem(const TPlannerItem* item);
    // The items of one position, in index order. Kept between calls and
    // dropped whenever an item joins, leaves, moves in the order or
    // changes position (ForgetPositions).
    const std::vector<TPlannerItem*>& ItemsAt(int Pos) const;
    void ForgetPositions()
    {
        positionsValid_ = false;
        headerItemsValid_ = false;
        ForgetPlaces();
    }
    // Keeps the lists of ItemsAt after Item moved from OldPos to its ItemPos.
    void ItemChangedPosition(TPlannerItem* Item, int OldPos);

protected:
    TCollectionItem* CreateItem() override;
    void Update(TCollectionItem* Item) override;

private:
    // The items of Pos, in index order, that a search from [A, B) can meet:
    // all of them, or the few the kept regions point to.
    const std::vector<TPlannerItem*>& ItemsNear(int A, int B, int Pos) const;
    const std::vector<TPlannerItem*>& ItemsNearSlot(int Slot, int Pos) const;
    // Width of one position across, as the hit tests use it.
    int PositionWidth() const;
    // Lays out whole the positions whose input changed since their layout.
    void RelayStalePositions();
    // The layout of one position after Item's range went from `from` to
    // `to` in it (either empty when the item left or joined it).
    void RelayPosition(int Pos, TPlannerItem* Item, TPositionRegions::Span from, TPositionRegions::Span to);
    // Lays out all items of one position and keeps its regions.
    // With onlyRealChanges (after a move: the moved item repaints itself)
    // only items whose sub-column really changed repaint.
    void LayoutWholePosition(int Pos, bool onlyRealChanges);
    // The items' layout input into records_, and the results back.
    void CopyIn(const std::vector<TPlannerItem*>& items);
    // Marks for repainting the items the layout marks, or with
    // onlyRealChanges only those whose Conflicts or ConflictPos changed.
    void CopyOut(const std::vector<TPlannerItem*>& items, bool onlyRealChanges);
    // Repaints the items marked since the last call.
    void RepaintMarked();

    TPlannerHost* host_;
    TPlannerItem* selectedItem_ = nullptr;
    TPlannerItem* changedItem_ = nullptr;
    int updateCount_ = 0;
    int headerIterator_ = 1;
    int layoutRuns_ = 0;
    bool endingUpdate_ = false;
    bool linkUpdating_ = false;
    TPlannerItem* heldItem_ = nullptr;
    // Positions laid out with stale input; allStale_ stands for all.
    std::vector<int> stale_;
    bool allStale_ = false;
    mutable std::unordered_map<int, std::vector<TPlannerItem*>> byPosition_;
    mutable bool positionsValid_ = false;
    std::unique_ptr<TOverlapLayout> layout_;
    std::vector<TLayoutRecord> records_;
    std::vector<TPlannerItem*> laidOut_;
    std::unordered_map<int, TPositionRegions> regions_;
    std::vector<TItemRef> painted_;
    mutable std::unordered_map<int, std::vector<TPlannerItem*>> headerItems_;
    mutable bool headerItemsValid_ = false;
    mutable long long searchReads_ = 0;
    std::vector<TPositionRegions::Span> windows_;
    std::vector<TLayoutRegion> regionsFound_;
    mutable std::vector<TPlannerItem*> near_;
    std::vector<int> beginOrder_;
    std::vector<TPositionRegions::Entry> entries_;
    std::vector<TPlannerItem*> toRepaint_;
};
