/*
 * Implements a scrolling grid control whose setters change the two axes held in geo_ and then call
 * LayoutChanged, which clamps the current cell and anchor, sizes the client area, decides
 * scroll-bar visibility and repaints. Every kind of scrolling (bars, wheel, keys, drags, selection
 * changes) ends in MoveTopLeft, which moves the first shown cells, syncs the Qt bars under
 * syncingBars_ and calls TopLeftChanged. The selection is the rectangle between current_ and
 * anchor_; each change captures the old Selection first and hands it to SelectionMoved, which
 * repaints old and new areas. Paint fills the background, draws grid lines, then paints cells in
 * four clipped groups, fixed groups first.
 */
#include "platform/controls/TCustomGrid.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/VirtualKeys.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// Line colours for cells in a fixed row or column and for scrolled cells, chosen per cell in
// PaintLines.
constexpr TColor FixedLineColor = clGray;
constexpr TColor LineColor = clSilver;
// Rows scrolled for one standard 120-unit wheel notch; MouseWheel scales smaller deltas from this.
constexpr int WheelRowsPerNotch = 3;

} // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner, QWidget* AParent)
    : TCustomControl(AOwner, AParent)
{
    // Both bars are Qt children of the grid, so Qt deletes them with it; they stay hidden until
    // UpdateScrollBars decides they are needed.
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {hbar_, vbar_}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        // Without tracking, valueChanged fires only when the thumb is released; SetOptions
        // switches tracking on for goThumbTracking.
        bar->setTracking(false);
        const TScrollBarKind kind = bar == hbar_ ? sbHorizontal : sbVertical;
        // Each bar reports its own kind; the syncingBars_ test drops the valueChanged signals
        // caused by the grid's own setRange/setValue calls, so only user moves reach
        // ScrollBarMoved.
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this, kind](int value) {
            if (!syncingBars_)
                Guarded([&] { ScrollBarMoved(kind, value); });
        });
    }
    // Starting shape: a 5 by 5 grid with one fixed row and column, so the first scrolled column
    // and row are both index 1.
    geo_.Horz.SetDefaultExtent(64);
    geo_.Vert.SetDefaultExtent(24);
    geo_.Horz.SetCount(5);
    geo_.Vert.SetCount(5);
    geo_.Horz.SetFixedCount(1);
    geo_.Vert.SetFixedCount(1);
    geo_.Horz.SetFirst(1);
    geo_.Vert.SetFirst(1);
    // Current cell and anchor start together at the first scrolled cell, giving a one-cell
    // selection.
    current_ = anchor_ = {1, 1};
    SetColor(clWindow);
    SetTabStop(true);
    // Line widths are pushed into the axes before the first layout, because they take room in the
    // geometry.
    ApplyLineWidths();
    resize(320, 120);
    // Computes client extents, bar visibility and clamped first cells for the initial size.
    LayoutChanged();
}

// The scroll bars need no explicit delete: they were created with this widget as parent.
TCustomGrid::~TCustomGrid() = default;

// Counts and sizes.

void TCustomGrid::SetColCount(int value)
{
    // A count below 1 becomes 1, e.g. SetColCount(0) gives one column.
    value = std::max(1, value);
    if (value == ColCount())
        return;
    geo_.Horz.SetCount(value);
    // Keeps at least one scrolled column: shrinking to 3 columns with 4 fixed ones leaves 2 fixed.
    if (FixedCols() >= value)
        geo_.Horz.SetFixedCount(value - 1);
    // LayoutChanged also pulls the current cell and anchor back inside the new count.
    LayoutChanged();
}

void TCustomGrid::SetRowCount(int value)
{
    value = std::max(1, value);
    if (value == RowCount())
        return;
    geo_.Vert.SetCount(value);
    if (FixedRows() >= value)
        geo_.Vert.SetFixedCount(value - 1);
    LayoutChanged();
}

