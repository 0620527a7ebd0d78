#pragma once
// What lies under a point of the planner grid: the cell, its slot and
// position, the item there and its parts. Clicks, hover, hints and drops
// all ask here, with the same rectangles that painting uses (the slot cell
// less its position-gap strip, the item's lane over all its slots).
#include "planner/model/TPlannerGeometry.h"
#include "planner/view/ItemZones.h"
#include "platform/controls/TGridRect.h"
#include "platform/graphics/TRect.h"

class TPlanner;
class TPlannerGrid;
class TPlannerItem;

struct TGridHit {
    TGridCoord Cell{-1, -1};
    // A cell of a position (not the sidebar, not outside the grid).
    bool OnSlotCell = false;
    TSlotPlace Place;
    // The slot cell less its position-gap strip.
    TRect CellRect;
    // Pixels from the cell's start across the position.
    int Offset = 0;
    // The last ItemGap pixels across the cell, which show the grid even
    // beside an item.
    bool InGapStrip = false;
    // The shown item whose body is under the point.
    TPlannerItem* Item = nullptr;
};

class TGridHitTest {
public:
    TGridHitTest(const TPlanner& planner, const TPlannerGrid& grid);

    TGridHit At(int X, int Y) const;
    // The item's box over all its slots, less the item gap, placed from one
    // of its shown cells; empty when the cell does not show it.
    TRect ItemBox(const TPlannerItem& item, TGridCoord cell) const;
    // Where the item's parts are now, from its last paint; the box alone
    // (no parts) when it was never painted.
    TItemZones ZonesOf(TPlannerItem& item, TGridCoord cell) const;
    // The slot cell's rectangle less its position-gap strip.
    TRect SlotCellRect(TGridCoord cell) const;

private:
    const TPlanner& planner_;
    const TPlannerGrid& grid_;
    TPlannerGeometry geometry_;
};
