#pragma once
// A grid of cells that its descendants draw: fixed rows and columns that
// never scroll, scrolling by whole rows and columns, a selection rectangle
// with range selection by mouse and keyboard, and navigation keys.
//
// Call flow. Geometry: every size, count or scroll change updates the
// axes in geo_ (TGridGeometry, the one place that turns cells into pixels)
// and calls LayoutChanged, which sizes the client area, shows or hides the
// scroll bars and clamps TopRow/LeftCol. Painting: Paint draws the grid
// lines, then asks DrawCell for each shown cell that meets the repainted
// area, fixed cells first; the scrolled cells are clipped to their own
// area, so nothing drawn for them covers a fixed row or column. Input: a
// left press moves the current cell (Col, Row) through SelectCell, which may
// refuse; dragging with goRangeSelect moves the anchor, and Selection is
// the rectangle between current cell and anchor. Keys move the current
// cell the same way (Shift extends the selection) and scroll it into view.
// Scrolling, by any means, ends in MoveTopLeft, which calls TopLeftChanged.
#include "platform/controls/TCustomControl.h"
#include "platform/controls/TGridGeometry.h"
#include "platform/controls/TScrollBarLook.h"

class QScrollBar;

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSelect,
    goTabs,
    goThumbTracking, // scroll while the thumb is dragged, not at its release
};
using TGridOptions = TEnumSet<TGridOption>;

enum TGridDrawStateFlag { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TEnumSet<TGridDrawStateFlag>;

// What the mouse is doing to the grid.
enum TGridState { gsNormal, gsSelecting };

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TCustomGrid() override;

    // Counts are at least 1; the fixed counts stay below them (a smaller
    // count lowers the fixed count, a fixed count too large is cut).
    int ColCount() const { return geo_.Horz.Count(); }
    void SetColCount(int value);
    int RowCount() const { return geo_.Vert.Count(); }
    void SetRowCount(int value);
    int FixedCols() const { return geo_.Horz.FixedCount(); }
    void SetFixedCols(int value);
    int FixedRows() const { return geo_.Vert.FixedCount(); }
    void SetFixedRows(int value);

    // Sizes of single cells; 0 for an index outside the grid. Setting a
    // default size resets every column (row) to it. Negative sizes are 0.
    int ColWidths(int index) const { return geo_.Horz.Extent(index); }
    void SetColWidths(int index, int value);
    int RowHeights(int index) const { return geo_.Vert.Extent(index); }
    void SetRowHeights(int index, int value);
    int DefaultColWidth() const { return geo_.Horz.DefaultExtent(); }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return geo_.Vert.DefaultExtent(); }
    void SetDefaultRowHeight(int value);
    // Gives every column (row) the default extent again, also when the
    // default itself has not changed.
    void ResetColWidths();
    void ResetRowHeights();
    // Width of the lines between cells; the lines are drawn (and take room)
    // only along the directions the line options switch on.
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int value);

    // The first scrolled row and column shown; kept within
    // [FixedRows, last useful top row], so the end of the grid never leaves
    // empty room that more rows could fill.
    int TopRow() const { return geo_.Vert.First(); }
    void SetTopRow(int value) { MoveTopLeft(LeftCol(), value); }
    int LeftCol() const { return geo_.Horz.First(); }
    void SetLeftCol(int value) { MoveTopLeft(value, TopRow()); }
    // Scrolled rows (columns) wholly visible from TopRow (LeftCol).
    int VisibleRowCount() const { return geo_.Vert.VisibleCount(); }
    int VisibleColCount() const { return geo_.Horz.VisibleCount(); }

    // The current cell. Setting it asks SelectCell, moves the selection to
    // that cell and scrolls it into view; out-of-range values are ignored.
    int Col() const { return current_.X; }
    void SetCol(int value) { FocusCell(value, Row(), true); }
    int Row() const { return current_.Y; }
    void SetRow(int value) { FocusCell(Col(), value, true); }

    // The selected cells (always containing the current cell). Setting it
    // keeps the current cell when it is a corner of the new rectangle,
    // otherwise the current cell becomes the top-left corner.
    TGridRect Selection() const;
    void SetSelection(const TGridRect& value);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    const TScrollBarLook& ScrollBarLook() const { return scrollBarLook_; }
    void SetScrollBarLook(const TScrollBarLook& value);
    // A bar kept hidden whatever the cells need, for an axis whose cells
    // are sized to fit.
    bool ScrollBarKeptHidden(TScrollBarKind kind) const;
    void SetScrollBarKeptHidden(TScrollBarKind kind, bool value);
    // With DefaultDrawing the grid fills each cell's background (fixed,
    // selected or normal colour) before DrawCell.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor value);

    TGridState GridState() const { return gridState_; }

    // Cell rectangle without grid lines; empty when the cell is not shown.
    TRect CellRect(int ACol, int ARow) const { return geo_.CellRect(ACol, ARow); }
    // The cell under a client point; (-1, -1) outside every cell.
    TGridCoord MouseCoord(int X, int Y) const { return geo_.MouseCoord(X, Y); }
    // The cell a drag at a client point aims at: beyond an edge of the
    // scrolled area, the next cell out (so that dragging past the edge
    // scrolls one cell per move), else the cell under the point.
    TGridCoord DragTarget(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const
    {
        const TGridCoord c = MouseCoord(X, Y);
        ACol = c.X;
        ARow = c.Y;
    }
    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);
    void InvalidateCol(int ACol);
    void InvalidateGridRect(const TGridRect& range);

    int ClientWidth() const override { return geo_.Horz.ClientExtent(); }
    int ClientHeight() const override { return geo_.Vert.ClientExtent(); }
    // Thickness of the platform's scroll bars.
    int ScrollBarExtent() const;
    bool HorzScrollBarVisible() const;
    bool VertScrollBarVisible() const;

    const TGridGeometry& Geometry() const { return geo_; }

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;

