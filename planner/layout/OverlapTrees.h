#pragma once
// The small range structures the overlap layout works with, on a region's
// own compressed slot axis (leaves are stretches between two item edges).
#include "planner/layout/TOverlapLayout.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

namespace overlap {

// Axes this short keep one value per stretch instead of a tree: an item
// covers a few stretches, and walking them beats a tree's descent.
constexpr int FlatUpTo = 64;

// Largest value over a range after range assignments; values are >= 0.
class AssignMaxTree {
public:
    void Reset(int n)
    {
        n_ = std::max(n, 1);
        if (n_ <= FlatUpTo) {
            flat_.assign(static_cast<size_t>(n_), 0);
            return;
        }
        flat_.clear();
        max_.assign(static_cast<size_t>(4 * n_), 0);
        lazy_.assign(static_cast<size_t>(4 * n_), -1);
    }
    int Max(int l, int r)
    {
        if (!flat_.empty()) {
            int best = 0;
            for (int k = l; k < r; ++k)
                best = std::max(best, flat_[static_cast<size_t>(k)]);
            return best;
        }
        return l < r ? Max(1, 0, n_, l, r) : 0;
    }
    void Assign(int l, int r, int v)
    {
        if (!flat_.empty())
            std::fill(flat_.begin() + l, flat_.begin() + std::max(l, r), v);
        else if (l < r)
            Assign(1, 0, n_, l, r, v);
    }

private:
    void Put(int node, int v)
    {
        max_[node] = v;
        lazy_[node] = v;
    }
    void Push(int node)
    {
        if (lazy_[node] >= 0) {
            Put(2 * node, lazy_[node]);
            Put(2 * node + 1, lazy_[node]);
            lazy_[node] = -1;
        }
    }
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
    std::vector<int> flat_; // per stretch, on a short axis
    std::vector<int> max_;
    std::vector<int> lazy_;
};

// Raise-to-at-least over ranges, all done before any range maximum is
// read, both in constant time: a range is two overlapping blocks of a
// power-of-two length. Costs n log n cells, so it suits short axes.
class RaiseThenMaxTable {
public:
    void Reset(int n)
    {
        n_ = std::max(n, 1);
        levels_ = std::bit_width(static_cast<unsigned>(n_));
        cells_.assign(static_cast<size_t>(levels_ * n_), 0);
    }
    void Raise(int l, int r, int v)
    {
        if (l >= r)
            return;
        const int level = std::bit_width(static_cast<unsigned>(r - l)) - 1;
        RaiseCell(level, l, v);
        RaiseCell(level, r - (1 << level), v);
    }
    // Hands the raises down to single stretches, then builds range maxima.
    void Finish()
    {
        for (int level = levels_ - 1; level > 0; --level) {
            const int half = 1 << (level - 1);
            for (int i = 0; i + (1 << level) <= n_; ++i) {
                const int v = Cell(level, i);
                RaiseCell(level - 1, i, v);
                RaiseCell(level - 1, i + half, v);
            }
        }
        for (int level = 1; level < levels_; ++level) {
            const int half = 1 << (level - 1);
            for (int i = 0; i + (1 << level) <= n_; ++i)
                Cell(level, i) = std::max(Cell(level - 1, i), Cell(level - 1, i + half));
        }
    }
    int Max(int l, int r) const
    {
        if (l >= r)
            return 0;
        const int level = std::bit_width(static_cast<unsigned>(r - l)) - 1;
        return std::max(Cell(level, l), Cell(level, r - (1 << level)));
    }

private:
    int& Cell(int level, int i) { return cells_[static_cast<size_t>(level * n_ + i)]; }
    int Cell(int level, int i) const { return cells_[static_cast<size_t>(level * n_ + i)]; }
    void RaiseCell(int level, int i, int v) { Cell(level, i) = std::max(Cell(level, i), v); }

    int n_ = 1;
    int levels_ = 1;
    std::vector<int> cells_;
};

// Raise-to-at-least over ranges, all done before any range maximum is read.
// A short axis is answered by the table above, in constant time.
class RaiseThenMaxTree {
public:
    void Reset(int n)
    {
        short_ = n <= FlatUpTo;
        if (short_) {
            table_.Reset(n);
            return;
        }
        size_ = 1;
        while (size_ < n)
            size_ <<= 1;
        value_.assign(static_cast<size_t>(2 * size_), 0);
    }
    void Raise(int l, int r, int v)
    {
        if (short_) {
            table_.Raise(l, r, v);
            return;
        }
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
        if (short_) {
            table_.Finish();
            return;
        }
        for (int i = 1; i < size_; ++i) {
            value_[2 * i] = std::max(value_[2 * i], value_[i]);
            value_[2 * i + 1] = std::max(value_[2 * i + 1], value_[i]);
        }
        for (int i = size_ - 1; i >= 1; --i)
            value_[i] = std::max(value_[2 * i], value_[2 * i + 1]);
    }
    int Max(int l, int r) const
    {
        if (short_)
            return table_.Max(l, r);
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
    bool short_ = false;
    RaiseThenMaxTable table_;
    int size_ = 1;
    std::vector<int> value_;
};

// Shown items of a region in begin order, answering "which of them share a
// slot with [b, e)" without looking at the others. When the items begin
// on a few slots only (a crowded day), they are kept in one bucket per
// begin slot and a question reads the buckets that reach b; otherwise a
// tree of the largest end over runs of items finds them.
class NeighbourIndex {
public:
    static constexpr int BucketedUpTo = 64; // begin slots