void TCustomGrid::SetFixedCols(int value)
{
    // At most ColCount-1 fixed columns, so one scrolled column always remains.
    value = std::clamp(value, 0, ColCount() - 1);
    if (value == FixedCols())
        return;
    geo_.Horz.SetFixedCount(value);
    LayoutChanged();
    // Runs after LayoutChanged so the new fixed count already bounds the scroll range and cell
    // clamping.
    RestartAtFirstScrolledCell();
}

void TCustomGrid::SetFixedRows(int value)
{
    value = std::clamp(value, 0, RowCount() - 1);
    if (value == FixedRows())
        return;
    geo_.Vert.SetFixedCount(value);
    LayoutChanged();
    RestartAtFirstScrolledCell();
}

void TCustomGrid::RestartAtFirstScrolledCell()
{
    // A new fixed count changes which cells scroll: like the classic grid,
    // start over at the first scrolled cell, with the selection there.
    const TGridRect oldSelection = Selection();
    // Both corners go to the first scrolled cell, collapsing any range selection; SelectCell is
    // not asked.
    current_ = {FixedCols(), FixedRows()};
    anchor_ = current_;
    MoveTopLeft(FixedCols(), FixedRows());
    SelectionMoved(oldSelection);
}

void TCustomGrid::SetColWidths(int index, int value)
{
    value = std::max(0, value);
    // An index outside the grid is ignored, and an unchanged width skips the relayout.
    if (index < 0 || index >= ColCount() || value == ColWidths(index))
        return;
    geo_.Horz.SetExtent(index, value);
    LayoutChanged();
}

void TCustomGrid::SetRowHeights(int index, int value)
{
    value = std::max(0, value);
    if (index < 0 || index >= RowCount() || value == RowHeights(index))
        return;
    geo_.Vert.SetExtent(index, value);
    LayoutChanged();
}

void TCustomGrid::SetDefaultColWidth(int value)
{
    value = std::max(0, value);
    if (value == DefaultColWidth())
        return;
    geo_.Horz.SetDefaultExtent(value);
    LayoutChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    value = std::max(0, value);
    if (value == DefaultRowHeight())
        return;
    geo_.Vert.SetDefaultExtent(value);
    LayoutChanged();
}

void TCustomGrid::ResetColWidths()
{
    // Passes the unchanged default back so every column takes it again; SetDefaultColWidth skips
    // that call when the value is equal.
    geo_.Horz.SetDefaultExtent(DefaultColWidth());
    LayoutChanged();
}

void TCustomGrid::ResetRowHeights()
{
    geo_.Vert.SetDefaultExtent(DefaultRowHeight());
    LayoutChanged();
}

void TCustomGrid::SetGridLineWidth(int value)
{
    value = std::max(0, value);
    if (value == gridLineWidth_)
        return;
    gridLineWidth_ = value;
    ApplyLineWidths();
    LayoutChanged();
}

void TCustomGrid::ApplyLineWidths()
{
    // A direction takes line room when either its fixed or its normal line option is on; with only
    // goFixedVertLine, scrolled columns still get the width, but PaintLines draws nothing there.
    const bool vert = options_.Contains(goFixedVertLine) || options_.Contains(goVertLine);
    const bool horz = options_.Contains(goFixedHorzLine) || options_.Contains(goHorzLine);
    // Vertical lines separate columns, so their width belongs to the horizontal axis, and
    // horizontal lines to the vertical axis.
    geo_.Horz.SetLineWidth(vert ? gridLineWidth_ : 0);
    geo_.Vert.SetLineWidth(horz ? gridLineWidth_ : 0);
}

void TCustomGrid::SetOptions(TGridOptions value)
{
    if (value == options_)
        return;
    // Captured before the change because goRowSelect alters Selection's width, and the old area
    // must be repainted.
    const TGridRect old = Selection();
    options_ = value;
    hbar_->setTracking(value.Contains(goThumbTracking));
    vbar_->setTracking(value.Contains(goThumbTracking));
    ApplyLineWidths();
    LayoutChanged();
    SelectionMoved(old);
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    if (value == scrollBars_)
        return;
    scrollBars_ = value;
    LayoutChanged();
}

