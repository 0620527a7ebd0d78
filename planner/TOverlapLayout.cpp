/*
 * Gives items that share slots within a position side-by-side sub-columns. Run groups records by
 * Pos and hands each group to LayoutPosition, which chains the non-empty items into regions of
 * overlapping slot ranges. A lone item is settled by LayoutAlone; larger regions go to
 * LayoutRegion, which counts conflicts, merges conflict spans, then places shown items one by one
 * in index order. The most sub-columns any region uses caps every Conflicts value in the position.
 * Working buffers live in one reused Scratch, and regions of up to SmallRegion items use plain
 * loops instead of trees.
 */
#include "planner/TOverlapLayout.h"

#include <algorithm>

namespace {

// An item with Begin >= End takes no slot.
bool nonEmpty(const TLayoutRecord& r)
{
    return r.Begin < r.End;
}

// Largest value over a range after range assignments; values are >= 0.
class AssignMaxTree {
public:
    // Sizes the tree for n leaves (at least one) with four times as many nodes. All maxima start
    // at 0, and -1 marks "no pending assignment", which is free because values are never negative.
    void Reset(int n)
    {
        n_ = std::max(n, 1);
        max_.assign(static_cast<size_t>(4 * n_), 0);
        lazy_.assign(static_cast<size_t>(4 * n_), -1);
    }
    // Ranges are half-open [l, r); an empty range reads 0.
    int Max(int l, int r) { return l < r ? Max(1, 0, n_, l, r) : 0; }
    void Assign(int l, int r, int v)
    {
        if (l < r)
            Assign(1, 0, n_, l, r, v);
    }

private:
    // Sets a node's maximum and records the value as pending for its children.
    void Put(int node, int v)
    {
        max_[node] = v;
        lazy_[node] = v;
    }
    // Hands a pending assignment one level down before a node is split, so children never keep
    // values older than their parent's.
    void Push(int node)
    {
        if (lazy_[node] >= 0) {
            Put(2 * node, lazy_[node]);
            Put(2 * node + 1, lazy_[node]);
            lazy_[node] = -1;
        }
    }
    // Node covers [nl, nr). A node inside the query answers from its stored maximum without
    // visiting its children; any other node is split at mid.
    int Max(int node, int nl, int nr, int l, int r)
    {
        if (l <= nl && nr <= r)
            return max_[node];
        Push(node);
        const int mid = (nl + nr) / 2;
        int best = 0;
        if (l < mid)
            best = Max(2 * node, nl, mid, l, r);
        if (r > mid)
            best = std::max(best, Max(2 * node + 1, mid, nr, l, r));
        return best;
    }
    // Only part of the node's range changed, so its maximum is rebuilt from both children.
    void Assign(int node, int nl, int nr, int l, int r, int v)
    {
        if (l <= nl && nr <= r) {
            Put(node, v);
            return;
        }
        Push(node);
        const int mid = (nl + nr) / 2;
        if (l < mid)
            Assign(2 * node, nl, mid, l, r, v);
        if (r > mid)
            Assign(2 * node + 1, mid, nr, l, r, v);
        max_[node] = std::max(max_[2 * node], max_[2 * node + 1]);
    }

