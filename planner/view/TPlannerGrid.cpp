/*
 * Runs the planner's inner grid: it sizes columns and rows from the planner's settings, keeps the
 * header sections in step with them, paints cells through a painter built once per paint, and
 * passes keys, mouse, hint and drag events on. Keys go to a TPlannerKeys made for each event, and
 * mouse, hint and drop events go to one TPlannerMouse owned for the grid's lifetime. Grid methods
 * that handle the mouse hand the base-class call to it as a callback, so the mouse decides whether
 * and when the base runs. Several handlers hold a QPointer to the grid because application events
 * fired on the way may destroy it.
 */
#include "planner/view/TPlannerGrid.h"

#include "planner/model/TNavigatorButtons.h"
#include "planner/view/TPlanner.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TPlannerSideBar.h"
#include "planner/view/PlannerMetrics.h"
#include "planner/view/TPlannerKeys.h"
#include "planner/view/TPlannerMouse.h"
#include "planner/view/TZelHeader.h"

#include "markup/THintWindow.h"

#include <QEvent>
#include <QPointer>

using namespace PlannerMetrics;

// Starts with two columns, one fixed, and 49 rows with default drawing off, so every cell is drawn
// through DrawCell; LayoutGrid sets the real counts and extents later. The mouse handler is made
// last because it keeps a reference to this grid.
TPlannerGrid::TPlannerGrid(TPlanner* planner, QWidget* AParent) : TCustomGrid(planner, AParent), planner_(planner)
{
    SetColCount(2);
    SetFixedCols(1);
    SetFixedRows(0);
    SetRowCount(49);
    SetColWidths(0, 40);
    SetGridLineWidth(0);
    SetOptions(TGridOptions{goRangeSelect});
    SetBounds(0, 0, 200, 250);
    SetDefaultDrawing(false);
    mouse_ = std::make_unique<TPlannerMouse>(*planner, *this);
}

TPlannerGrid::~TPlannerGrid()
{
    // The mouse handler goes first, while the grid and planner it refers to are still whole;
    // mouse_ is then empty, which is why event() checks IsDestroying before touching it.
    mouse_.reset();
    if (planner_ && planner_->Items())
        planner_->Items()->Clear();
}

TGridCoord TPlannerGrid::SlotCell(int slot, int position) const
{
    // X of the result is the grid column and Y the row, both taken from the planner's geometry.
    const TCellIndex cell = planner_->Geometry().CellOf({slot, position});
    return {cell.Col, cell.Row};
}

TGridCoord TPlannerGrid::CellSlot(int ACol, int ARow) const
{
    // X of the result is the slot and Y the position.
    const TSlotPlace place = planner_->Geometry().PlaceOf({ACol, ARow});
    return {place.Slot, place.Position};
}

void TPlannerGrid::InvalidateSlots(int position, int first, int last)
{
    // A reversed range is accepted: (pos, 9, 4) repaints slots 4..9.
    if (first > last)
        std::swap(first, last);
    const TGridCoord a = SlotCell(first, position);
    const TGridCoord b = SlotCell(last, position);
    InvalidateGridRect(GridRectOf(a, b));
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    // With occupied marks shown, the sidebar line (column 0 in vertical mode, row 0 otherwise) is
    // repainted for the same indexes first..last, taken directly as grid rows or columns.
    if (sidebar->Visible() && sidebar->ShowOccupied()) {
        if (planner_->IsVertical())
            InvalidateGridRect({0, first, 0, last});
        else
            InvalidateGridRect({first, 0, last, 0});
    }
}