void TCustomGrid::SetScrollBarLook(const TScrollBarLook& value)
{
    if (value == scrollBarLook_)
        return;
    scrollBarLook_ = value;
    // One style sheet serves both bars; LayoutChanged follows because a new Thickness changes
    // ScrollBarExtent and the client size.
    const QString sheet = ScrollBarStyleSheet(value);
    hbar_->setStyleSheet(sheet);
    vbar_->setStyleSheet(sheet);
    LayoutChanged();
}

bool TCustomGrid::ScrollBarKeptHidden(TScrollBarKind kind) const
{
    return kind == sbHorizontal ? hbarKeptHidden_ : vbarKeptHidden_;
}

void TCustomGrid::SetScrollBarKeptHidden(TScrollBarKind kind, bool value)
{
    // A reference to the matching flag, so one body serves both bars.
    bool& field = kind == sbHorizontal ? hbarKeptHidden_ : vbarKeptHidden_;
    if (field == value)
        return;
    field = value;
    LayoutChanged();
}

void TCustomGrid::SetDefaultDrawing(bool value)
{
    if (value == defaultDrawing_)
        return;
    defaultDrawing_ = value;
    // A drawing-only change: no relayout, just a repaint.
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor value)
{
    if (value == fixedColor_)
        return;
    fixedColor_ = value;
    Invalidate();
}

// Layout and scrolling.