    int n_ = 1;
    std::vector<int> max_;
    std::vector<int> lazy_;
};

// Raise-to-at-least over ranges, all done before any range maximum is read.
class RaiseThenMaxTree {
public:
    // Rounds the leaf count up to a power of two; leaf i is value_[size_ + i], and node i has
    // children 2i and 2i+1.
    void Reset(int n)
    {
        size_ = 1;
        while (size_ < n)
            size_ <<= 1;
        value_.assign(static_cast<size_t>(2 * size_), 0);
    }
    // Marks only the nodes that exactly cover [l, r), raising each to at least v. Example: with
    // size_ 4, Raise(1, 3, 5) starts at l 5 and r 7, raises value_[5] and value_[6] (the leaves
    // for 1 and 2), and stops when both reach 3.
    void Raise(int l, int r, int v)
    {
        for (l += size_, r += size_; l < r; l >>= 1, r >>= 1) {
            if (l & 1) {
                value_[l] = std::max(value_[l], v);
                ++l;
            }
            if (r & 1) {
                --r;
                value_[r] = std::max(value_[r], v);
            }
        }
    }
    // Hands the raises down to the leaves, then builds range maxima.
    void Finish()
    {
        // Parents have smaller indices than their children, so walking upward in i hands every
        // raise down through all levels before a child passes it on.
        for (int i = 1; i < size_; ++i) {
            value_[2 * i] = std::max(value_[2 * i], value_[i]);
            value_[2 * i + 1] = std::max(value_[2 * i + 1], value_[i]);
        }
        // Each inner node then becomes the maximum of its children and answers for its whole
        // range; a Raise after this would leave these maxima stale.
        for (int i = size_ - 1; i >= 1; --i)
            value_[i] = std::max(value_[2 * i], value_[2 * i + 1]);
    }
    // The same bottom-up walk as Raise, reading the covering nodes; the answers hold only after
    // Finish.
    int Max(int l, int r) const
    {
        int best = 0;
        for (l += size_, r += size_; l < r; l >>= 1, r >>= 1) {
            if (l & 1)
                best = std::max(best, value_[l++]);
            if (r & 1)
                best = std::max(best, value_[--r]);
        }
        return best;
    }

private:
    int size_ = 1;
    std::vector<int> value_;
};

// Shown items of a region in begin order, answering "which of them share a
// slot with [b, e)" without looking at the others.
class NeighbourIndex {
public:
    // Sorts the shown items by Begin into order_ and keeps their begins for binary search. Each
    // item's End goes into a max tree over positions in that order.
    void Build(const std::vector<TLayoutRecord>& records, const std::vector<int>& shown)
    {
        order_ = shown;
        std::sort(order_.begin(), order_.end(),
                  [&](int a, int b) { return records[a].Begin < records[b].Begin; });
        begins_.resize(order_.size());
        size_ = 1;
        while (size_ < static_cast<int>(order_.size()))
            size_ <<= 1;
        maxEnd_.assign(static_cast<size_t>(2 * size_), 0);
        for (size_t i = 0; i < order_.size(); ++i) {
            begins_[i] = records[order_[i]].Begin;
            maxEnd_[size_ + i] = records[order_[i]].End;
        }
        for (int i = size_ - 1; i >= 1; --i)
            maxEnd_[i] = std::max(maxEnd_[2 * i], maxEnd_[2 * i + 1]);
        // hasEnds_ marks the leaves that hold an item, so padding leaves past order_.size() are
        // never reported.
        hasEnds_.assign(static_cast<size_t>(2 * size_), false);
        for (size_t i = 0; i < order_.size(); ++i)
            hasEnds_[size_ + i] = true;
        for (int i = size_ - 1; i >= 1; --i)
            hasEnds_[i] = hasEnds_[2 * i] || hasEnds_[2 * i + 1];
    }
    // Appends the shown items with begin < e and end > b.
    void Collect(int b, int e, std::vector<int>& out) const
    {
        // count is the number of items beginning before e. Those are the first count entries of
        // order_, so only leaves below count can share a slot with [b, e).
        const int count = static_cast<int>(std::lower_bound(begins_.begin(), begins_.end(), e) - begins_.begin());
        if (count > 0)
            Collect(1, 0, size_, count, b, out);
    }

private:
    void Collect(int node, int nl, int nr, int count, int b, std::vector<int>& out) const
    {
        // Skips a subtree that lies wholly past count, holds no item, or has no item ending after
        // b. Every leaf reached therefore has begin < e and end > b, and leaves are reported in
        // begin order.
        if (nl >= count || !hasEnds_[node] || maxEnd_[node] <= b)
            return;
        if (node >= size_) {
            out.push_back(order_[node - size_]);
            return;
        }
        const int mid = (nl + nr) / 2;
        Collect(2 * node, nl, mid, count, b, out);
        Collect(2 * node + 1, mid, nr, count, b, out);
    }