void TPlannerGrid::LayoutGrid()
{
    if (!planner_ || planner_->IsLoading() || !planner_->Sidebar())
        return;
    // An editor placed over the old columns would be left in the wrong
    // place: the edit ends first.
    planner_->EndEdits();
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    const TPlannerGeometry geometry = planner_->Geometry();
    const int margin = planner_->Flat() ? FlatGridMargin : FramedGridMargin;
    const int scrollBar = ScrollBarExtent();
    // At least one position is assumed, so the division below never divides by zero.
    const int positions = std::max(planner_->Positions(), 1);
    const int fixedWidth = planner_->PositionWidth();
    // Positions fitted to the room never need the bar along them.
    SetScrollBarKeptHidden(sbHorizontal, geometry.Vertical() && fixedWidth == 0);
    SetScrollBarKeptHidden(sbVertical, !geometry.Vertical() && fixedWidth == 0);
    // laidOutVertical_ starts empty, so the first layout always resets the extents.
    if (laidOutVertical_ != geometry.Vertical()) {
        // The extents of the other orientation mean nothing in this one.
        ResetColWidths();
        ResetRowHeights();
        laidOutVertical_ = geometry.Vertical();
    }
    if (geometry.Vertical()) {
        const int first = geometry.FirstPosCol();
        // Columns are only ever added here, never removed.
        if (ColCount() < first + positions)
            SetColCount(first + positions);
        const int w = sidebar->Visible() ? sidebar->Width() : 0;
        const int sidebars = sidebar->Position() == spLeftRight ? 2 : 1;
        // Room left after the sidebars, scroll bar and margin is shared out evenly. With
        // hypothetical values Width 500, a sidebar of 50 on both sides, scroll bar 16, margin 4
        // and 4 positions, each column gets (500 - 100 - 16 - 4) / 4 = 95; a nonzero PositionWidth
        // replaces this.
        const int automatic = (Width() - sidebars * w - scrollBar - margin) / positions;
        SizeSideBar();
        // In vertical mode slots are rows, so the row height follows the display scale.
        SetDefaultRowHeight(planner_->Display()->DisplayScale());
        for (int c = first; c < first + positions && c < ColCount(); ++c)
            SetColWidths(c, fixedWidth != 0 ? fixedWidth : automatic);
    } else {
        // SizeSideBar runs before RowHeights(0) is read below.
        SizeSideBar();
        const int automatic = (Height() - RowHeights(0) - scrollBar - margin) / positions;
        SetDefaultColWidth(planner_->Display()->DisplayScale());
        // Position rows start at row 1 and stop at RowCount, so a grid with fewer rows leaves the
        // extra positions unsized.
        for (int r = 1; r <= positions && r < RowCount(); ++r)
            SetRowHeights(r, fixedWidth != 0 ? fixedWidth : automatic);
    }
    // Every item may have moved: the whole grid is painted again, which
    // costs the same for ten items or a hundred thousand.
    Invalidate();
    SyncHeaderSections();
}

void TPlannerGrid::SyncHeaderSections()
{
    TZelHeader* header = planner_->HeaderControl();
    if (!header)
        return;
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    const bool vertical = planner_->IsVertical();
    // One section per position, one for a visible sidebar, and one more: 4 positions with a
    // visible sidebar give 6 sections.
    header->SetSectionCount(planner_->Positions() + (sidebar->Visible() ? 1 : 0) + 1);
    const TStringList* captions = planner_->Header()->Captions();
    for (int i = 0; i < header->SectionCount(); ++i) {
        // Sections past the caption list keep their old text; captions past the section count are
        // ignored.
        if (i < captions->Count())
            header->Sections().SetStrings(i, captions->Strings(i));
        // Each section copies the grid extent of the same index, so the sections line up with the
        // columns (rows).
        header->SetSectionWidth(i, vertical ? ColWidths(i) : RowHeights(i));
    }
    if (planner_->NavigatorButtons()->Visible()) {
        // The buttons take the room of the first and last sections.
        const int first = sidebar->Visible() ? 0 : 1;
        const int last = header->SectionCount() - 1;
        header->SetSectionWidth(first, (vertical ? ColWidths(first) : RowHeights(first)) - NavigatorButtonWidth);
        header->SetSectionWidth(last, (vertical ? ColWidths(last) : RowHeights(last)) - NavigatorButtonWidth);
    }
    const bool headerFlat = header->Flat();
    // Section 0 loses a frame width when both planner and header are flat and gains one when
    // neither is; a mixed pair is left alone.
    if (planner_->Flat() && headerFlat)
        header->SetSectionWidth(0, header->SectionWidth(0) - FrameWidth);
    else if (!planner_->Flat() && !headerFlat)
        header->SetSectionWidth(0, header->SectionWidth(0) + FrameWidth);
}

