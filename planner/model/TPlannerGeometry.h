#pragma once
// Where things are in a planner, in one place: which grid cell shows a
// slot of a position, which header section and caption line belong to a
// position, and which part of a position's width an overlapping item
// takes. Painting, hit testing, repaint requests and the header all ask
// here, so that they cannot disagree.
//
// Grid shape: time runs down the rows when the sidebar is at the left,
// right or both sides, across the columns when it is on top. The sidebar
// keeps its column (row) when hidden, one pixel wide, so hiding it moves
// no position: the grid column of position 0 is 1 for spLeft and
// spLeftRight and 0 for spRight; with the sidebar on top, the grid row of
// position 0 is 1. Header section i lies over grid column (row) i. Caption
// line 0 belongs to the sidebar, line p + 1 to position p.
#include "planner/model/PlannerTypes.h"

// A stretch [Begin, End) along one axis.
struct TSpan {
    int Begin = 0;
    int End = 0;
    bool operator==(const TSpan&) const = default;
};

// A grid cell by column and row.
struct TCellIndex {
    int Col = 0;
    int Row = 0;
    bool operator==(const TCellIndex&) const = default;
};

// A slot of a position; Slot or Position may lie outside the planner for
// a fixed cell.
struct TSlotPlace {
    int Slot = 0;
    int Position = 0;
    bool operator==(const TSlotPlace&) const = default;
};

class TPlannerGeometry {
public:
    TPlannerGeometry(TSideBarPosition sidebar, bool sidebarVisible, int positions);

    bool Vertical() const { return sidebar_ != spTop; }
    int Positions() const { return positions_; }
    // Grid column (row) of position 0 when time runs down (across).
    int FirstPosCol() const;
    int FirstPosRow() const;
    // Grid columns and rows, beyond the slots, that the shape needs.
    int PositionCols() const;
    int PositionRows() const;
    // The sidebar at the left is fixed (it stays when the positions scroll);
    // at the right it scrolls with them, so that position 0 is an ordinary
    // column.
    int FixedCols() const { return sidebar_ == spLeft || sidebar_ == spLeftRight ? 1 : 0; }
    int FixedRows() const { return Vertical() ? 0 : 1; }
    // The grid column (row) of the sidebar, and of the second sidebar of
    // spLeftRight (-1 when there is none).
    int SidebarLine() const;
    int SecondSidebarLine() const;

    TCellIndex CellOf(TSlotPlace place) const;
    TSlotPlace PlaceOf(TCellIndex cell) const;
    bool IsPositionCell(TCellIndex cell) const;

    // The position under a header section, and back; a section that shows
    // no position gives a value outside 0..Positions()-1.
    int SectionOf(int position) const;
    int PositionOfSection(int section) const;
    static int CaptionLineOf(int position) { return position + 1; }
    static int PositionOfCaptionLine(int line) { return line - 1; }

private:
    TSideBarPosition sidebar_;
    bool sidebarVisible_;
    int positions_;
};

// The part of a position's width that an item takes, measured from the
// position's start: the item's share of `extent` (one of `conflicts`
// equal sub-columns, the one at `conflictPos`), less `gap` at its end. An
// item without overlap keeps the whole width less the gap. The last
// sub-column ends at the position's edge, so that no pixels are left over
// when the extent does not divide evenly.
TSpan SubColumnSpan(int extent, int conflicts, int conflictPos, int gap);

// The pixels an item covers along the time axis, from the cell of one of
// its slots: the cell spans [cellStart, cellEnd) and slots are `extent`
// pixels each. Computed in 64 bits and kept within +-limit, so that an item
// ending far beyond the shown slots still gives a drawable span.
TSpan ItemTimeSpan(int cellStart, int cellEnd, int slot, int itemBegin, int itemEnd, int extent, int limit);

// Hit tests across a position, on the span above. Both edges are outside.
// A click lands on the item's body (FindItemAtOffset) only strictly inside
// its span, and selects it (SelectAt) anywhere strictly inside its span
// with the gap after it, so that the gap strip still belongs to the item
// on its left.
bool OnItemBody(int offset, int extent, int conflicts, int conflictPos, int gap);
bool OnItemColumn(int offset, int extent, int conflicts, int conflictPos, int gap);
