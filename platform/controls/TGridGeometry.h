#pragma once
// Cell rectangles and hit tests of a grid, from its two axes. Painting,
// CellRect, MouseCoord and invalidation all ask this one object, so a cell
// is always drawn where a click finds it.
#include "platform/controls/TGridAxis.h"
#include "platform/controls/TGridRect.h"
#include "platform/graphics/TRect.h"

class TGridGeometry {
public:
    TGridAxis Horz; // columns
    TGridAxis Vert; // rows

    // The rectangle of a shown cell, without its grid lines; an empty
    // TRect() when the cell is outside the grid, scrolled out, or beyond
    // the client. A cell cut by the client's edge keeps its full size.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a client pixel; (-1, -1) when no cell is there.
    TGridCoord MouseCoord(int X, int Y) const;
    // The smallest rectangle covering the shown cells of the range with
    // their grid lines, clipped to the client; empty when none is shown.
    TRect BoxRect(const TGridRect& range) const;
};