void TPlannerGrid::SizeSideBar()
{
    if (!planner_ || !planner_->Sidebar())
        return;
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    const TPlannerGeometry geometry = planner_->Geometry();
    // A hidden sidebar keeps a thin line wherever it sits, so that the
    // positions keep their grid indexes.
    const int extent = sidebar->Visible() ? sidebar->Width() : HiddenSidebarExtent;
    if (geometry.Vertical()) {
        // SidebarLine and SecondSidebarLine come from the geometry; a negative second line means
        // there is only one sidebar.
        SetColWidths(geometry.SidebarLine(), extent);
        if (geometry.SecondSidebarLine() >= 0)
            SetColWidths(geometry.SecondSidebarLine(), sidebar->Width());
    } else {
        SetRowHeights(geometry.SidebarLine(), extent);
    }
}

void TPlannerGrid::Resize()
{
    TCustomGrid::Resize();
    // Layout runs after the base resize so Width and Height are already the new ones.
    LayoutGrid();
    if (planner_)
        planner_->FitScale();
}

void TPlannerGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
    // The grid scrolls to its first cell while the planner is still being
    // built, before its options exist.
    if (!planner_ || !planner_->Sidebar())
        return;
    // The header scrolls with the positions: its first shown section is the
    // first scrolled column (row).
    if (TZelHeader* header = planner_->HeaderControl()) {
        const TPlannerGeometry geometry = planner_->Geometry();
        // Negative offsets, as at the top left, clamp to 0.
        const int scrolled = geometry.Vertical() ? LeftCol() - geometry.FixedCols() : TopRow() - geometry.FixedRows();
        header->SetSectionOffset(std::max(0, scrolled));
        header->Invalidate();
    }
    // fire is reached on every scroll once the sidebar exists, whether or not there is a header
    // control.
    fire(planner_->OnTopLeftChanged, planner_);
}

void TPlannerGrid::Paint()
{
    if (planner_ && planner_->Items()) {
        // Items whose visibility or layer changed since the last move are
        // laid out before they are drawn.
        planner_->Items()->CatchUpLayout();
        planner_->Items()->ClearPainted();
    }
    // Clearing before and after makes every paint build its own painter and axis snapshot in
    // Painter(), and none outlives its paint.
    painter_.reset();
    paintAxis_.reset();
    TCustomGrid::Paint();
    painter_.reset();
    paintAxis_.reset();
}

TCellPainter& TPlannerGrid::Painter()
{
    if (!painter_) {
        paintAxis_.emplace(planner_->Axis());
        const TDateTime now = planner_->CurrentTime();
        // The time is read once and the copy of the axis returns that value, so every cell of one
        // paint marks the same moment.
        paintAxis_->CurrentTime = [now] { return now; };
        painter_.emplace(*planner_, *this, *paintAxis_);
    }
    return *painter_;
}

void TPlannerGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    // Only the selected flag of the draw state reaches the painter.
    Painter().Paint(ACol, ARow, ARect, AState.Contains(gdSelected));
}

bool TPlannerGrid::SelectCell(int ACol, int ARow)
{
    // The base is asked only for position cells, so sidebar cells never become current.
    return planner_->Geometry().IsPositionCell({ACol, ARow}) && TCustomGrid::SelectCell(ACol, ARow);
}

void TPlannerGrid::KeyDown(Word& Key, TShiftState Shift)
{
    const QPointer<TPlannerGrid> alive(this);
    // The keys run before the grid; a Key set to 0 means they handled it and the grid's cursor
    // must not move.
    TPlannerKeys keys(*planner_, *this);
    keys.KeyDown(Key, Shift);
    // Any handler fired inside the keys may destroy the grid; each step checks before touching
    // members again.
    if (!alive)
        return;
    if (Key != 0)
        TCustomGrid::KeyDown(Key, Shift);
    if (!alive)
        return;
    // A cursor move made by the base grid is reported as a selection change here.
    mouse_->CheckSelectionChange();
    if (!alive || !planner_->OnPlannerKeyDown)
        return;
    const TSelectionReport r = keys.Selection();
    // The handler receives Key after the keys and the grid saw it, so a swallowed key arrives as
    // 0.
    planner_->OnPlannerKeyDown(planner_, Key, Shift, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel,
                               r.ToSelPrecise);
}