int TCustomGrid::ScrollBarExtent() const
{
    // A positive Thickness overrides the style's metric; zero or negative falls back to the
    // platform value.
    if (scrollBarLook_.Thickness > 0)
        return scrollBarLook_.Thickness;
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

bool TCustomGrid::HorzScrollBarVisible() const { return !hbar_->isHidden(); }
bool TCustomGrid::VertScrollBarVisible() const { return !vbar_->isHidden(); }

void TCustomGrid::LayoutChanged()
{
    // Order matters: cells are clamped to the new counts before the bars and first cells are
    // recomputed, then everything repaints.
    ClampCells();
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::ClampCells()
{
    auto clampCoord = [this](TGridCoord c) {
        // Clamps into scrolled cells only, so neither corner ever rests on a fixed row or column.
        return TGridCoord{std::clamp(c.X, FixedCols(), ColCount() - 1), std::clamp(c.Y, FixedRows(), RowCount() - 1)};
    };
    current_ = clampCoord(current_);
    anchor_ = clampCoord(anchor_);
}

void TCustomGrid::UpdateScrollBars()
{
    // A bar is needed when the scrolled cells do not fit; showing one
    // narrows the other direction, so decide twice.
    const int extent = ScrollBarExtent();
    const int b = BorderWidth();
    const int innerWidth = std::max(0, width() - 2 * b);
    const int innerHeight = std::max(0, height() - 2 * b);
    // A bar is wanted when the scroll style asks for it and it is not kept hidden; it is shown
    // only if also needed.
    const bool wantH = (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) && !hbarKeptHidden_;
    const bool wantV = (scrollBars_ == ssVertical || scrollBars_ == ssBoth) && !vbarKeptHidden_;
    bool showH = false;
    bool showV = false;
    // Example with inner size 300x100 and extent 16: pass 0 uses 300x100, columns needing 320 set
    // showH; pass 1 uses 300x84, and rows fitting 100 but not 84 set showV.
    for (int pass = 0; pass < 2; ++pass) {
        geo_.Horz.SetClientExtent(std::max(0, innerWidth - (showV ? extent : 0)));
        geo_.Vert.SetClientExtent(std::max(0, innerHeight - (showH ? extent : 0)));
        // MaxFirst above FixedCols means some position past the first scrolled column exists, i.e.
        // the columns overflow.
        showH = wantH && geo_.Horz.MaxFirst() > FixedCols();
        showV = wantV && geo_.Vert.MaxFirst() > FixedRows();
    }
    // The final extents reflect the final decisions, e.g. 284x84 in the example above.
    geo_.Horz.SetClientExtent(std::max(0, innerWidth - (showV ? extent : 0)));
    geo_.Vert.SetClientExtent(std::max(0, innerHeight - (showH ? extent : 0)));

    const int oldLeft = LeftCol();
    const int oldTop = TopRow();
    // A changed client size can lower MaxFirst, so the first shown cells are reclamped.
    geo_.Horz.SetFirst(geo_.Horz.ClampFirst(oldLeft));
    geo_.Vert.SetFirst(geo_.Vert.ClampFirst(oldTop));

    // setRange and setValue can emit valueChanged; the flag keeps those from calling back into
    // ScrollBarMoved.
    syncingBars_ = true;
    // The horizontal bar sits just below the client area and the vertical bar just to its right,
    // both inside the border.
    hbar_->setGeometry(b, b + ClientHeight(), ClientWidth(), extent);
    hbar_->setRange(FixedCols(), geo_.Horz.MaxFirst());
    // One page is the number of wholly visible columns, at least 1 so paging always moves.
    hbar_->setPageStep(std::max(1, VisibleColCount()));
    hbar_->setValue(LeftCol());
    hbar_->setVisible(showH);
    vbar_->setGeometry(b + ClientWidth(), b, extent, ClientHeight());
    vbar_->setRange(FixedRows(), geo_.Vert.MaxFirst());
    vbar_->setPageStep(std::max(1, VisibleRowCount()));
    vbar_->setValue(TopRow());
    vbar_->setVisible(showV);
    syncingBars_ = false;

    // The event fires only when reclamping actually moved the view.
    if (oldLeft != LeftCol() || oldTop != TopRow())
        TopLeftChanged();
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    // Clamped to the axis range, so callers may pass any index, as KeyDown and the wheel do.
    const int left = geo_.Horz.ClampFirst(ALeft);
    const int top = geo_.Vert.ClampFirst(ATop);
    // No change means no repaint and no TopLeftChanged.
    if (left == LeftCol() && top == TopRow())
        return;
    geo_.Horz.SetFirst(left);
    geo_.Vert.SetFirst(top);
    // Bars follow the new position without echoing it back through ScrollBarMoved.
    syncingBars_ = true;
    hbar_->setValue(left);
    vbar_->setValue(top);
    syncingBars_ = false;
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::ClampInView(TGridCoord cell)
{
    // Each axis gives the first position that shows the cell; when the cell is already visible,
    // MoveTopLeft does nothing.
    MoveTopLeft(geo_.Horz.FirstShowing(cell.X), geo_.Vert.FirstShowing(cell.Y));
}

void TCustomGrid::ScrollBarMoved(TScrollBarKind Kind, int Position)
{
    // The position is already a column or row index because the bar ranges are set in cell units.
    if (Kind == sbHorizontal)
        SetLeftCol(Position);
    else
        SetTopRow(Position);
}

void TCustomGrid::TopLeftChanged()
{
    fire(OnTopLeftChanged, this);
}

void TCustomGrid::Resize()
{
    // Layout is redone before the base class handles the resize, so any resize handler sees the
    // new client size.
    LayoutChanged();
    TCustomControl::Resize();
}

// Selection.

TGridRect TCustomGrid::Selection() const
{
    TGridRect r = GridRectOf(current_, anchor_);
    // Row selection widens the rectangle to every scrolled column, FixedCols to ColCount-1.
    if (options_.Contains(goRowSelect)) {
        r.Left = FixedCols();
        r.Right = ColCount() - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect& value)
{
    const TGridRect old = Selection();
    TGridRect r = GridRectOf({value.Left, value.Top}, {value.Right, value.Bottom});
    // Each edge is clamped to the grid; fixed cells are allowed here.
    r.Left = std::clamp(r.Left, 0, ColCount() - 1);
    r.Right = std::clamp(r.Right, 0, ColCount() - 1);
    r.Top = std::clamp(r.Top, 0, RowCount() - 1);
    r.Bottom = std::clamp(r.Bottom, 0, RowCount() - 1);
    // Example with the rectangle spanning columns 2..5 and rows 3..6: current (5,3) is a corner
    // and is kept, giving anchor (2,6); current (4,4) is not, so current becomes (2,3) and anchor
    // (5,6).
    const bool corner = (current_.X == r.Left || current_.X == r.Right) && (current_.Y == r.Top || current_.Y == r.Bottom) &&
                        r.Contains(current_.X, current_.Y);
    if (!corner)
        current_ = r.TopLeft();
    // The anchor is always the corner opposite the current cell.
    anchor_ = {current_.X == r.Left ? r.Right : r.Left, current_.Y == r.Top ? r.Bottom : r.Top};
    SelectionMoved(old);
}

bool TCustomGrid::SelectCell(int ACol, int ARow)
{
    // Starts as allowed; an OnSelectCell handler may clear it to refuse the cell.
    bool canSelect = true;
    fire(OnSelectCell, this, ACol, ARow, canSelect);
    return canSelect;
}

bool TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    // Out-of-range cells are refused before SelectCell is asked.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return false;
    if (!SelectCell(ACol, ARow))
        return false;
    const TGridRect old = Selection();
    current_ = {ACol, ARow};
    // Without goRangeSelect the anchor always follows, so the selection stays one cell.
    if (MoveAnchor || !options_.Contains(goRangeSelect))
        anchor_ = current_;
    // Scrolls before repainting so the repaint uses the new view.
    ClampInView(current_);
    SelectionMoved(old);
    return true;
}

void TCustomGrid::MoveAnchor(TGridCoord NewAnchor)
{
    if (!options_.Contains(goRangeSelect)) {
        // Without range selection, moving the far corner means moving the current cell, which goes
        // through SelectCell.
        FocusCell(NewAnchor.X, NewAnchor.Y, true);
        return;
    }
    const TGridRect old = Selection();
    // The anchor moves without asking SelectCell; scrolling it into view is what lets a drag
    // scroll the grid.
    anchor_ = NewAnchor;
    ClampInView(NewAnchor);
    SelectionMoved(old);
}

void TCustomGrid::SelectionMoved(const TGridRect& oldSelection)
{
    const TGridRect now = Selection();
    // The old area is always repainted; the new one only when it differs.
    InvalidateGridRect(oldSelection);
    if (!(now == oldSelection))
        InvalidateGridRect(now);
}

// Invalidation.

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    InvalidateGridRect({ACol, ARow, ACol, ARow});
}

void TCustomGrid::InvalidateRow(int ARow)
{
    // Covers the fixed columns too, from column 0.
    InvalidateGridRect({0, ARow, ColCount() - 1, ARow});
}

void TCustomGrid::InvalidateCol(int ACol)
{
    InvalidateGridRect({ACol, 0, ACol, RowCount() - 1});
}

void TCustomGrid::InvalidateGridRect(const TGridRect& range)
{
    // The geometry turns the cell range into the pixel box to repaint.
    InvalidateRect(geo_.BoxRect(range));
}

// Mouse.

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Focus is taken first, also for clicks that select nothing.
    if (focusPolicy() != Qt::NoFocus)
        SetFocus();
    // Double clicks never move the selection.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        const TGridCoord cell = MouseCoord(X, Y);
        // Clicks on fixed cells, or outside every cell where MouseCoord gives -1, select nothing
        // and start no drag.
        if (cell.X >= FixedCols() && cell.Y >= FixedRows()) {
            if (Shift.Contains(ssShift) && options_.Contains(goRangeSelect))
                MoveAnchor(cell);
            else
                FocusCell(cell.X, cell.Y, true);
            // Set even when SelectCell refused the cell, so a drag can still move the anchor.
            gridState_ = gsSelecting;
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

TGridCoord TCustomGrid::DragTarget(int X, int Y) const
{
    // Beyond an edge of the scrolled area the target is the next cell out,
    // so that dragging past the edge scrolls one cell per move.
    auto target = [](const TGridAxis& axis, int p) {
        // Above or left of the scrolled area: one before First, but never into the fixed cells;
        // First 5 with one fixed gives 4, First 1 gives 1.
        if (p < axis.FixedBoundary())
            return std::max(axis.First() - 1, axis.FixedCount());
        // Past the client edge: one beyond the last wholly visible cell, capped at the last cell.
        if (p >= axis.ClientExtent())
            return std::min(axis.LastFullVisible() + 1, axis.Count() - 1);
        const int cell = axis.CellAt(p);
        // A negative CellAt inside the area means the point is past the last cell, so the last
        // cell is used.
        return cell < 0 ? axis.Count() - 1 : cell;
    };
    return {target(geo_.Horz, X), target(geo_.Vert, Y)};
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (gridState_ == gsSelecting && Shift.Contains(ssLeft)) {
        const TGridCoord cell = DragTarget(X, Y);
        // The drag moves the anchor with goRangeSelect and the current cell without it, so it is
        // compared with that corner.
        const TGridCoord far = options_.Contains(goRangeSelect) ? anchor_ : current_;
        // Skipping an unchanged target avoids repeating SelectCell and repaints on every small
        // move.
        if (!(cell == far))
            MoveAnchor(cell);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Any left release ends the drag, even one that started nothing.
    if (Button == mbLeft)
        gridState_ = gsNormal;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomGrid::MouseWheel(TShiftState, int WheelDelta, int, int)
{
    if (WheelDelta == 0)
        return false;
    // Fine-grained wheels send small deltas; each still moves a row.
    int rows = WheelDelta * WheelRowsPerNotch / 120;
    if (rows == 0)
        rows = WheelDelta > 0 ? 1 : -1;
    // A positive delta lowers TopRow, scrolling towards the top; MoveTopLeft clamps the result.
    SetTopRow(TopRow() - rows);
    return true;
}

// Keyboard.

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // The base runs first; Key is passed by reference, so the switch below sees it as the base
    // left it.
    TCustomControl::KeyDown(Key, Shift);
    const bool rowSelect = options_.Contains(goRowSelect);
    const int page = std::max(1, VisibleRowCount());
    const int pageWidth = std::max(1, VisibleColCount());
    // The target cell and view are gathered here, clamped and applied once at the end.
    TGridCoord next = current_;
    int left = LeftCol();
    int top = TopRow();
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        // Ctrl+Up and Ctrl+Down scroll only; the current cell stays and may leave the view.
        case VK_UP: --top; break;
        case VK_DOWN: ++top; break;
        // Ctrl+Left and Ctrl+Right move cell and view by a page of columns, except under row
        // selection.
        case VK_LEFT: if (!rowSelect) { next.X -= pageWidth; left -= pageWidth; } break;
        case VK_RIGHT: if (!rowSelect) { next.X += pageWidth; left += pageWidth; } break;
        // Ctrl+PgUp and Ctrl+PgDn jump to the top or last wholly visible row without scrolling.
        case VK_PRIOR: next.Y = TopRow(); break;
        case VK_NEXT: next.Y = geo_.Vert.LastFullVisible(); break;
        case VK_HOME: next = {FixedCols(), FixedRows()}; break;
        case VK_END: next = {ColCount() - 1, RowCount() - 1}; break;
        default: break;
        }
    } else {
        switch (Key) {
        case VK_UP: --next.Y; break;
        case VK_DOWN: ++next.Y; break;
        // Under row selection, Left and Right scroll by one column instead of moving the cell.
        case VK_LEFT: if (rowSelect) --left; else --next.X; break;
        case VK_RIGHT: if (rowSelect) ++left; else ++next.X; break;
        // Paging moves the cell and the view by the same number of rows.
        case VK_NEXT: next.Y += page; top += page; break;
        case VK_PRIOR: next.Y -= page; top -= page; break;
        case VK_HOME: if (rowSelect) next.Y = FixedRows(); else next.X = FixedCols(); break;
        case VK_END: if (rowSelect) next.Y = RowCount() - 1; else next.X = ColCount() - 1; break;
        case VK_TAB:
            if (!options_.Contains(goTabs))
                break;
            // Tab wraps: with 5 columns and 1 fixed, Tab at (4,2) goes to (1,3), and Shift+Tab at
            // (1,3) goes back to (4,2); at the last row the clamp below keeps the row.
            next.X += Shift.Contains(ssShift) ? -1 : 1;
            if (next.X >= ColCount()) {
                next = {FixedCols(), next.Y + 1};
            } else if (next.X < FixedCols()) {
                next = {ColCount() - 1, next.Y - 1};
            }
            break;
        default: break;
        }
    }
    // Clamps into scrolled cells, so keys never land on a fixed cell.
    next.X = std::clamp(next.X, FixedCols(), ColCount() - 1);
    next.Y = std::clamp(next.Y, FixedRows(), RowCount() - 1);
    // The view moves first; FocusCell then scrolls the new current cell into view if still needed.
    MoveTopLeft(left, top);
    if (!(next == current_)) {
        // Shift extends the selection except with Tab; FocusCell keeps the anchor only under
        // goRangeSelect.
        const bool extend = Shift.Contains(ssShift) && Key != VK_TAB;
        FocusCell(next.X, next.Y, !extend);
    }
}

// Painting.

TGridDrawState TCustomGrid::StateOf(int ACol, int ARow, const TGridRect& selection) const
{
    TGridDrawState state;
    // Fixed cells get only gdFixed, never selected or focused.
    if (ACol < FixedCols() || ARow < FixedRows()) {
        state.Include(gdFixed);
        return state;
    }
    if (selection.Contains(ACol, ARow))
        state.Include(gdSelected);
    // The focus state is shown only while the control has keyboard focus.
    if (Focused() && ACol == current_.X && ARow == current_.Y)
        state.Include(gdFocused);
    return state;
}

void TCustomGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    fire(OnDrawCell, this, ACol, ARow, ARect, AState);
}

void TCustomGrid::PaintCell(int ACol, int ARow, const TRect& rect, TGridDrawState state)
{
    if (defaultDrawing_) {
        TColor fill = Color();
        // Fill order: fixed colour, then highlight for selected cells unless it is the focused
        // cell without goDrawFocusSelected or goRowSelect, else the control colour.
        if (state.Contains(gdFixed))
            fill = fixedColor_;
        else if (state.Contains(gdSelected) &&
                 (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect)))
            fill = clHighlight;
        Canvas().Brush().SetColor(fill);
        Canvas().FillRect(rect);
    }
    // DrawCell is called with or without default drawing, on top of any fill.
    DrawCell(ACol, ARow, rect, state);
}