    int size_ = 1;
    std::vector<int> order_;
    std::vector<int> begins_;
    std::vector<int> maxEnd_;
    std::vector<char> hasEnds_;
};

// Regions this small merge their spans by looking at every pair.
constexpr size_t SmallRegion = 24;

} // namespace

// Buffers kept between calls so their vectors keep their capacity. byPos must stay untouched while
// LayoutPosition runs, because Run and RunRegions hand it pointers into byPos.
struct TOverlapLayout::Scratch {
    std::vector<int> byPos;      // record indices, grouped by position
    // Packed sort keys for sortByKey, which also uses this vector as its output buffer when it
    // counts instead of sorting.
    std::vector<unsigned long long> keys;
    std::vector<int> counts;
    std::vector<int> shownBegins, shownEnds;
    std::vector<int> byBegin;    // non-empty items of a position in begin order
    std::vector<int> region;     // items of one region in index order
    std::vector<int> regionShown;
    std::vector<int> neighbours;
    std::vector<int> coords;     // the region's slot boundaries
    NeighbourIndex index;
    RaiseThenMaxTree width;
    AssignMaxTree next, wrap;
    std::vector<int> smallWidth, smallNext, smallWrap;
};

TOverlapLayout::TOverlapLayout() : scratch_(std::make_unique<Scratch>()) {}
// Defined here, where Scratch is complete, because std::unique_ptr needs the full type to delete
// it.
TOverlapLayout::~TOverlapLayout() = default;

namespace {
// Sorts ids by a key read from their record, ties in index order, through
// packed 64-bit keys (far quicker than a comparator that reads records).
// Ids come in index order; ties keep it. Keys from a narrow range (few
// positions, a crowded stretch of slots) are counted instead of sorted.
template <typename Key>
void sortByKey(std::vector<int>& ids, std::vector<unsigned long long>& keys, std::vector<int>& counts, Key key)
{
    // Zero or one id is already in order.
    if (ids.size() < 2)
        return;
    long long low = key(ids[0]);
    long long high = low;
    for (int id : ids) {
        low = std::min<long long>(low, key(id));
        high = std::max<long long>(high, key(id));
    }
    // Counting is chosen when the key range is at most four per id plus 64, which bounds the size
    // of counts. Example: keys 3, 1, 3 for ids 0, 1, 2 give low 1 and counts [0,1,0,2], prefix
    // sums [0,1,1,3]; placing at counts[key - low] puts id 1 in slot 0, id 0 in slot 1 and id 2 in
    // slot 2.
    if (high - low <= 4 * static_cast<long long>(ids.size()) + 64) {
        counts.assign(static_cast<size_t>(high - low + 2), 0);
        for (int id : ids)
            ++counts[static_cast<size_t>(key(id) - low + 1)];
        for (size_t i = 1; i < counts.size(); ++i)
            counts[i] += counts[i - 1];
        // keys is reused here only as the output buffer.
        keys.resize(ids.size());
        for (int id : ids)
            keys[static_cast<size_t>(counts[static_cast<size_t>(key(id) - low)]++)] = static_cast<unsigned>(id);
        for (size_t i = 0; i < ids.size(); ++i)
            ids[i] = static_cast<int>(keys[i]);
        return;
    }
    keys.resize(ids.size());
    // Flipping the sign bit makes signed keys order correctly as unsigned ones (-1 becomes
    // 0x7FFFFFFF, 0 becomes 0x80000000). The id in the low half breaks ties by index.
    for (size_t i = 0; i < ids.size(); ++i)
        keys[i] = (static_cast<unsigned long long>(static_cast<unsigned>(key(ids[i])) ^ 0x80000000u) << 32) |
                  static_cast<unsigned>(ids[i]);
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<int>(keys[i] & 0xFFFFFFFFu);
}
} // namespace

