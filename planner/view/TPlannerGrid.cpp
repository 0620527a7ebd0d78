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
#include "planner/view/TZelHeader.h"
#include "platform/graphics/DrawText.h"

using namespace PlannerMetrics;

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
}

TPlannerGrid::~TPlannerGrid()
{
    if (planner_ && planner_->Items())
        planner_->Items()->Clear();
}

TGridCoord TPlannerGrid::SlotCell(int slot, int position) const
{
    const TCellIndex cell = planner_->Geometry().CellOf({slot, position});
    return {cell.Col, cell.Row};
}

TGridCoord TPlannerGrid::CellSlot(int ACol, int ARow) const
{
    const TSlotPlace place = planner_->Geometry().PlaceOf({ACol, ARow});
    return {place.Slot, place.Position};
}

void TPlannerGrid::InvalidateSlots(int position, int first, int last)
{
    if (first > last)
        std::swap(first, last);
    const TGridCoord a = SlotCell(first, position);
    const TGridCoord b = SlotCell(last, position);
    InvalidateGridRect(GridRectOf(a, b));
    const TPlannerSideBar* sidebar = planner_->Sidebar();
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
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    const TPlannerGeometry geometry = planner_->Geometry();
    const int margin = planner_->Flat() ? FlatGridMargin : FramedGridMargin;
    const int scrollBar = ScrollBarExtent();
    const int positions = std::max(planner_->Positions(), 1);
    const int fixedWidth = planner_->PositionWidth();
    if (geometry.Vertical()) {
        const int first = geometry.FirstPosCol();
        if (ColCount() < first + positions)
            SetColCount(first + positions);
        const int w = sidebar->Visible() ? sidebar->Width() : 0;
        const int sidebars = sidebar->Position() == spLeftRight ? 2 : 1;
        const int automatic = (Width() - sidebars * w - scrollBar - margin) / positions;
        if (sidebar->Position() != spLeft)
            SetColWidths(ColCount() - 1, sidebar->Width());
        SetDefaultRowHeight(planner_->Display()->DisplayScale());
        for (int c = first; c < first + positions && c < ColCount(); ++c)
            SetColWidths(c, fixedWidth != 0 ? fixedWidth : automatic);
    } else {
        SetRowHeights(0, sidebar->Width());
        const int automatic = (Height() - RowHeights(0) - scrollBar - margin) / positions;
        SetDefaultColWidth(planner_->Display()->DisplayScale());
        for (int r = 1; r <= positions && r < RowCount(); ++r)
            SetRowHeights(r, fixedWidth != 0 ? fixedWidth : automatic);
    }
    TPlannerItems* items = planner_->Items();
    for (int i = 0; i < items->Count(); ++i)
        items->Items(i)->InvalidateItem();
    SyncHeaderSections();
}

void TPlannerGrid::SyncHeaderSections()
{
    TZelHeader* header = planner_->HeaderControl();
    if (!header)
        return;
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    const bool vertical = planner_->IsVertical();
    header->SetSectionCount(planner_->Positions() + (sidebar->Visible() ? 1 : 0) + 1);
    const TStringList* captions = planner_->Header()->Captions();
    for (int i = 0; i < header->SectionCount(); ++i) {
        if (i < captions->Count())
            header->Sections().SetStrings(i, captions->Strings(i));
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
    const int scrollBar = ScrollBarExtent();
    if (geometry.Vertical()) {
        // Until LayoutGrid sizes every column, the first two share the width.
        const int sideColumn = geometry.FirstPosCol() == 1 ? 0 : 1;
        const int otherColumn = 1 - sideColumn;
        if (sidebar->Visible()) {
            SetColWidths(otherColumn, planner_->Width() - sidebar->Width() - scrollBar);
            SetColWidths(sideColumn, sidebar->Width());
        } else {
            SetColWidths(sideColumn, HiddenSidebarExtent);
            SetColWidths(otherColumn, planner_->Width() - scrollBar - FramedGridMargin);
        }
    } else if (sidebar->Visible()) {
        SetRowHeights(0, sidebar->Width());
    } else {
        SetRowHeights(0, HiddenSidebarExtent);
        SetRowHeights(1, planner_->Height() - scrollBar - FramedGridMargin);
    }
}

void TPlannerGrid::Resize()
{
    TCustomGrid::Resize();
    LayoutGrid();
    if (planner_)
        planner_->FitScale();
}

void TPlannerGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
    if (planner_)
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
    paintAxis_.reset();
    TCustomGrid::Paint();
    paintAxis_.reset();
}

const TTimeAxis& TPlannerGrid::PaintAxis()
{
    if (!paintAxis_) {
        paintAxis_.emplace(planner_->Axis());
        const TDateTime now = planner_->CurrentTime();
        paintAxis_->CurrentTime = [now] { return now; };
    }
    return *paintAxis_;
}

// Cell painting: slot colours, the current slot, the selection, cell colour
// overrides and the sidebar's time labels.
void TPlannerGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TCanvas& canvas = Canvas();
    const TGridCoord place = CellSlot(ACol, ARow);
    const int slot = place.X;
    const int position = place.Y;
    if (position < 0 || position >= planner_->Positions()) {
        DrawSidebarCell(slot, ARect);
        return;
    }
    const TTimeAxis& axis = PaintAxis();
    TColor fill = axis.SlotColor(slot);
    if (AState.Contains(gdSelected))
        fill = planner_->SelectColor();
    else {
        if (axis.IsCurrentSlot(slot, planner_->Display()->ShowCurrent()))
            fill = planner_->Display()->ColorCurrent();
        if (const TColor cell = cellColors_.ColorOf(position, slot); cell != clNone)
            fill = cell;
    }
    canvas.Brush().SetColor(fill);
    canvas.FillRect(ARect);
    const TColor line = planner_->GridLineColor();
    if (line == clNone)
        return;
    canvas.Pen().SetColor(line);
    canvas.Pen().SetWidth(1);
    if (planner_->IsVertical()) {
        canvas.MoveTo(ARect.Left, ARect.Top);
        canvas.LineTo(ARect.Right, ARect.Top);
        canvas.MoveTo(ARect.Right - 1, ARect.Top);
        canvas.LineTo(ARect.Right - 1, ARect.Bottom);
    } else {
        canvas.MoveTo(ARect.Right - 1, ARect.Top);
        canvas.LineTo(ARect.Right - 1, ARect.Bottom);
        canvas.MoveTo(ARect.Left, ARect.Bottom - 1);
        canvas.LineTo(ARect.Right, ARect.Bottom - 1);
    }
}

void TPlannerGrid::DrawSidebarCell(int slot, const TRect& rect)
{
    TCanvas& canvas = Canvas();
    const TPlannerSideBar* sidebar = planner_->Sidebar();
    canvas.Brush().SetColor(sidebar->Background());
    canvas.FillRect(rect);
    canvas.Pen().SetColor(planner_->GridLineColor() == clNone ? clGray : planner_->GridLineColor());
    canvas.MoveTo(rect.Left, rect.Bottom - 1);
    canvas.LineTo(rect.Right, rect.Bottom - 1);
    if (planner_->Mode()->PlannerType() != plDay || slot < 0)
        return;
    const int minutes = (planner_->Display()->DisplayStart() + slot) * planner_->Display()->DisplayUnit();
    canvas.Font().Assign(sidebar->Font());
    canvas.SetBkMode(bkTransparent);
    TRect text = rect;
    text.Left += 2;
    text.Right -= 2;
    DrawText(canvas, PaintAxis().TimeText(static_cast<unsigned>(minutes)), text,
             DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT);
}