void TCustomGrid::PaintLines(const TRect& area)
{
    // Each cell owns the line to its right and the line below it; a line
    // in a fixed row or column follows the fixed line options.
    const int hw = geo_.Horz.LineWidth();
    const int vw = geo_.Vert.LineWidth();
    // No line room in either direction means nothing to draw.
    if (hw == 0 && vw == 0)
        return;
    const auto cols = geo_.Horz.ShownCells();
    const auto rows = geo_.Vert.ShownCells();
    for (const auto& [row, y] : rows) {
        for (const auto& [col, x] : cols) {
            // Colour and option are chosen per cell, so the lines owned by fixed cells follow the
            // fixed line options.
            const bool fixed = col < FixedCols() || row < FixedRows();
            const int cw = geo_.Horz.Extent(col);
            const int rh = geo_.Vert.Extent(row);
            Canvas().Brush().SetColor(fixed ? FixedLineColor : LineColor);
            // Example cell at (0,0), 64x24, both widths 1: the right line covers x 64..65 and y
            // 0..25, reaching into the row's line so crossings are filled; the bottom line covers
            // x 0..65 and y 24..25.
            if (options_.Contains(fixed ? goFixedVertLine : goVertLine) && hw > 0)
                Canvas().FillRect(TRect(x + cw, y, x + cw + hw, y + rh + vw).Intersected(area));
            if (options_.Contains(fixed ? goFixedHorzLine : goHorzLine) && vw > 0)
                Canvas().FillRect(TRect(x, y + rh, x + cw + hw, y + rh + vw).Intersected(area));
        }
    }
}