// Empty input changes nothing. Each record is laid out only against records with the same Pos.
void TOverlapLayout::Run(std::vector<TLayoutRecord>& records)
{
    if (records.empty())
        return;
    std::vector<int>& groups = scratch_->byPos;
    groups.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        groups[i] = static_cast<int>(i);
    // When all records share one Pos, the index order already forms the single group, so the sort
    // is skipped.
    const bool onePosition = std::all_of(records.begin(), records.end(),
                                         [&](const TLayoutRecord& r) { return r.Pos == records[0].Pos; });
    if (!onePosition)
        sortByKey(groups, scratch_->keys, scratch_->counts, [&](int i) { return records[i].Pos; });
    size_t start = 0;
    while (start < groups.size()) {
        size_t end = start + 1;
        while (end < groups.size() && records[groups[end]].Pos == records[groups[start]].Pos)
            ++end;
        // ids points into byPos, which LayoutPosition does not touch, so the pointer stays valid
        // through the call.
        const int* ids = groups.data() + start;
        const int count = static_cast<int>(end - start);
        // Every item of the position is capped to the largest sub-column count any of its regions
        // uses.
        Cap(records, ids, count, LayoutPosition(records, ids, count, nullptr));
        start = end;
    }
}

// Lays out all records as one position and appends an entry per region to regions, without
// clearing it. Conflicts is not capped here; the result is the largest sub-column count used.
int TOverlapLayout::RunRegions(std::vector<TLayoutRecord>& records, std::vector<TLayoutRegion>& regions)
{
    std::vector<int>& ids = scratch_->byPos;
    ids.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ids[i] = static_cast<int>(i);
    return LayoutPosition(records, ids.data(), static_cast<int>(ids.size()), &regions);
}

namespace {
// Only a count above the cap changes; lowering it marks the item for repainting.
void capRecord(TLayoutRecord& r, int cap)
{
    if (r.Conflicts > cap) {
        r.Conflicts = cap;
        r.Repaint = true;
    }
}
} // namespace

void TOverlapLayout::Cap(std::vector<TLayoutRecord>& records, int cap)
{
    for (TLayoutRecord& r : records)
        capRecord(r, cap);
}

void TOverlapLayout::Cap(std::vector<TLayoutRecord>& records, const int* ids, int count, int cap)
{
    for (int n = 0; n < count; ++n)
        capRecord(records[ids[n]], cap);
}

// Returns the most sub-columns used by any region of the position. The result is 0 when no region
// uses any.
int TOverlapLayout::LayoutPosition(std::vector<TLayoutRecord>& records, const int* ids, int count,
                                   std::vector<TLayoutRegion>* regions)
{
    Scratch& s = *scratch_;
    for (int n = 0; n < count; ++n) {
        TLayoutRecord& r = records[ids[n]];
        // Every item starts with its own range as its conflict span and no repaint flag; the later
        // steps only widen spans and set flags.
        r.ConflictBegin = r.Begin;
        r.ConflictEnd = r.End;
        r.Repaint = false;
        r.Conflicts = 1; // counted alone; items sharing slots are counted by region
    }
    // Shown items without slots take no sub-column and touch no counter.
    for (int n = 0; n < count; ++n) {
        TLayoutRecord& r = records[ids[n]];
        if (r.Shown && !nonEmpty(r)) {
            const int width = 0, next = 0;
            r.Repaint = r.Conflicts != width || r.ConflictPos != next;
            r.Conflicts = 0;
            r.ConflictPos = 0;
        }
    }
    // Regions: runs of non-empty items whose slot ranges chain together.
    s.byBegin.clear();
    // Hidden non-empty items are collected too, so they can chain regions together even though
    // they get no sub-column.
    for (int n = 0; n < count; ++n)
        if (nonEmpty(records[ids[n]]))
            s.byBegin.push_back(ids[n]);
    sortByKey(s.byBegin, s.keys, s.counts, [&](int i) { return records[i].Begin; });
    int cap = 0;
    size_t start = 0;
    while (start < s.byBegin.size()) {
        int reach = records[s.byBegin[start]].End;
        size_t end = start + 1;
        // A region grows while the next item begins before the furthest end so far; ranges that
        // only touch start a new region. Example: [0,2), [1,3) and [3,4) give reach 2, then 3, and
        // [3,4) opens a second region.
        while (end < s.byBegin.size() && records[s.byBegin[end]].Begin < reach) {
            reach = std::max(reach, records[s.byBegin[end]].End);
            ++end;
        }
        int used = 0;
        if (end == start + 1) {
            used = LayoutAlone(records[s.byBegin[start]]);
        } else {
            s.region.assign(s.byBegin.begin() + static_cast<long>(start), s.byBegin.begin() + static_cast<long>(end));
            // Regions are worked in index order, which decides which items get the lower
            // sub-columns.
            std::sort(s.region.begin(), s.region.end());
            used = LayoutRegion(records);
        }
        // The entry runs from the region's first begin to its furthest end.
        if (regions)
            regions->push_back({records[s.byBegin[start]].Begin, reach, used});
        cap = std::max(cap, used);
        start = end;
    }
    return cap;
}