    // byBegin: the shown items of the region, in begin order.
    void Build(const std::vector<TLayoutRecord>& records, const std::vector<int>& byBegin)
    {
        order_ = byBegin;
        remaining_ = static_cast<int>(order_.size());
        if (placeOf_.size() < records.size())
            placeOf_.resize(records.size());
        for (size_t i = 0; i < order_.size(); ++i)
            placeOf_[static_cast<size_t>(order_[i])] = static_cast<int>(i);
        ends_.resize(order_.size());
        for (size_t i = 0; i < order_.size(); ++i)
            ends_[i] = records[order_[i]].End;
        const long long beginSlots =
            order_.empty() ? 0 : 1LL + records[order_.back()].Begin - records[order_.front()].Begin;
        bucketed_ = beginSlots <= BucketedUpTo;
        if (bucketed_)
            BuildBuckets(records, static_cast<int>(beginSlots));
        else
            BuildTree(records);
    }
    // No item is left to answer with.
    bool Empty() const { return remaining_ == 0; }
    // Leaves the item out of later answers.
    void Remove(int item)
    {
        if (bucketed_)
            RemoveFromBucket(item);
        else
            RemoveFromTree(item);
    }
    // Appends the shown items with begin < e and end > b, in no set order.
    void Collect(int b, int e, std::vector<int>& out) const
    {
        if (bucketed_) {
            CollectFromBuckets(b, e, out);
            return;
        }
        const int count = static_cast<int>(std::lower_bound(begins_.begin(), begins_.end(), e) - begins_.begin());
        if (count > 0)
            CollectFromTree(1, 0, size_, count, b, out);
    }

private:
    // Buckets: the items of begin slot k are order_[first_[k], first_[k] +
    // live_[k]); a removed item is swapped behind the live ones.
    void BuildBuckets(const std::vector<TLayoutRecord>& records, int beginSlots)
    {
        low_ = order_.empty() ? 0 : records[order_.front()].Begin;
        first_.assign(static_cast<size_t>(beginSlots), 0);
        live_.assign(static_cast<size_t>(beginSlots), 0);
        reach_.assign(static_cast<size_t>(beginSlots), INT_MIN);
        bucketAt_.resize(order_.size());
        for (size_t i = 0; i < order_.size(); ++i) {
            const size_t k = static_cast<size_t>(records[order_[i]].Begin - low_);
            if (live_[k]++ == 0)
                first_[k] = static_cast<int>(i);
            reach_[k] = std::max(reach_[k], ends_[i]);
            bucketAt_[i] = static_cast<int>(k);
        }
    }
    void RemoveFromBucket(int item)
    {
        const int place = placeOf_[static_cast<size_t>(item)];
        if (place < 0)
            return;
        // The bucket is the one whose live run holds the place.
        const size_t k = static_cast<size_t>(bucketAt_[static_cast<size_t>(place)]);
        const int last = first_[k] + --live_[k];
        std::swap(order_[static_cast<size_t>(place)], order_[static_cast<size_t>(last)]);
        std::swap(ends_[static_cast<size_t>(place)], ends_[static_cast<size_t>(last)]);
        placeOf_[static_cast<size_t>(order_[static_cast<size_t>(place)])] = place;
        placeOf_[static_cast<size_t>(item)] = -1;
        --remaining_;
    }
    void CollectFromBuckets(int b, int e, std::vector<int>& out) const
    {
        const long long slots = std::min<long long>(static_cast<long long>(e) - low_, static_cast<long long>(first_.size()));
        for (long long k = 0; k < slots; ++k) {
            const size_t bucket = static_cast<size_t>(k);
            if (reach_[bucket] <= b)
                continue;
            for (int p = first_[bucket], end = p + live_[bucket]; p < end; ++p)
                if (ends_[static_cast<size_t>(p)] > b)
                    out.push_back(order_[static_cast<size_t>(p)]);
        }
    }

