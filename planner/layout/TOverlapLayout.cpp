#include "planner/layout/TOverlapLayout.h"

#include "planner/layout/OverlapTrees.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {

bool nonEmpty(const TLayoutRecord& r)
{
    return r.Begin < r.End;
}

// Regions this small merge their spans by looking at every pair.
constexpr size_t SmallRegion = 24;

} // namespace

struct TOverlapLayout::Scratch {
    std::vector<int> byPos;      // record indices, grouped by position
    std::vector<unsigned long long> keys, spareKeys;
    std::vector<int> counts;
    std::vector<int> shownBegins, shownEnds;
    std::vector<int> byBegin;    // non-empty items of a position in begin order
    std::vector<int> region;     // items of one region in index order
    std::vector<int> regionShown;
    std::vector<int> shownByBegin; // the same, in begin order (large regions)
    std::vector<int> neighbours;
    std::vector<int> coords;     // the region's slot boundaries
    overlap::NeighbourIndex index;
    overlap::LowerThenMinTree full;
    overlap::RaiseThenMaxTree width;
    overlap::AssignMaxTree next, wrap;

    // The stretch a slot (a begin or end of the region) starts: looked up
    // per slot in a narrow region, searched for otherwise.
    int Stretch(int slot) const
    {
        if (!stretchAt.empty() && slot >= extentBegin && slot <= extentEnd)
            return stretchAt[static_cast<size_t>(slot - extentBegin)];
        return static_cast<int>(std::lower_bound(coords.begin(), coords.end(), slot) - coords.begin());
    }
    int Stretches() const { return static_cast<int>(coords.size()) - 1; }

    std::vector<int> beginsBefore, endsUpTo; // per slot of a narrow region
    std::vector<char> edgeAt;
    std::vector<int> stretchAt; // per slot of a narrow region, else empty
    int extentBegin = 0, extentEnd = 0;

    // A region whose slots are few for its items: slots can be counted.
    bool Narrow() const
    {
        return static_cast<long long>(extentEnd) - extentBegin <= 4 * static_cast<long long>(region.size()) + 64;
    }
    // The region's extent and its slot axis: every begin and end in it.
    void BuildAxis(const std::vector<TLayoutRecord>& records)
    {
        extentBegin = records[region.front()].Begin;
        extentEnd = records[region.front()].End;
        for (int i : region) {
            extentBegin = std::min(extentBegin, records[i].Begin);
            extentEnd = std::max(extentEnd, records[i].End);
        }
        coords.clear();
        stretchAt.clear();
        if (Narrow()) {
            edgeAt.assign(static_cast<size_t>(extentEnd - extentBegin) + 1, 0);
            for (int i : region) {
                edgeAt[static_cast<size_t>(records[i].Begin - extentBegin)] = 1;
                edgeAt[static_cast<size_t>(records[i].End - extentBegin)] = 1;
            }
            stretchAt.resize(edgeAt.size());
            for (size_t k = 0; k < edgeAt.size(); ++k) {
                stretchAt[k] = static_cast<int>(coords.size());
                if (edgeAt[k])
                    coords.push_back(extentBegin + static_cast<int>(k));
            }
            return;
        }
        for (int i : region) {
            coords.push_back(records[i].Begin);
            coords.push_back(records[i].End);
        }
        std::sort(coords.begin(), coords.end());
        coords.erase(std::unique(coords.begin(), coords.end()), coords.end());
    }

    std::vector<int> rank; // by record index: place in the region
    std::vector<unsigned long long> marks;
    void RankRegion(size_t recordCount)
    {
        if (rank.size() < recordCount)
            rank.resize(recordCount);
        for (size_t k = 0; k < region.size(); ++k)
            rank[static_cast<size_t>(region[k])] = static_cast<int>(k);
    }
    // Puts ids[0, count), items of the region, in index order: a sort for
    // a few, one bit per item of the region for many.
    void InIndexOrder(std::vector<int>& ids, size_t count)
    {
        const size_t words = (region.size() + 63) / 64;
        if (count * 8 < words) {
            std::sort(ids.begin(), ids.begin() + static_cast<long>(count));
            return;
        }
        marks.assign(words, 0);
        for (size_t k = 0; k < count; ++k) {
            const int r = rank[static_cast<size_t>(ids[k])];
            marks[static_cast<size_t>(r >> 6)] |= 1ULL << (r & 63);
        }
        size_t out = 0;
        for (size_t w = 0; w < words; ++w)
            for (unsigned long long bits = marks[w]; bits != 0; bits &= bits - 1)
                ids[out++] = region[w * 64 + static_cast<size_t>(std::countr_zero(bits))];
    }
};

