#pragma once
// The geometry of one axis of a grid (the columns or the rows): cell sizes,
// fixed cells, the first scrolled cell, the line between cells and the
// extent of the client area. Every pixel position of a cell along the axis
// is computed here and nowhere else; TGridGeometry pairs two axes into cell
// rectangles and hit tests.
//
// Pixel layout: fixed cells 0..FixedCount-1 from pixel 0, then the cells
// from First onwards; every cell is followed by LineWidth pixels of grid
// line. Cells between the fixed ones and First are scrolled out. A pixel of
// a grid line belongs to the cell before it.
#include <utility>
#include <vector>

class TGridAxis {
public:
    int Count() const { return static_cast<int>(extents_.size()); }
    // Keeps the sizes of the cells that remain; new cells get the default.
    void SetCount(int count);
    int FixedCount() const { return fixed_; }
    void SetFixedCount(int fixed) { fixed_ = fixed; }
    int DefaultExtent() const { return defaultExtent_; }
    // Resets every cell to the new default size.
    void SetDefaultExtent(int extent);
    // Size of cell i; 0 for an index outside the axis.
    int Extent(int i) const;
    void SetExtent(int i, int extent);
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int width) { lineWidth_ = width; }
    int First() const { return first_; }
    void SetFirst(int first) { first_ = first; }
    int ClientExtent() const { return client_; }
    void SetClientExtent(int extent) { client_ = extent; }

    // Pixels taken by the fixed cells and their lines.
    int FixedBoundary() const;
    // Pixels of the cells scrolled out (between the fixed ones and First):
    // a shown cell's start plus this is its place on the unscrolled axis.
    long long ScrolledOut() const;
    // Start pixel of cell i, or -1 when the cell is not shown (outside the
    // axis, scrolled out, or beginning at or beyond the client extent).
    int Start(int i) const;
    // The cell under pixel p, or -1 (outside the client, beyond the last cell).
    int CellAt(int p) const;
    // The shown cells in drawing order with their start pixels.
    std::vector<std::pair<int, int>> ShownCells() const;
    // The last scrollable cell that ends inside the client (First - 1 when
    // none does).
    int LastFullVisible() const;
    // Number of scrollable cells wholly inside the client, from First.
    int VisibleCount() const;
    // The largest useful First: from it the remaining cells just fit.
    int MaxFirst() const;
    // First brought into [FixedCount, MaxFirst].
    int ClampFirst(int first) const;
    // The First (clamped) that shows scrollable cell i wholly, moving as
    // little as possible; the current First when i is fixed or shown whole.
    int FirstShowing(int i) const;

private:
    std::vector<int> extents_;
    int fixed_ = 0;
    int defaultExtent_ = 24;
    int lineWidth_ = 1;
    int first_ = 0;
    int client_ = 0;
};
