/*
 * Computes pixel positions along one grid axis from per-cell extents, the fixed count, the first
 * scrolled cell and the client extent. Every position is a running sum of extent plus line width:
 * fixed cells from pixel 0, then cells from First after FixedBoundary. Start, ShownCells and
 * LastFullVisible walk that sum; MaxFirst, ClampFirst and FirstShowing build on it to choose
 * scroll positions. Nothing is cached, so each query walks the cells again.
 */
#include "platform/controls/TGridAxis.h"

#include <algorithm>

void TGridAxis::SetCount(int count)
{
    // A negative count becomes an empty axis; resize fills only the added cells with the current
    // default.
    extents_.resize(static_cast<size_t>(std::max(0, count)), defaultExtent_);
}

void TGridAxis::SetDefaultExtent(int extent)
{
    defaultExtent_ = extent;
    std::fill(extents_.begin(), extents_.end(), extent);
}

int TGridAxis::Extent(int i) const
{
    if (i < 0 || i >= Count())
        return 0;
    return extents_[static_cast<size_t>(i)];
}

void TGridAxis::SetExtent(int i, int extent)
{
    if (i >= 0 && i < Count())
        extents_[static_cast<size_t>(i)] = extent;
}

int TGridAxis::FixedBoundary() const
{
    int boundary = 0;
    for (int i = 0; i < std::min(fixed_, Count()); ++i)
        boundary += Extent(i) + lineWidth_;
    return boundary;
}

long long TGridAxis::ScrolledOut() const
{
    long long pixels = 0;
    for (int i = std::max(fixed_, 0); i < first_ && i < Count(); ++i)
        pixels += Extent(i) + lineWidth_;
    return pixels;
}

int TGridAxis::Start(int i) const
{
    if (i < 0 || i >= Count() || (i >= fixed_ && i < first_))
        return -1;
    int pos = 0;
    int from = 0;
    if (i >= fixed_) {
        pos = FixedBoundary();
        from = first_;
    }
    for (int k = from; k < i && pos < client_; ++k)
        pos += Extent(k) + lineWidth_;
    return pos < client_ ? pos : -1;
}

std::vector<std::pair<int, int>> TGridAxis::ShownCells() const
{
    std::vector<std::pair<int, int>> cells;
    int pos = 0;
    const int fixedEnd = std::min(fixed_, Count());
    for (int i = 0; i < fixedEnd && pos < client_; ++i) {
        cells.emplace_back(i, pos);
        pos += Extent(i) + lineWidth_;
    }
    pos = FixedBoundary();
    for (int i = std::max(first_, fixed_); i < Count() && pos < client_; ++i) {
        cells.emplace_back(i, pos);
        pos += Extent(i) + lineWidth_;
    }
    return cells;
}

int TGridAxis::CellAt(int p) const
{
    if (p < 0 || p >= client_)
        return -1;
    for (const auto& [index, start] : ShownCells())
        if (p >= start && p < start + Extent(index) + lineWidth_)
            return index;
    return -1;
}

int TGridAxis::LastFullVisible() const
{
    int pos = FixedBoundary();
    // Starting at First - 1 makes VisibleCount 0 when not even cell First fits.
    int last = first_ - 1;
    for (int i = first_; i < Count(); ++i) {
        if (pos + Extent(i) > client_)
            break;
        last = i;
        pos += Extent(i) + lineWidth_;
    }
    return last;
}

int TGridAxis::VisibleCount() const
{
    return std::max(0, LastFullVisible() - first_ + 1);
}

int TGridAxis::MaxFirst() const
{
    // Walk back from the last cell while the cells from there still fit
    // between the fixed cells and the end of the client; the trailing grid
    // line may fall outside.
    const int room = client_ - FixedBoundary() + lineWidth_;
    int used = 0;
    int result = Count() - 1;
    for (int i = Count() - 1; i >= fixed_; --i) {
        used += Extent(i) + lineWidth_;
        if (used > room)
            break;
        result = i;
    }
    return std::max(result, fixed_);
}

int TGridAxis::ClampFirst(int first) const
{
    return std::clamp(first, fixed_, MaxFirst());
}

int TGridAxis::FirstShowing(int i) const
{
    if (i < fixed_ || i >= Count())
        return first_;
    if (i < first_)
        return ClampFirst(i);
    if (i <= LastFullVisible())
        return first_;
    // The first cell from which cells up to i fit in the scrollable room.
    const int room = client_ - FixedBoundary();
    int used = Extent(i);
    int first = i;
    while (first - 1 >= fixed_ && used + lineWidth_ + Extent(first - 1) <= room) {
        used += lineWidth_ + Extent(first - 1);
        --first;
    }
    // The max with First keeps this forward-only, since i lies beyond the cells shown whole.
    return ClampFirst(std::max(first, first_));
}