// The outcome depends on order. Example: shown items 0 [0,2), 1 [1,3), 2 [2,4): item 0 gives
// itself and 1 the span [0,3). Item 1 then passes [0,3) to 0, takes in [2,4) from 2, and leaves 2
// and itself with [0,4). Item 2 gives 1 [0,4) again. Item 0 keeps [0,3) while 1 and 2 end with
// [0,4).
void TOverlapLayout::MergeSpans(std::vector<TLayoutRecord>& records)
{
    // Each item in index order merges its span with every shown item that
    // shares a slot with it, pair by pair in index order: the partner takes
    // the span accumulated so far.
    Scratch& s = *scratch_;
    const bool small = s.region.size() <= SmallRegion;
    if (!small)
        s.index.Build(records, s.regionShown);
    for (int i : s.region) {
        TLayoutRecord& a = records[i];
        s.neighbours.clear();
        if (small) {
            for (int j : s.regionShown)
                if (j != i && std::max(a.Begin, records[j].Begin) < std::min(a.End, records[j].End))
                    s.neighbours.push_back(j);
        } else {
            s.index.Collect(a.Begin, a.End, s.neighbours);
            // The index returns items in begin order and includes the item itself when shown.
            // Removing it and sorting gives the same index order the pairwise path yields.
            s.neighbours.erase(std::remove(s.neighbours.begin(), s.neighbours.end(), i), s.neighbours.end());
            std::sort(s.neighbours.begin(), s.neighbours.end());
        }
        // Neighbours are found from the original Begin and End, but spans grow from the Conflict
        // fields as they stand so far.
        int begin = a.ConflictBegin;
        int end = a.ConflictEnd;
        for (int j : s.neighbours) {
            TLayoutRecord& b = records[j];
            begin = std::min(begin, b.ConflictBegin);
            end = std::max(end, b.ConflictEnd);
            b.ConflictBegin = begin;
            b.ConflictEnd = end;
        }
        a.ConflictBegin = begin;
        a.ConflictEnd = end;
    }
}

// Conflicts is still 1 from the reset, so a repaint follows here only from a nonzero ConflictPos.
// Hidden items keep their values and use no sub-column.
int TOverlapLayout::LayoutAlone(TLayoutRecord& r)
{
    // What LayoutRegion gives an item that shares no slot with any other.
    if (!r.Shown)
        return 0;
    const int width = r.Conflicts; // 1: counted alone
    const int next = 0;
    r.Repaint = r.Repaint || r.Conflicts != width || r.ConflictPos != next;
    r.ConflictPos = next;
    // An item covering exactly CapIgnoredSlot is placed but is not counted as using a sub-column.
    const bool onlyIgnoredSlot = r.Begin == CapIgnoredSlot && r.End == CapIgnoredSlot + 1;
    return onlyIgnoredSlot ? 0 : 1;
}