    // Tree: leaf i holds the end of order_[i], or INT_MIN once removed.
    void BuildTree(const std::vector<TLayoutRecord>& records)
    {
        begins_.resize(order_.size());
        size_ = 1;
        while (size_ < static_cast<int>(order_.size()))
            size_ <<= 1;
        maxEnd_.assign(static_cast<size_t>(2 * size_), INT_MIN);
        for (size_t i = 0; i < order_.size(); ++i) {
            begins_[i] = records[order_[i]].Begin;
            maxEnd_[size_ + i] = ends_[i];
        }
        for (int i = size_ - 1; i >= 1; --i)
            maxEnd_[i] = std::max(maxEnd_[2 * i], maxEnd_[2 * i + 1]);
    }
    void RemoveFromTree(int item)
    {
        int node = size_ + placeOf_[static_cast<size_t>(item)];
        if (maxEnd_[node] == INT_MIN)
            return;
        maxEnd_[node] = INT_MIN;
        --remaining_;
        for (node /= 2; node >= 1; node /= 2) {
            const int reach = std::max(maxEnd_[2 * node], maxEnd_[2 * node + 1]);
            if (reach == maxEnd_[node])
                break; // nothing above changes either
            maxEnd_[node] = reach;
        }
    }
    void CollectFromTree(int node, int nl, int nr, int count, int b, std::vector<int>& out) const
    {
        if (nl >= count || maxEnd_[node] <= b)
            return;
        if (node >= size_) {
            out.push_back(order_[node - size_]);
            return;
        }
        const int mid = (nl + nr) / 2;
        CollectFromTree(2 * node, nl, mid, count, b, out);
        CollectFromTree(2 * node + 1, mid, nr, count, b, out);
    }

    bool bucketed_ = false;
    int remaining_ = 0;
    std::vector<int> order_;   // the items, in begin order (buckets: live ones first)
    std::vector<int> ends_;    // their ends, alongside
    std::vector<int> placeOf_; // by record index: place in order_ (-1 once removed from a bucket)
    // Buckets
    int low_ = 0;              // the first begin slot
    std::vector<int> first_, live_;
    std::vector<int> bucketAt_; // by place: its bucket (places never change bucket)
    std::vector<int> reach_;   // the largest end a bucket ever held
    // Tree
    int size_ = 1;
    std::vector<int> begins_;
    std::vector<int> maxEnd_;
};

// Lower-to-at-most over ranges, mixed freely with range minima. A short
// axis keeps one value per stretch: a walk over a few of them beats the
// tree's descent.
class LowerThenMinTree {
public:
    void Reset(int n)
    {
        n_ = std::max(n, 1);
        if (n_ <= FlatUpTo) {
            flat_.assign(static_cast<size_t>(n_), INT_MAX);
            return;
        }
        flat_.clear();
        tag_.assign(static_cast<size_t>(4 * n_), INT_MAX);
        min_.assign(static_cast<size_t>(4 * n_), INT_MAX);
    }
    void Lower(int l, int r, int v)
    {
        if (!flat_.empty()) {
            for (int k = l; k < r; ++k)
                flat_[static_cast<size_t>(k)] = std::min(flat_[static_cast<size_t>(k)], v);
        } else if (l < r) {
            Lower(1, 0, n_, l, r, v);
        }
    }
    int Min(int l, int r) const
    {
        if (!flat_.empty()) {
            int best = INT_MAX;
            for (int k = l; k < r; ++k)
                best = std::min(best, flat_[static_cast<size_t>(k)]);
            return best;
        }
        return l < r ? Min(1, 0, n_, l, r) : INT_MAX;
    }

private:
    // tag_: lowered over the whole node; min_: the node's minimum, tags of
    // the node and below included.
    void Lower(int node, int nl, int nr, int l, int r, int v)
    {
        if (l <= nl && nr <= r) {
            tag_[node] = std::min(tag_[node], v);
            min_[node] = std::min(min_[node], v);
            return;
        }
        const int mid = (nl + nr) / 2;
        if (l < mid)
            Lower(2 * node, nl, mid, l, r, v);
        if (r > mid)
            Lower(2 * node + 1, mid, nr, l, r, v);
        min_[node] = std::min(tag_[node], std::min(min_[2 * node], min_[2 * node + 1]));
    }
    int Min(int node, int nl, int nr, int l, int r) const
    {
        if (l <= nl && nr <= r)
            return min_[node];
        const int mid = (nl + nr) / 2;
        int best = tag_[node];
        if (l < mid)
            best = std::min(best, Min(2 * node, nl, mid, l, r));
        if (r > mid)
            best = std::min(best, Min(2 * node + 1, mid, nr, l, r));
        return best;
    }

    int n_ = 1;
    std::vector<int> flat_; // per stretch, on a short axis
    std::vector<int> tag_;
    std::vector<int> min_;
};

} // namespace overlap
