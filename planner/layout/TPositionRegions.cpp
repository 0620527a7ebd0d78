/*
 * Keeps one position's layout bookkeeping so an item can be laid out again without redoing the
 * whole position. The state has four parts: entries (items with slots, sorted by slot begin), the
 * items without slots, the regions sorted by begin, and a count of regions per sub-column use,
 * from which the position's cap is read. Reset loads all of it at once. A move then goes through
 * WindowsFor to find the slot windows to redo, ItemsIn to gather their items, MoveEntry and
 * KeepUnplaced to update the item's own record, and ReplaceRegions to swap in the new regions.
 */
#include "planner/layout/TPositionRegions.h"

#include <algorithm>

namespace {
bool beginsBefore(const TPositionRegions::Entry& entry, int slot)
{
    return entry.Slots.Begin < slot;
}
bool regionBeginsBefore(const TLayoutRegion& region, int slot)
{
    return region.Begin < slot;
}
} // namespace

void TPositionRegions::Forget()
{
    known_ = false;
    entries_.clear();
    unplaced_.clear();
    regions_.clear();
    regionsUsing_.clear();
    cap_ = 0;
}

// The swap takes the caller's entries without copying and hands back the cleared vector that
// Forget left. The sort is not stable, so entries with equal begins may come out in any order.
void TPositionRegions::Reset(std::vector<Entry>& entries, const std::vector<TLayoutRegion>& regions)
{
    Forget();
    entries_.swap(entries);
    for (const Entry& entry : entries_)
        if (entry.Slots.Empty())
            unplaced_.push_back(entry.Item);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Slots.Empty(); }),
                   entries_.end());
    const auto byBegin = [](const Entry& a, const Entry& b) { return a.Slots.Begin < b.Slots.Begin; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), byBegin))
        std::sort(entries_.begin(), entries_.end(), byBegin);
    regions_ = regions;
    for (const TLayoutRegion& region : regions_)
        Count(region.Used, +1);
    known_ = true;
    layoutKnown_ = true;
}

// regionsUsing_[u] counts the regions that use exactly u sub-columns, and cap_ is the largest u
// whose count is not zero. For example, uses 2, 3 and 3 give counts [2]=1 and [3]=2 with cap 3.
// Removing one 3 keeps cap 3, and removing both walks the cap down to 2.
void TPositionRegions::Count(int used, int delta)
{
    if (static_cast<size_t>(used) >= regionsUsing_.size())
        regionsUsing_.resize(static_cast<size_t>(used) + 1, 0);
    regionsUsing_[static_cast<size_t>(used)] += delta;
    if (delta > 0)
        cap_ = std::max(cap_, used);
    while (cap_ > 0 && regionsUsing_[static_cast<size_t>(cap_)] == 0)
        --cap_;
}

// Returns false when the old range lies in no known region, since the regions it depends on cannot
// be found.
bool TPositionRegions::WindowsFor(Span from, Span to, std::vector<Span>& windows) const
{
    windows.clear();
    if (!from.Empty()) {
        // The region holding the old range: the last one starting at or
        // before it, which must cover it whole.
        const auto after = std::upper_bound(regions_.begin(), regions_.end(), from.Begin,
                                            [](int slot, const TLayoutRegion& r) { return slot < r.Begin; });
        if (after == regions_.begin())
            return false;
        const TLayoutRegion& left = *(after - 1);
        if (from.End > left.End)
            return false;
        windows.push_back({left.Begin, left.End});
    }
    if (!to.Empty()) {
        Span window = to;
        for (auto region = FirstRegionPast(to.Begin); region != regions_.end() && region->Begin < to.End; ++region) {
            window.Begin = std::min(window.Begin, region->Begin);
            window.End = std::max(window.End, region->End);
        }
        windows.push_back(window);
    }
    std::sort(windows.begin(), windows.end(), [](const Span& a, const Span& b) { return a.Begin < b.Begin; });
    // Windows that overlap or merely touch are merged, so no region is redone twice. For example,
    // {4,10} and {8,12} become {4,12}.
    if (windows.size() == 2 && windows[1].Begin <= windows[0].End) {
        windows[0].End = std::max(windows[0].End, windows[1].End);
        windows.pop_back();
    }
    return true;
}