int TOverlapLayout::AssignSmall(std::vector<TLayoutRecord>& records, int stretches)
{
    // The same steps as LayoutRegion's trees, on one counter per stretch.
    Scratch& s = *scratch_;
    // Index of a slot in coords. Every Begin, End and span edge of the region is in coords, so the
    // match is exact; stretch k is [coords[k], coords[k+1]).
    const auto at = [&](int slot) {
        return static_cast<int>(std::lower_bound(s.coords.begin(), s.coords.end(), slot) - s.coords.begin());
    };
    s.smallWidth.assign(static_cast<size_t>(stretches), 0);
    s.smallNext.assign(static_cast<size_t>(stretches), 0);
    s.smallWrap.assign(static_cast<size_t>(stretches), 0);
    // A stretch's width is the largest conflict count of any shown item whose merged span covers
    // it.
    for (int i : s.regionShown) {
        const TLayoutRecord& r = records[i];
        for (int k = at(r.ConflictBegin), h = at(r.ConflictEnd); k < h; ++k)
            s.smallWidth[k] = std::max(s.smallWidth[k], r.Conflicts);
    }
    // Example: shown A [0,2), B [1,3), C [2,4) have counts 2, 3, 2 and width 3 on every stretch. A
    // takes 0; B finds next 1 and takes 1; C finds next 2 and takes 2, so 3 sub-columns are used.
    for (int i : s.regionShown) {
        TLayoutRecord& r = records[i];
        const int l = at(r.Begin);
        const int h = at(r.End);
        int next = 0;
        int wrap = 0;
        // next is the first sub-column free over all the item's own stretches; wrap is where items
        // that found no room go.
        for (int k = l; k < h; ++k) {
            next = std::max(next, s.smallNext[k]);
            wrap = std::max(wrap, s.smallWrap[k]);
        }
        // When wrap has caught up with next, it starts again from 0.
        if (wrap == next)
            wrap = 0;
        int width = 0;
        for (int k = at(r.ConflictBegin), e = at(r.ConflictEnd); k < e; ++k)
            width = std::max(width, s.smallWidth[k]);
        const bool changed = r.Conflicts != width || r.ConflictPos != next;
        r.Conflicts = width;
        // With room left (width above next) the item takes next; otherwise it goes back to wrap.
        // Example: width 2 with next 2 and wrap 0 gives position 0 and stores wrap 1. A second
        // such item on the same stretches takes 1. A third finds wrap 2 equal to next and is back
        // at 0.
        r.ConflictPos = width > next ? next : wrap;
        if (width <= next) {
            ++wrap;
            std::fill(s.smallWrap.begin() + l, s.smallWrap.begin() + h, wrap);
        } else {
            ++next;
        }
        // next is written over the item's stretches even when it did not grow, lifting any lower
        // stretch up to it.
        std::fill(s.smallNext.begin() + l, s.smallNext.begin() + h, next);
        r.Repaint = r.Repaint || changed;
    }
    // The sub-columns in use are the highest next over all stretches except one that is exactly
    // CapIgnoredSlot.
    int used = 0;
    for (int k = 0; k < stretches; ++k)
        if (!(s.coords[k] == CapIgnoredSlot && s.coords[k + 1] == CapIgnoredSlot + 1))
            used = std::max(used, s.smallNext[k]);
    return used;
}

// Hidden items get a count of their own, but they are never counted for others.
void TOverlapLayout::CountConflicts(std::vector<TLayoutRecord>& records)
{
    // For each item: 1 + the shown others that share a slot with it.
    Scratch& s = *scratch_;
    if (s.region.size() <= SmallRegion) {
        for (int i : s.region) {
            TLayoutRecord& a = records[i];
            int k = 0;
            for (int j : s.regionShown)
                k += j != i && std::max(a.Begin, records[j].Begin) < std::min(a.End, records[j].End);
            a.Conflicts = k + 1;
        }
        return;
    }
    // Those starting before the item ends, less those ended before it starts.
    s.shownBegins.clear();
    s.shownEnds.clear();
    for (int j : s.regionShown) {
        s.shownBegins.push_back(records[j].Begin);
        s.shownEnds.push_back(records[j].End);
    }
    std::sort(s.shownBegins.begin(), s.shownBegins.end());
    std::sort(s.shownEnds.begin(), s.shownEnds.end());
    for (int i : s.region) {
        TLayoutRecord& r = records[i];
        const auto startingBefore =
            std::lower_bound(s.shownBegins.begin(), s.shownBegins.end(), r.End) - s.shownBegins.begin();
        const auto endedBefore = std::upper_bound(s.shownEnds.begin(), s.shownEnds.end(), r.Begin) - s.shownEnds.begin();
        // Every item has Begin < End, so a shown item ending at or before r.Begin also begins
        // before r.End. The difference is therefore exactly the shown items overlapping r,
        // including r itself when shown. Example: for B [1,3) among A [0,2) and C [2,4), three
        // begin before 3 and none ends by 1, giving 3 - 0 - 1 + 1 = 3.
        r.Conflicts = static_cast<int>(startingBefore - endedBefore) - (r.Shown ? 1 : 0) + 1;
    }
}