TOverlapLayout::TOverlapLayout() : scratch_(std::make_unique<Scratch>()) {}
TOverlapLayout::~TOverlapLayout() = default;

namespace {
// Below this many ids a comparison sort beats the radix passes.
constexpr size_t RadixSortFrom = 256;

// Stable sort of keys by their upper 32 bits, which are at most highest:
// one counting pass per byte that is in use.
void radixSortHigh(std::vector<unsigned long long>& keys, unsigned long long highest,
                   std::vector<unsigned long long>& spare)
{
    spare.resize(keys.size());
    for (int shift = 32; shift < 64 && (highest >> (shift - 32)) != 0; shift += 8) {
        size_t start[257] = {};
        for (unsigned long long k : keys)
            ++start[((k >> shift) & 0xFF) + 1];
        for (int b = 1; b <= 256; ++b)
            start[b] += start[b - 1];
        for (unsigned long long k : keys)
            spare[start[(k >> shift) & 0xFF]++] = k;
        keys.swap(spare);
    }
}

// Sorts ids by a key read from their record, ties in index order, through
// packed 64-bit keys (far quicker than a comparator that reads records).
// Ids come in index order; ties keep it. Keys from a narrow range (few
// positions, a crowded stretch of slots) are counted instead of sorted.
template <typename Key>
void sortByKey(std::vector<int>& ids, std::vector<unsigned long long>& keys, std::vector<unsigned long long>& spare,
               std::vector<int>& counts, Key key)
{
    if (ids.size() < 2)
        return;
    long long low = key(ids[0]);
    long long high = low;
    for (int id : ids) {
        low = std::min<long long>(low, key(id));
        high = std::max<long long>(high, key(id));
    }
    if (high - low <= 4 * static_cast<long long>(ids.size()) + 64) {
        counts.assign(static_cast<size_t>(high - low + 2), 0);
        for (int id : ids)
            ++counts[static_cast<size_t>(key(id) - low + 1)];
        for (size_t i = 1; i < counts.size(); ++i)
            counts[i] += counts[i - 1];
        keys.resize(ids.size());
        for (int id : ids)
            keys[static_cast<size_t>(counts[static_cast<size_t>(key(id) - low)]++)] = static_cast<unsigned>(id);
        for (size_t i = 0; i < ids.size(); ++i)
            ids[i] = static_cast<int>(keys[i]);
        return;
    }
    keys.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        keys[i] = (static_cast<unsigned long long>(key(ids[i]) - low) << 32) | static_cast<unsigned>(ids[i]);
    if (ids.size() < RadixSortFrom)
        std::sort(keys.begin(), keys.end());
    else
        radixSortHigh(keys, static_cast<unsigned long long>(high - low), spare);
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<int>(keys[i] & 0xFFFFFFFFu);
}
} // namespace

void TOverlapLayout::Run(std::vector<TLayoutRecord>& records)
{
    if (records.empty())
        return;
    std::vector<int>& groups = scratch_->byPos;
    groups.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        groups[i] = static_cast<int>(i);
    const bool onePosition = std::all_of(records.begin(), records.end(),
                                         [&](const TLayoutRecord& r) { return r.Pos == records[0].Pos; });
    if (!onePosition)
        sortByKey(groups, scratch_->keys, scratch_->spareKeys, scratch_->counts, [&](int i) { return records[i].Pos; });
    size_t start = 0;
    while (start < groups.size()) {
        size_t end = start + 1;
        while (end < groups.size() && records[groups[end]].Pos == records[groups[start]].Pos)
            ++end;
        const int* ids = groups.data() + start;
        const int count = static_cast<int>(end - start);
        Cap(records, ids, count, LayoutPosition(records, ids, count, nullptr));
        start = end;
    }
}

int TOverlapLayout::RunRegions(std::vector<TLayoutRecord>& records, std::vector<TLayoutRegion>& regions,
                               std::vector<int>* beginOrder)
{
    std::vector<int>& ids = scratch_->byPos;
    ids.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ids[i] = static_cast<int>(i);
    const int used = LayoutPosition(records, ids.data(), static_cast<int>(ids.size()), &regions);
    if (beginOrder)
        *beginOrder = scratch_->byBegin;
    return used;
}