bool TPositionRegions::MoveEntry(TPlannerItem* item, Span from, Span to)
{
    if (!from.Empty()) {
        auto entry = std::lower_bound(entries_.begin(), entries_.end(), from.Begin, beginsBefore);
        // Equal begins are in no fixed order, so the item is looked for among all of them.
        while (entry != entries_.end() && entry->Slots.Begin == from.Begin && entry->Item != item)
            ++entry;
        // Fails if the item is missing or its stored end differs from the given one.
        if (entry == entries_.end() || entry->Item != item || entry->Slots.End != from.End)
            return false;
        entries_.erase(entry);
    }
    if (!to.Empty()) {
        const auto place = std::lower_bound(entries_.begin(), entries_.end(), to.Begin, beginsBefore);
        entries_.insert(place, Entry{to, item});
    }
    return true;
}

// Only adds or removes the item as needed, so repeated calls with the same flag change nothing.
void TPositionRegions::KeepUnplaced(TPlannerItem* item, bool here)
{
    const auto found = std::find(unplaced_.begin(), unplaced_.end(), item);
    if (found != unplaced_.end() && !here)
        unplaced_.erase(found);
    else if (found == unplaced_.end() && here)
        unplaced_.push_back(item);
}

// The items without slots are always included first, so their count alone can already exceed the
// limit and make the result false.
bool TPositionRegions::Nearby(Span query, size_t limit, std::vector<TPlannerItem*>& items) const
{
    items.assign(unplaced_.begin(), unplaced_.end());
    // Items with slots that share one with the query, or with what grows
    // from it, lie in the regions the query touches: regions are disjoint
    // chains, and a chain never reaches past its region.
    for (auto region = FirstRegionPast(query.Begin); region != regions_.end() && region->Begin < query.End;
         ++region) {
        for (auto entry = FirstEntryFrom(region->Begin); entry != entries_.end() && entry->Slots.Begin < region->End;
             ++entry) {
            // Stops as soon as one more entry would pass the limit and reports false.
            if (items.size() >= limit)
                return false;
            items.push_back(entry->Item);
        }
    }
    return items.size() <= limit;
}

void TPositionRegions::ItemsIn(const std::vector<Span>& windows, std::vector<TPlannerItem*>& items) const
{
    // Every item touching a window belongs to one of its regions, and a
    // region starts with its earliest item: the window's items are the
    // entries starting inside it.
    items.clear();
    for (const Span& window : windows)
        for (auto entry = FirstEntryFrom(window.Begin); entry != entries_.end() && entry->Slots.Begin < window.End;
             ++entry)
            items.push_back(entry->Item);
}

// Gives the first region ending after the slot. For example, with regions [0,5) and [7,9), slot 5
// gives [7,9).
std::vector<TLayoutRegion>::const_iterator TPositionRegions::FirstRegionPast(int slot) const
{
    // Regions are disjoint, so their ends rise with their begins.
    return std::upper_bound(regions_.begin(), regions_.end(), slot,
                            [](int s, const TLayoutRegion& r) { return s < r.End; });
}

std::vector<TPositionRegions::Entry>::const_iterator TPositionRegions::FirstEntryFrom(int slot) const
{
    return std::lower_bound(entries_.begin(), entries_.end(), slot, beginsBefore);
}

// Expects windows sorted by begin and not overlapping, and fresh regions sorted by begin. Each
// window drops the old regions that begin inside it and takes the fresh regions that begin before
// its end, while the region counts and cap are kept up to date.
void TPositionRegions::ReplaceRegions(const std::vector<Span>& windows, const std::vector<TLayoutRegion>& regions)
{
    auto fresh = regions.begin();
    for (const Span& window : windows) {
        auto first = std::lower_bound(regions_.begin(), regions_.end(), window.Begin, regionBeginsBefore);
        auto last = std::lower_bound(first, regions_.end(), window.End, regionBeginsBefore);
        for (auto old = first; old != last; ++old)
            Count(old->Used, -1);
        const auto place = regions_.erase(first, last);
        const auto freshEnd = std::find_if(fresh, regions.end(),
                                           [&](const TLayoutRegion& r) { return r.Begin >= window.End; });
        for (auto added = fresh; added != freshEnd; ++added)
            Count(added->Used, +1);
        regions_.insert(place, fresh, freshEnd);
        fresh = freshEnd;
    }
}
