/*
 * Turns the two axes' one-dimensional answers into cell rectangles, hit tests and range
 * rectangles, so every result comes from TGridAxis and drawing agrees with hit testing.
 */
#include "platform/controls/TGridGeometry.h"

#include <algorithm>
#include <climits>

namespace {

// Pixel span [lo, hi) covered by the shown cells first..last of an axis,
// lines included; lo >= hi when none is shown.
std::pair<int, int> axisSpan(const TGridAxis& axis, int first, int last)
{
    int lo = INT_MAX;
    int hi = INT_MIN;
    for (const auto& [index, start] : axis.ShownCells()) {
        if (index < first || index > last)
            continue;
        lo = std::min(lo, start);
        hi = std::max(hi, start + axis.Extent(index) + axis.LineWidth());
    }
    // Clipping hi to the client cuts a partly shown last cell; when nothing matched, lo stays
    // INT_MAX and hi stays INT_MIN, so the span is empty.
    return {lo, std::min(hi, axis.ClientExtent())};
}

} // namespace

TRect TGridGeometry::CellRect(int ACol, int ARow) const
{
    const int x = Horz.Start(ACol);
    const int y = Vert.Start(ARow);
    if (x < 0 || y < 0)
        return TRect();
    return Bounds(x, y, Horz.Extent(ACol), Vert.Extent(ARow));
}

TGridCoord TGridGeometry::MouseCoord(int X, int Y) const
{
    const int col = Horz.CellAt(X);
    const int row = Vert.CellAt(Y);
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

TRect TGridGeometry::BoxRect(const TGridRect& range) const
{
    const auto [left, right] = axisSpan(Horz, range.Left, range.Right);
    const auto [top, bottom] = axisSpan(Vert, range.Top, range.Bottom);
    const TRect r(left, top, right, bottom);
    return r.IsEmpty() ? TRect() : r;
}