namespace {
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

int TOverlapLayout::LayoutPosition(std::vector<TLayoutRecord>& records, const int* ids, int count,
                                   std::vector<TLayoutRegion>* regions)
{
    Scratch& s = *scratch_;
    for (int n = 0; n < count; ++n) {
        TLayoutRecord& r = records[ids[n]];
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
    for (int n = 0; n < count; ++n)
        if (nonEmpty(records[ids[n]]))
            s.byBegin.push_back(ids[n]);
    sortByKey(s.byBegin, s.keys, s.spareKeys, s.counts, [&](int i) { return records[i].Begin; });
    int cap = 0;
    size_t start = 0;
    while (start < s.byBegin.size()) {
        int reach = records[s.byBegin[start]].End;
        size_t end = start + 1;
        while (end < s.byBegin.size() && records[s.byBegin[end]].Begin < reach) {
            reach = std::max(reach, records[s.byBegin[end]].End);
            ++end;
        }
        int used = 0;
        if (end == start + 1) {
            used = LayoutAlone(records[s.byBegin[start]]);
        } else {
            GatherRegion(records, ids, count, start, end);
            used = LayoutRegion(records);
        }
        if (regions)
            regions->push_back({records[s.byBegin[start]].Begin, reach, used});
        cap = std::max(cap, used);
        start = end;
    }
    return cap;
}

void TOverlapLayout::GatherRegion(const std::vector<TLayoutRecord>& records, const int* ids, int count, size_t start,
                                  size_t end)
{
    // The region is byBegin[start, end): its items in index order, and for
    // the indexed span merging its shown items in begin order.
    Scratch& s = *scratch_;
    if (start == 0 && end == s.byBegin.size()) {
        // The whole position is one region: the ids are in index order.
        s.region.clear();
        for (int n = 0; n < count; ++n)
            if (nonEmpty(records[ids[n]]))
                s.region.push_back(ids[n]);
    } else {
        s.region.assign(s.byBegin.begin() + static_cast<long>(start), s.byBegin.begin() + static_cast<long>(end));
        std::sort(s.region.begin(), s.region.end());
    }
    if (end - start > SmallRegion) {
        s.shownByBegin.clear();
        for (size_t k = start; k < end; ++k)
            if (records[s.byBegin[k]].Shown)
                s.shownByBegin.push_back(s.byBegin[k]);
    }
}

void TOverlapLayout::MergeSpans(std::vector<TLayoutRecord>& records)
{
    // Each item in index order merges its span with every shown item that
    // shares a slot with it, pair by pair in index order: the partner takes
    // the span accumulated so far.
    Scratch& s = *scratch_;
    if (s.region.size() > SmallRegion) {
        MergeSpansFast(records);
        return;
    }
    for (int i : s.region) {
        TLayoutRecord& a = records[i];
        int begin = a.ConflictBegin;
        int end = a.ConflictEnd;
        for (int j : s.regionShown) {
            TLayoutRecord& b = records[j];
            if (j == i || std::max(a.Begin, b.Begin) >= std::min(a.End, b.End))
                continue;
            begin = std::min(begin, b.ConflictBegin);
            end = std::max(end, b.ConflictEnd);
            b.ConflictBegin = begin;
            b.ConflictEnd = end;
        }
        a.ConflictBegin = begin;
        a.ConflictEnd = end;
    }
}

void TOverlapLayout::MergeSpansFast(std::vector<TLayoutRecord>& records)
{
    // The same merging without visiting every pair. Spans only grow, and
    // never past the region's extent; a span that covers the extent ("full")
    // stays so, and whoever merges with a full span becomes full. So an
    // item walks its partners that are not full yet, in index order, only
    // up to the first full partner (or until its own span fills): all later
    // partners simply become full, and full items leave the search.
    Scratch& s = *scratch_;
    const int extentBegin = s.extentBegin;
    const int extentEnd = s.extentEnd;
    const auto isFull = [&](int begin, int end) { return begin == extentBegin && end == extentEnd; };
    s.index.Build(records, s.shownByBegin);
    s.full.Reset(s.Stretches());
    s.RankRegion(records.size());
    const auto makeFull = [&](int j) {
        TLayoutRecord& r = records[j];
        r.ConflictBegin = extentBegin;
        r.ConflictEnd = extentEnd;
        if (r.Shown) {
            s.index.Remove(j);
            s.full.Lower(s.Stretch(r.Begin), s.Stretch(r.End), j);
        }
    };
    for (int i : s.region)
        if (isFull(records[i].ConflictBegin, records[i].ConflictEnd))
            makeFull(i);
    for (size_t k = 0; k < s.region.size(); ++k) {
        if (s.index.Empty()) {
            // Every shown item is full: the items left take the full span
            // from their first shown partner, if they have one (Conflicts
            // still holds the partners counted).
            for (; k < s.region.size(); ++k) {
                TLayoutRecord& r = records[s.region[k]];
                if (r.Conflicts > 1) {
                    r.ConflictBegin = extentBegin;
                    r.ConflictEnd = extentEnd;
                }
            }
            break;
        }
        const int i = s.region[k];
        TLayoutRecord& a = records[i];
        s.neighbours.clear();
        s.index.Collect(a.Begin, a.End, s.neighbours);
        if (isFull(a.ConflictBegin, a.ConflictEnd)) {
            for (int j : s.neighbours)
                makeFull(j);
            continue;
        }
        // Partners past the first full one only become full: no order needed.
        const int firstFull = s.full.Min(s.Stretch(a.Begin), s.Stretch(a.End));
        const auto walked = std::partition(s.neighbours.begin(), s.neighbours.end(),
                                           [&](int j) { return j != i && j < firstFull; });
        s.InIndexOrder(s.neighbours, static_cast<size_t>(walked - s.neighbours.begin()));
        s.neighbours.erase(std::remove(walked, s.neighbours.end(), i), s.neighbours.end());
        int begin = a.ConflictBegin;
        int end = a.ConflictEnd;
        size_t n = 0;
        while (n < s.neighbours.size() && s.neighbours[n] < firstFull && !isFull(begin, end)) {
            TLayoutRecord& b = records[s.neighbours[n]];
            begin = std::min(begin, b.ConflictBegin);
            end = std::max(end, b.ConflictEnd);
            b.ConflictBegin = begin;
            b.ConflictEnd = end;
            if (isFull(begin, end))
                makeFull(s.neighbours[n]);
            ++n;
        }
        if (firstFull != INT_MAX || isFull(begin, end)) {
            for (; n < s.neighbours.size(); ++n)
                makeFull(s.neighbours[n]);
            makeFull(i);
        } else {
            a.ConflictBegin = begin;
            a.ConflictEnd = end;
        }
    }
}

int TOverlapLayout::LayoutAlone(TLayoutRecord& r)
{
    // What LayoutRegion gives an item that shares no slot with any other.
    if (!r.Shown)
        return 0;
    const int width = r.Conflicts; // 1: counted alone
    const int next = 0;
    r.Repaint = r.Repaint || r.Conflicts != width || r.ConflictPos != next;
    r.ConflictPos = next;
    const bool onlyIgnoredSlot = r.Begin == CapIgnoredSlot && r.End == CapIgnoredSlot + 1;
    return onlyIgnoredSlot ? 0 : 1;
}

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
    // Those starting before the item ends, less those ended before it
    // starts: counted per slot when the region is narrow, else sorted.
    if (s.Narrow()) {
        const int low = s.coords.front();
        const size_t width = static_cast<size_t>(s.coords.back() - low) + 2;
        s.beginsBefore.assign(width, 0);
        s.endsUpTo.assign(width, 0);
        for (int j : s.regionShown) {
            ++s.beginsBefore[static_cast<size_t>(records[j].Begin - low) + 1];
            ++s.endsUpTo[static_cast<size_t>(records[j].End - low) + 1];
        }
        for (size_t k = 1; k < width; ++k) {
            s.beginsBefore[k] += s.beginsBefore[k - 1];
            s.endsUpTo[k] += s.endsUpTo[k - 1];
        }
        for (int i : s.region) {
            TLayoutRecord& r = records[i];
            const int startingBefore = s.beginsBefore[static_cast<size_t>(r.End - low)];
            const int endedBefore = s.endsUpTo[static_cast<size_t>(r.Begin - low) + 1];
            r.Conflicts = startingBefore - endedBefore - (r.Shown ? 1 : 0) + 1;
        }
        return;
    }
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
        r.Conflicts = static_cast<int>(startingBefore - endedBefore) - (r.Shown ? 1 : 0) + 1;
    }
}

int TOverlapLayout::LayoutRegion(std::vector<TLayoutRecord>& records)
{
    Scratch& s = *scratch_;
    s.regionShown.clear();
    for (int i : s.region)
        if (records[i].Shown)
            s.regionShown.push_back(i);
    // The region's own slot axis: every begin and end in it (spans are
    // made of those too), one tree leaf per stretch between two of them.
    s.BuildAxis(records);
    CountConflicts(records);
    MergeSpans(records);
    if (s.regionShown.empty())
        return 0;
    const auto at = [&](int slot) { return s.Stretch(slot); };
    const int stretches = s.Stretches();
    // Group width: the largest conflict count over each merged span.
    s.width.Reset(stretches);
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
    if (ignored < stretches && s.coords[ignored] == CapIgnoredSlot && s.coords[ignored + 1] == CapIgnoredSlot + 1)
        return std::max(s.next.Max(0, ignored), s.next.Max(ignored + 1, stretches));
    return s.next.Max(0, stretches);
}
