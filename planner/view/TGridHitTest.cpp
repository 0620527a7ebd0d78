/*
 * Answers what lies under a client point of the planner grid, from the grid's cell layout and the
 * planner's geometry. At maps the point to a cell and, only for position cells, to the slot place,
 * the trimmed cell rectangle, the offset across the position and the item found at that offset.
 * ItemBox rebuilds an item's painted box from any one of its cells: its lane among the cell's
 * sub-columns and its span along time. ZonesOf places the zones recorded at the item's last grid
 * paint onto that box.
 */
#include "planner/view/TGridHitTest.h"

#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/PlannerMetrics.h"
#include "planner/view/TItemTextCache.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"

TGridHitTest::TGridHitTest(const TPlanner& planner, const TPlannerGrid& grid)
    : planner_(planner), grid_(grid), geometry_(planner.Geometry())
{
}

TRect TGridHitTest::SlotCellRect(TGridCoord cell) const
{
    TRect r = grid_.CellRect(cell.X, cell.Y);
    const int gap = planner_.PositionGap();
    // Painting keeps the gap strip at the start of every position column,
    // wherever the sidebar is.
    if (geometry_.Vertical() && gap > 0 && !r.IsEmpty())
        r.Left = std::min(r.Left + gap, r.Right);
    return r;
}

TGridHit TGridHitTest::At(int X, int Y) const
{
    TGridHit hit;
    hit.Cell = grid_.MouseCoord(X, Y);
    // The hit then keeps OnSlotCell false and no item, so sidebar and outside points never find
    // one.
    if (hit.Cell.X < 0 || hit.Cell.Y < 0 || !geometry_.IsPositionCell({hit.Cell.X, hit.Cell.Y}))
        return hit;
    hit.OnSlotCell = true;
    hit.Place = geometry_.PlaceOf({hit.Cell.X, hit.Cell.Y});
    hit.CellRect = SlotCellRect(hit.Cell);
    const bool vertical = geometry_.Vertical();
    hit.Offset = vertical ? X - hit.CellRect.Left : Y - hit.CellRect.Top;
    const int gap = planner_.ItemGap();
    // Example: Right 160 and an item gap of 3 put X from 157 upwards in the strip.
    hit.InGapStrip = vertical ? X >= hit.CellRect.Right - gap : Y >= hit.CellRect.Bottom - gap;
    if (hit.Offset >= 0)
        hit.Item = planner_.Items()->FindItemAtOffset(hit.Place.Slot, hit.Place.Position, hit.Offset);
    return hit;
}

TRect TGridHitTest::ItemBox(const TPlannerItem& item, TGridCoord cell) const
{
    const TRect rect = SlotCellRect(cell);
    if (rect.IsEmpty())
        return rect;
    const bool vertical = geometry_.Vertical();
    const TSlotPlace place = geometry_.PlaceOf({cell.X, cell.Y});
    // The lane as painting splits the cell: among as many sub-columns as
    // the cell shows.
    const int count = std::max(planner_.Items()->SubColumnsAt(place.Slot, place.Position), 1);
    const int across = vertical ? rect.Width() : rect.Height();
    // Example: a ConflictPos of 3 in a cell that shows 2 sub-columns is drawn in lane 1, the last.
    const TSpan lane = SubColumnSpan(across, count, std::clamp(item.ConflictPos, 0, count - 1), 0);
    const int extent = vertical ? grid_.RowHeights(cell.Y) : grid_.ColWidths(cell.X);
    const TSpan time = vertical ? ItemTimeSpan(rect.Top, rect.Bottom, place.Slot, item.ItemBegin(), item.ItemEnd(),
                                               extent, PlannerMetrics::DrawLimit)
                                : ItemTimeSpan(rect.Left, rect.Right, place.Slot, item.ItemBegin(), item.ItemEnd(),
                                               extent, PlannerMetrics::DrawLimit);
    // These trims match DrawItem's: background items keep their whole lane, and vertical header
    // items keep the gap too.
    const int gap = item.Background() ? 0 : planner_.ItemGap();
    if (vertical)
        return TRect(rect.Left + lane.Begin, time.Begin, rect.Left + lane.End - (item.InHeader() ? 0 : gap), time.End);
    return TRect(time.Begin, rect.Top + lane.Begin, time.End, rect.Top + lane.End - gap);
}

TItemZones TGridHitTest::ZonesOf(TPlannerItem& item, TGridCoord cell) const
{
    const TRect box = ItemBox(item, cell);
    // A grid paint records the zones at the box it painted; MovedTo places them onto the box
    // computed now.
    if (auto* cache = dynamic_cast<TItemTextCache*>(item.ViewCache.get()); cache && cache->Zones.Recorded)
        return cache->Zones.MovedTo(box);
    TItemZones zones;
    zones.Outer = box;
    zones.TrackThickness = planner_.TrackWidth();
    return zones;
}