void TPlannerGrid::KeyUp(Word& Key, TShiftState Shift)
{
    const QPointer<TPlannerGrid> alive(this);
    TCustomGrid::KeyUp(Key, Shift);
    if (!alive || !planner_->OnPlannerKeyUp)
        return;
    const TSelectionReport r = TPlannerKeys(*planner_, *this).Selection();
    // The selection reported is the one after the base grid handled the key.
    planner_->OnPlannerKeyUp(planner_, Key, Shift, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel, r.ToSelPrecise);
}

void TPlannerGrid::KeyPress(QChar& Key)
{
    // Characters are the application's: the grid itself does nothing
    // with them.
    if (!planner_->OnPlannerKeyPress)
        return;
    const TSelectionReport r = TPlannerKeys(*planner_, *this).Selection();
    planner_->OnPlannerKeyPress(planner_, Key, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel, r.ToSelPrecise);
}

void TPlannerGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Passed on to the mouse handler, which calls it at the point in its own sequence where the
    // base should act.
    const auto platform = [&] { TCustomGrid::MouseDown(Button, Shift, X, Y); };
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        // The first press of the double click has done its work already.
        const QPointer<TPlannerGrid> alive(this);
        // The base runs before the double-click action, and that action only runs if the grid
        // survived it.
        platform();
        if (alive)
            mouse_->DoubleClick(X, Y);
    } else if (Button == mbLeft) {
        // Left and right presses let the mouse handler decide when the base runs; any other button
        // goes straight to the base.
        mouse_->LeftDown(Shift, X, Y, platform);
    } else if (Button == mbRight) {
        mouse_->RightDown(Shift, X, Y, platform);
    } else {
        platform();
    }
}

void TPlannerGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    mouse_->Move(Shift, X, Y, [&] { TCustomGrid::MouseMove(Shift, X, Y); });
}

void TPlannerGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only left releases go through the mouse handler, which ends any drag.
    if (Button == mbLeft)
        mouse_->LeftUp(Shift, X, Y, [&] { TCustomGrid::MouseUp(Button, Shift, X, Y); });
    else
        TCustomGrid::MouseUp(Button, Shift, X, Y);
}

void TPlannerGrid::Timer(int ID)
{
    // The item drag's repeat timer is handled by the drag; every other timer goes to the base
    // grid.
    if (ID == TItemDrag::RepeatTimer)
        mouse_->Drag().Repeat();
    else
        TCustomGrid::Timer(ID);
}

bool TPlannerGrid::HintShow(THintInfo& HintInfo)
{
    // The hint text comes from the item under the cursor, not from the grid.
    return mouse_->Hint(HintInfo);
}

void TPlannerGrid::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    const QPointer<TPlannerGrid> alive(this);
    // The base runs first; the planner's drop events follow only if the grid survived.
    TCustomGrid::DragOver(Source, X, Y, State, Accept);
    if (alive)
        mouse_->DragOver(Source, X, Y, State, Accept);
}

void TPlannerGrid::DragDrop(TObject* Source, int X, int Y)
{
    const QPointer<TPlannerGrid> alive(this);
    TCustomGrid::DragDrop(Source, X, Y);
    if (alive)
        mouse_->DragDrop(Source, X, Y);
}

void TPlannerGrid::HideItemHint()
{
    if (itemHint_)
        itemHint_->HideHint();
}

void TPlannerGrid::ShowHintText(const THintInfo& HintInfo, const QPoint& GlobalPos)
{
    // The window is made on the first hint and kept for later ones.
    if (!itemHint_)
        itemHint_ = std::make_unique<THintWindow>();
    // Below the mouse pointer, as tool tips sit.
    const QPoint below = GlobalPos + QPoint(0, 20);
    itemHint_->ShowHint(HintInfo.HintStr, TPoint(below.x(), below.y()), HintInfo.HintColor, planner_->HTMLHint());
}

void TPlannerGrid::HideHintText()
{
    HideItemHint();
}

bool TPlannerGrid::event(QEvent* e)
{
    // During destruction mouse_ is already reset, so a Leave then must not reach it.
    if (!IsDestroying() && e->type() == QEvent::Leave) {
        HideItemHint();
        mouse_->Left();
    }
    return TCustomGrid::event(e);
}
