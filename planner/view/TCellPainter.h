#pragma once
// Paints the cells of the planner grid: sidebar cells with their time
// labels, slot cells split into the sub-columns of the items on them, the
// gap strips beside items and positions, the background picture and the
// grid lines, in both orientations.
//
// Call flow: the grid makes one painter per paint (with that paint's time
// axis) and calls Paint for each cell the platform grid asks for. A cell is
// painted as parts: the whole cell, or one part per sub-column and one per
// item gap. Each part gets its colour (or the tiled picture), its lines and
// OnPlannerBkgDraw. An item is drawn from the first of its cells that the
// paint meets, over its whole rectangle, with the cells under it painted
// first when its shape leaves corners free.
#include "planner/model/TPlannerGeometry.h"
#include "planner/view/TItemPainter.h"
#include "planner/view/TSidebarLabels.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TRect.h"

#include <QPixmap>
#include <vector>

class TCanvas;
class TPlanner;
class TPlannerGrid;
class TPlannerItem;
class TTimeAxis;

class TCellPainter {
public:
    TCellPainter(TPlanner& planner, TPlannerGrid& grid, const TTimeAxis& axis);

    void Paint(int col, int row, const TRect& rect, bool selected);

private:
    struct TCell {
        int Col = 0;
        int Row = 0;
        TRect Rect;
        int Slot = 0;
        int Position = 0;
        bool Selected = false;
        TColor Fill = clNone;
        TPen BottomLine;
    };

    bool IsSidebarCell(int col, int row) const;
    void PaintSidebarCell(const TCell& cell);
    // The sidebar's block in R: fill, occupied marking, frame and labels.
    // position -1 marks the slot occupied by an item of any position.
    void PaintSidebarBlock(TRect r, int slot, int line, int position);
    void PaintSlotCell(TCell cell);
    // The strip before a position column (PositionGap pixels); returns the
    // cell without it.
    TRect PaintPositionGap(const TCell& cell);
    void PaintSubColumns(const TCell& cell, int count, TRect& lastPart);
    void PaintItemAt(const TCell& cell, TPlannerItem& item, const TRect& sub, TRect& lastPart);
    // Paints the cells under an item whose shape leaves corners free.
    void PaintBackdrop(const TCell& cell, const TPlannerItem& item, TSpan across);
    void PaintPart(const TCell& cell, const TRect& part);
    void PartFill(const TRect& part, TColor fill, const TPen& bottomLine);
    void TileBackground(const TRect& part);
    void FireBackgroundDraw(const TCell& cell, const TRect& part);
    void PaintGridLines(const TCell& cell);

    TColor CellColor(int slot, int position, bool selected) const;
    bool Occupied(int slot, int position) const;
    // A stretch across the positions axis of a cell: a sub-column
    // (vertical) or a sub-row (horizontal).
    TRect Across(const TRect& cell, TSpan span) const;
    TSpan AcrossOf(const TRect& cell) const;
    TRect ItemRect(const TCell& cell, const TPlannerItem& item, TSpan across) const;

    TPlanner& planner_;
    TPlannerGrid& grid_;
    TCanvas& canvas_;
    const TTimeAxis& axis_;
    TPlannerGeometry geometry_;
    bool vertical_;
    TItemPainter items_;
    TSidebarLabels labels_;
    // Where the scrolled cells start on the unscrolled grid, for the tiles.
    long long scrolledX_ = 0;
    long long scrolledY_ = 0;
    QPixmap tile_;
    // The items of the cell being painted, by sub-column.
    std::vector<TPlannerItem*> bySub_;
};
