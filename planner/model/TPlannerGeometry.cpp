/*
 * Maps grid cells to position and slot places and back. When Vertical() holds, positions are
 * columns and slots are rows; otherwise the reverse. A sidebar on the left or top shifts positions
 * by one column or row. The free functions split a cell's extent into sub-columns for items
 * sharing slots, stretch a cell's bounds to an item's whole time range, and hit-test an offset
 * against a sub-column.
 */
#include "planner/model/TPlannerGeometry.h"

#include <algorithm>

TPlannerGeometry::TPlannerGeometry(TSideBarPosition sidebar, bool sidebarVisible, int positions)
    : sidebar_(sidebar), sidebarVisible_(sidebarVisible), positions_(positions)
{
}

int TPlannerGeometry::FirstPosCol() const
{
    // A left sidebar, alone or as the first of two, takes column 0, so positions start at column
    // 1.
    return sidebar_ == spLeft || sidebar_ == spLeftRight ? 1 : 0;
}

int TPlannerGeometry::FirstPosRow() const
{
    return sidebar_ == spTop ? 1 : 0;
}

int TPlannerGeometry::SidebarLine() const
{
    return sidebar_ == spRight ? positions_ : 0;
}

int TPlannerGeometry::SecondSidebarLine() const
{
    // A hidden second sidebar takes no column at all.
    return sidebar_ == spLeftRight && sidebarVisible_ ? positions_ + 1 : -1;
}

int TPlannerGeometry::PositionCols() const
{
    if (!Vertical())
        return 0;
    // One sidebar column plus a second when the left-and-right pair is visible: 5 positions give 6
    // or 7 columns.
    return positions_ + (SecondSidebarLine() >= 0 ? 2 : 1);
}

int TPlannerGeometry::PositionRows() const
{
    return Vertical() ? 0 : positions_ + 1;
}

TCellIndex TPlannerGeometry::CellOf(TSlotPlace place) const
{
    if (Vertical())
        return {FirstPosCol() + place.Position, place.Slot};
    return {place.Slot, FirstPosRow() + place.Position};
}

TSlotPlace TPlannerGeometry::PlaceOf(TCellIndex cell) const
{
    if (Vertical())
        return {cell.Row, cell.Col - FirstPosCol()};
    return {cell.Col, cell.Row - FirstPosRow()};
}

bool TPlannerGeometry::IsPositionCell(TCellIndex cell) const
{
    const TSlotPlace place = PlaceOf(cell);
    // A sidebar cell maps to position -1 (left or top) or positions_ (right) and is rejected.
    return place.Position >= 0 && place.Position < positions_ && place.Slot >= 0;
}

int TPlannerGeometry::SectionOf(int position) const
{
    return (Vertical() ? FirstPosCol() : FirstPosRow()) + position;
}

int TPlannerGeometry::PositionOfSection(int section) const
{
    return section - (Vertical() ? FirstPosCol() : FirstPosRow());
}

TSpan SubColumnSpan(int extent, int conflicts, int conflictPos, int gap)
{
    if (conflicts <= 1)
        return {0, extent - gap};
    const int width = extent / conflicts;
    // The last sub-column runs to the full extent, so the division's remainder is not lost: extent
    // 100, 3 conflicts, gap 2 give [0,31], [33,64] and [66,98].
    const int end = conflictPos == conflicts - 1 ? extent : (conflictPos + 1) * width;
    return {conflictPos * width, end - gap};
}

TSpan ItemTimeSpan(int cellStart, int cellEnd, int slot, int itemBegin, int itemEnd, int extent, int limit)
{
    // Computed in long long and clamped to plus or minus limit, so items many slots from this cell
    // cannot overflow int coordinates.
    const auto clamp = [limit](long long v) { return static_cast<int>(std::clamp<long long>(v, -limit, limit)); };
    const long long before = static_cast<long long>(slot) - itemBegin;
    const long long after = static_cast<long long>(itemEnd) - slot - 1;
    // Example: a cell at 200 to 220 (extent 20) for slot 5, with itemBegin 3 and itemEnd 7, gives
    // 200 - 2 x 20 = 160 and 220 + 1 x 20 = 240.
    return {clamp(cellStart - before * extent), clamp(cellEnd + after * extent)};
}

bool OnItemBody(int offset, int extent, int conflicts, int conflictPos, int gap)
{
    const TSpan span = SubColumnSpan(extent, conflicts, conflictPos, gap);
    // Strict comparisons: the sub-column's exact edges do not count as the body.
    return span.Begin < offset && offset < span.End;
}

bool OnItemColumn(int offset, int extent, int conflicts, int conflictPos, int gap)
{
    const TSpan span = SubColumnSpan(extent, conflicts, conflictPos, gap);
    // Adding the gap makes the space before the next sub-column count as this item's column,
    // though not its body.
    return span.Begin < offset && offset < span.End + gap;
}
