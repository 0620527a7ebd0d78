#pragma once
// What the overlap layout last found in one position, kept so that a moved
// item re-lays only the regions it left and joined instead of the whole
// position: the position's items with slots, in slot order, its regions
// and how many sub-columns each region uses (their largest is the cap).
//
// Call flow: TPlannerItems resets it from a full layout of the position;
// when an item moves it asks for the windows to lay out again, moves the
// item's entry, collects the items in the windows, lays them out and
// hands the new regions back. A change of visibility or layers makes the
// owner forget the regions' use of sub-columns (the places stay, for the
// searches); items coming, going or getting new places make it forget
// everything. Needs no widget; items are only pointers here.
#include "planner/layout/TOverlapLayout.h"

#include <vector>

class TPlannerItem;

class TPositionRegions {
public:
    // Slots [Begin, End); empty when Begin >= End.
    struct Span {
        int Begin = 0;
        int End = 0;
        bool Empty() const { return Begin >= End; }
    };
    struct Entry {
        Span Slots;
        TPlannerItem* Item = nullptr;
    };

    // The places (entries, region extents, items without slots) are in
    // step with the items; searches need only these.
    bool PlacesKnown() const { return known_; }
    // The sub-columns each region uses are in step with the layout's input
    // too, so that a move can lay out regions alone.
    bool LayoutKnown() const { return known_ && layoutKnown_; }
    void Forget();
    // Visibility or layers changed: the places stay, the use goes.
    void ForgetLayout() { layoutKnown_ = false; }
    // After a full layout of the position: its items (any order, quickest
    // in begin order) and the regions the layout reported. Takes the
    // entries by swapping, so that `entries` comes back with storage to
    // reuse (its contents are undefined).
    void Reset(std::vector<Entry>& entries, const std::vector<TLayoutRegion>& regions);

    // The slots whose layout an item changes when its range goes from
    // `from` to `to` (either empty when the item leaves or joins the
    // position): the region it was in and every region its new range
    // touches, merged into disjoint windows in slot order. False when the
    // kept regions do not hold `from`, i.e. they are out of step.
    bool WindowsFor(Span from, Span to, std::vector<Span>& windows) const;
    // Moves the item's entry from `from` to `to` (either may be empty).
    // False, changing nothing, when no entry of the item starts at `from`.
    bool MoveEntry(TPlannerItem* item, Span from, Span to);
    // Keeps the position's items without slots: `here` says whether the
    // item is one of them after its move.
    void KeepUnplaced(TPlannerItem* item, bool here);
    // Every item of the position that can share a slot with `query` or
    // with anything sharing a slot with it: the items of the regions the
    // query touches, and the items without slots. Any order. False, when
    // they would be more than `limit` (then `items` is incomplete).
    bool Nearby(Span query, size_t limit, std::vector<TPlannerItem*>& items) const;
    // The items whose ranges lie in the windows (whole regions), in slot
    // order.
    void ItemsIn(const std::vector<Span>& windows, std::vector<TPlannerItem*>& items) const;
    // The regions inside the windows give way to the freshly laid out ones.
    void ReplaceRegions(const std::vector<Span>& windows, const std::vector<TLayoutRegion>& regions);
    // The most sub-columns any region of the position uses.
    int Cap() const { return cap_; }

private:
    void Count(int used, int delta);
    // The first region that ends after slot.
    std::vector<TLayoutRegion>::const_iterator FirstRegionPast(int slot) const;
    // The first entry that begins at or after slot.
    std::vector<Entry>::const_iterator FirstEntryFrom(int slot) const;

    bool known_ = false;
    bool layoutKnown_ = false;
    std::vector<Entry> entries_;          // by Begin
    std::vector<TPlannerItem*> unplaced_; // items whose range is empty
    std::vector<TLayoutRegion> regions_; // by Begin, disjoint
    std::vector<int> regionsUsing_;      // regions per sub-column count
    int cap_ = 0;
};