protected:
    // Paints one cell. The default fires OnDrawCell.
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Whether the cell may become the current cell. The default asks
    // OnSelectCell.
    virtual bool SelectCell(int ACol, int ARow);
    // After TopRow or LeftCol changed. The default fires OnTopLeftChanged.
    virtual void TopLeftChanged();
    // The user moved a scroll bar to Position (a row or column index).
    virtual void ScrollBarMoved(TScrollBarKind Kind, int Position);

    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool MouseWheel(TShiftState Shift, int WheelDelta, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    bool WantsTabKey() const override { return options_.Contains(goTabs); }

    // Scrolls so that the top-left scrolled cell is (ALeft, ATop), clamped.
    void MoveTopLeft(int ALeft, int ATop);
    // Makes (ACol, ARow) the current cell if SelectCell agrees; the anchor
    // follows when MoveAnchor is set. Returns whether the cell was taken.
    bool FocusCell(int ACol, int ARow, bool MoveAnchor);
    // Moves the far corner of a range selection (without goRangeSelect the
    // current cell instead).
    void MoveAnchor(TGridCoord NewAnchor);
    // Scrolls the cell into view.
    void ClampInView(TGridCoord cell);
    // Re-sizes the client and scroll bars after a geometry change.
    void LayoutChanged();

private:
    void ApplyLineWidths();
    void RestartAtFirstScrolledCell();
    void UpdateScrollBars();
    void SelectionMoved(const TGridRect& oldSelection);
    void ClampCells();
    TGridDrawState StateOf(int ACol, int ARow, const TGridRect& selection) const;
    void PaintLines(const TRect& area);
    void PaintCells(const std::vector<std::pair<int, int>>& cols,
                    const std::vector<std::pair<int, int>>& rows, const TRect& area);
    void PaintCell(int ACol, int ARow, const TRect& rect, TGridDrawState state);

    TGridGeometry geo_;
    TGridCoord current_;
    TGridCoord anchor_;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle scrollBars_ = ssBoth;
    TGridState gridState_ = gsNormal;
    TColor fixedColor_ = clBtnFace;
    int gridLineWidth_ = 1;
    bool defaultDrawing_ = true;
    bool syncingBars_ = false;
    TScrollBarLook scrollBarLook_;
    bool hbarKeptHidden_ = false;
    bool vbarKeptHidden_ = false;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
};