void TCustomGrid::PaintCells(const std::vector<std::pair<int, int>>& cols,
                             const std::vector<std::pair<int, int>>& rows, const TRect& area)
{
    // Empty quadrants, e.g. no fixed columns, are skipped.
    if (area.IsEmpty())
        return;
    // Only the part of this group's area being repainted matters.
    const TRect dirty = area.Intersected(PaintRect());
    if (dirty.IsEmpty())
        return;
    const TGridRect selection = Selection();
    // Clipping to the group's area keeps what a cell draws from spilling into another group.
    Canvas().SetClipRect(area);
    for (const auto& [row, y] : rows) {
        for (const auto& [col, x] : cols) {
            const TRect rect = Bounds(x, y, geo_.Horz.Extent(col), geo_.Vert.Extent(row));
            // Cells outside the repainted region are not redrawn.
            if (rect.Intersects(dirty))
                PaintCell(col, row, rect, StateOf(col, row, selection));
        }
    }
    Canvas().ClearClip();
}

void TCustomGrid::Paint()
{
    const TRect client = ClientRect();
    Canvas().Brush().SetColor(Color());
    // Background first, so room left of the last cell shows the control colour.
    Canvas().FillRect(client.Intersected(PaintRect()));
    // With both bars shown, the square where they meet is filled so it does not stay blank.
    if (HorzScrollBarVisible() && VertScrollBarVisible()) {
        Canvas().Brush().SetColor(clBtnFace);
        Canvas().FillRect(TRect(ClientWidth(), ClientHeight(), ClientWidth() + ScrollBarExtent(),
                                ClientHeight() + ScrollBarExtent()));
    }
    // Lines are drawn before cells; cell rectangles exclude the line room, so cells do not paint
    // over them.
    PaintLines(client);

    // Fixed cells first, each group clipped to its own area.
    std::vector<std::pair<int, int>> fixedCols, cols, fixedRows, rows;
    // Shown cells are split by index into fixed and scrolled groups for the quadrant painting
    // below.
    for (const auto& c : geo_.Horz.ShownCells())
        (c.first < FixedCols() ? fixedCols : cols).push_back(c);
    for (const auto& r : geo_.Vert.ShownCells())
        (r.first < FixedRows() ? fixedRows : rows).push_back(r);
    // The fixed boundary is capped at the client edge, so a quadrant never reaches past it.
    const int fx = std::min(geo_.Horz.FixedBoundary(), client.Right);
    const int fy = std::min(geo_.Vert.FixedBoundary(), client.Bottom);
    // Fixed corner, fixed rows, fixed columns, then the scrolled cells, each clipped to its own
    // quadrant.
    PaintCells(fixedCols, fixedRows, TRect(0, 0, fx, fy));
    PaintCells(cols, fixedRows, TRect(fx, 0, client.Right, fy));
    PaintCells(fixedCols, rows, TRect(0, fy, fx, client.Bottom));
    PaintCells(cols, rows, TRect(fx, fy, client.Right, client.Bottom));
}