// s.region holds the region's items in index order. Counting and merging run even when nothing is
// shown, so hidden items still get a count and a span.
int TOverlapLayout::LayoutRegion(std::vector<TLayoutRecord>& records)
{
    Scratch& s = *scratch_;
    s.regionShown.clear();
    for (int i : s.region)
        if (records[i].Shown)
            s.regionShown.push_back(i);
    CountConflicts(records);
    MergeSpans(records);
    if (s.regionShown.empty())
        return 0;
    // The region's own slot axis: every begin and end in it (spans are
    // made of those too), one tree leaf per stretch between two of them.
    s.coords.clear();
    // Hidden items' ranges are included, since merged spans can reach their edges too.
    for (int i : s.region) {
        s.coords.push_back(records[i].Begin);
        s.coords.push_back(records[i].End);
    }
    std::sort(s.coords.begin(), s.coords.end());
    s.coords.erase(std::unique(s.coords.begin(), s.coords.end()), s.coords.end());
    const auto at = [&](int slot) {
        return static_cast<int>(std::lower_bound(s.coords.begin(), s.coords.end(), slot) - s.coords.begin());
    };
    // A shown non-empty item exists here, so coords has at least two entries and stretches is at
    // least 1.
    const int stretches = static_cast<int>(s.coords.size()) - 1;
    if (s.region.size() <= SmallRegion)
        return AssignSmall(records, stretches);
    // Group width: the largest conflict count over each merged span.
    s.width.Reset(stretches);
    // Each shown item raises its merged span to its conflict count. All raises must come before
    // Finish and before any read.
    for (int i : s.regionShown)
        s.width.Raise(at(records[i].ConflictBegin), at(records[i].ConflictEnd), records[i].Conflicts);
    s.width.Finish();
    // Sub-columns in index order.
    s.next.Reset(stretches);
    s.wrap.Reset(stretches);
    for (int i : s.regionShown) {
        TLayoutRecord& r = records[i];
        const int l = at(r.Begin);
        const int h = at(r.End);
        // Same placement as in AssignSmall, with range reads and assignments on the trees in place
        // of loops.
        int next = s.next.Max(l, h);
        int wrap = s.wrap.Max(l, h);
        if (wrap == next)
            wrap = 0;
        const int width = s.width.Max(at(r.ConflictBegin), at(r.ConflictEnd));
        const bool changed = r.Conflicts != width || r.ConflictPos != next;
        r.Conflicts = width;
        r.ConflictPos = width > next ? next : wrap;
        if (width <= next) {
            ++wrap;
            s.wrap.Assign(l, h, wrap);
        } else {
            ++next;
        }
        s.next.Assign(l, h, next);
        r.Repaint = r.Repaint || changed;
    }
    // The sub-columns in use, leaving out the stretch that is slot 512 alone.
    const int ignored = at(CapIgnoredSlot);
    // The stretch is left out only when CapIgnoredSlot and CapIgnoredSlot + 1 sit side by side in
    // coords; the bound check keeps coords[ignored + 1] inside the vector.
    if (ignored < stretches && s.coords[ignored] == CapIgnoredSlot && s.coords[ignored + 1] == CapIgnoredSlot + 1)
        return std::max(s.next.Max(0, ignored), s.next.Max(ignored + 1, stretches));
    return s.next.Max(0, stretches);
}
