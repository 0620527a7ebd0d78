/*
 * Paints one grid cell per Paint call, using the geometry, axis and background picture gathered
 * once in the constructor. Sidebar cells go to OnPlannerSideDraw or to PaintSidebarBlock with its
 * labels. Slot cells lose their position gap first (vertical only), get their colour and
 * bottom-line pen, and are then split by SubColumnItems into bySub_: items are drawn once, and the
 * remaining stretches become parts that are filled or tiled and passed to OnPlannerBkgDraw. bySub_
 * is kept for PaintGridLines, which runs last for the same cell. TCanvasState puts the font and
 * brush back at the end of each cell.
 */
#include "planner/view/TCellPainter.h"


#include "planner/model/TBackground.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TPlannerSideBar.h"
#include "planner/model/TTimeAxis.h"
#include "planner/view/PlannerMetrics.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

#include <QPainter>
#include <algorithm>

namespace {

// Label margins inside a sidebar cell.
constexpr int LabelInsetX = 4;
constexpr int LabelInsetY = 1;

// Restores the canvas font and brush at the end of a cell.
class TCanvasState {
public:
    // Copies of the font and brush are taken here and written back in the destructor, so every
    // return path of the painting scope restores them.
    explicit TCanvasState(TCanvas& canvas) : canvas_(canvas), font_(canvas.Font()), brush_(canvas.Brush()) {}
    ~TCanvasState()
    {
        canvas_.SetFont(font_);
        canvas_.SetBrush(brush_);
    }

private:
    TCanvas& canvas_;
    TFont font_;
    TBrush brush_;
};

} // namespace

// The initialisers rely on the field order: vertical_ reads geometry_, and items_ reads vertical_,
// so both must stay declared after what they read.
TCellPainter::TCellPainter(TPlanner& planner, TPlannerGrid& grid, const TTimeAxis& axis)
    : planner_(planner)
    , grid_(grid)
    , canvas_(grid.Canvas())
    , axis_(axis)
    , geometry_(planner.Geometry())
    , vertical_(geometry_.Vertical())
    , items_(planner, vertical_)
    , labels_(planner, axis)
    , scrolledX_(grid.Geometry().Horz.ScrolledOut())
    , scrolledY_(grid.Geometry().Vert.ScrolledOut())
{
    // The picture is converted once per painter; an empty bitmap leaves tile_ null, and PaintPart
    // then fills with colour instead.
    const TBitmap* bitmap = planner.Background()->Bitmap();
    if (!bitmap->Empty())
        tile_ = QPixmap::fromImage(bitmap->Image());
}

bool TCellPainter::IsSidebarCell(int col, int row) const
{
    // The sidebar is a column when time runs down and a row when it runs across; either of the two
    // sidebar lines counts.
    const int line = vertical_ ? col : row;
    return line == geometry_.SidebarLine() || line == geometry_.SecondSidebarLine();
}

void TCellPainter::Paint(int col, int row, const TRect& rect, bool selected)
{
    TCell cell;
    cell.Col = col;
    cell.Row = row;
    cell.Rect = rect;
    const TSlotPlace place = geometry_.PlaceOf({col, row});
    cell.Slot = place.Slot;
    cell.Position = place.Position;
    cell.Selected = selected;
    if (IsSidebarCell(col, row)) {
        PaintSidebarCell(cell);
        return;
    }
    if (place.Position < 0 || place.Position >= geometry_.Positions())
        return; // no such cell in a well-formed grid
    PaintSlotCell(cell);
}

// --- sidebar ------------------------------------------------------------

void TCellPainter::PaintSidebarCell(const TCell& cell)
{
    const int line = vertical_ ? cell.Col : cell.Row;
    // A handler draws the cell instead of the default block; it gets a copy of the rectangle and
    // the slot.
    if (planner_.OnPlannerSideDraw) {
        TRect r = cell.Rect;
        planner_.OnPlannerSideDraw(&planner_, &canvas_, r, cell.Slot);
        return;
    }
    TCanvasState restore(canvas_);
    // Position -1 marks the block occupied when an item lies at any position of the slot.
    PaintSidebarBlock(cell.Rect, cell.Slot, line, -1);
}

void TCellPainter::PaintSidebarBlock(TRect r, int slot, int line, int position)
{
    const TPlannerSideBar* sidebar = planner_.Sidebar();
    const bool occupied = sidebar->ShowOccupied() && Occupied(slot, position);
    canvas_.Brush().SetColor(occupied ? sidebar->Occupied() : sidebar->Background());
    canvas_.FillRect(r);
    if (!sidebar->Flat())
        Frame3D(canvas_, r, clWhite, clGray, 1);
    canvas_.Pen().SetColor(clGray);
    canvas_.Pen().SetWidth(1);
    // Day mode skips the bottom and right gray lines that the other modes draw.
    if (planner_.Mode()->PlannerType() != plDay) {
        canvas_.MoveTo(r.Left, r.Bottom - 1);
        canvas_.LineTo(r.Right - 1, r.Bottom - 1);
        canvas_.LineTo(r.Right - 1, r.Top);
    }
    // The labels sit inset: a block 0,0,50,20 leaves 4,1,46,19 for the text.
    r.Inflate(-LabelInsetX, -LabelInsetY);
    if (vertical_)
        labels_.DrawVertical(canvas_, r, slot, line, occupied);
    else
        labels_.DrawHorizontal(canvas_, r, slot, line, occupied);
}

bool TCellPainter::Occupied(int slot, int position) const
{
    const TPlannerItems* items = planner_.Items();
    if (position >= 0)
        return items->FindItem(slot, position) != nullptr;
    // One FindItem per position, stopping at the first hit; a slot with no item costs Positions()
    // lookups.
    for (int p = 0; p < geometry_.Positions(); ++p)
        if (items->FindItem(slot, p))
            return true;
    return false;
}

// --- slot cells ---------------------------------------------------------

TColor TCellPainter::CellColor(int slot, int position, bool selected) const
{
    if (selected)
        return planner_.SelectColor();
    // Precedence, lowest first: the axis's slot colour, then the current-slot colour, then a
    // colour set on the cell itself; selection beats all three.
    TColor fill = axis_.SlotColor(slot);
    if (axis_.IsCurrentSlot(slot, planner_.Display()->ShowCurrent()))
        fill = planner_.Display()->ColorCurrent();
    if (const TColor own = grid_.CellColors().ColorOf(position, slot); own != clNone)
        fill = own;
    return fill;
}

void TCellPainter::PaintSlotCell(TCell cell)
{
    TCanvasState restore(canvas_);
    // Only the vertical layout has position-gap strips; the rest of the cell is what the parts and
    // grid lines use.
    if (vertical_)
        cell.Rect = PaintPositionGap(cell);
    cell.Fill = CellColor(cell.Slot, cell.Position, cell.Selected);
    // The default bottom line is one pixel of the grid-line colour; the handler may restyle it
    // through the pointer before any part uses it.
    cell.BottomLine.SetWidth(1);
    cell.BottomLine.SetColor(planner_.GridLineColor());
    if (planner_.OnPlannerBottomLine) {
        // The handler gets the row and column swapped by orientation, so index runs along time and
        // pos across positions in both layouts.
        const int index = vertical_ ? cell.Row : cell.Col;
        const int pos = vertical_ ? cell.Col : cell.Row;
        planner_.OnPlannerBottomLine(&grid_, index, pos, &cell.BottomLine);
    }
    // Fills bySub_ with one entry per sub-column (null where empty) and returns their count; zero
    // means the cell is painted as one part.
    const int count = planner_.Items()->SubColumnItems(cell.Slot, cell.Position, bySub_);
    // Stays the whole cell unless a sub-column pass records its last part.
    TRect lastPart = cell.Rect;
    if (count > 0)
        PaintSubColumns(cell, count, lastPart);
    else
        PaintPart(cell, cell.Rect);
    // Handlers that draw over the background see the last part once more.
    if (vertical_ && cell.Col > 0)
        FireBackgroundDraw(cell, lastPart);
    PaintGridLines(cell);
}

TRect TCellPainter::PaintPositionGap(const TCell& cell)
{
    const int gap = planner_.PositionGap();
    TRect rest = cell.Rect;
    // A zero or negative gap leaves the cell whole and paints nothing.
    if (gap <= 0)
        return rest;
    // The strip is clamped to the cell: gap 10 on a cell 0..6 gives strip 0..6, and the rest
    // starts at 6, empty.
    const TRect strip(rest.Left, rest.Top, std::min(rest.Left + gap, rest.Right), rest.Bottom);
    rest.Left = strip.Right;
    if (planner_.Sidebar()->ShowInPositionGap()) {
        PaintSidebarBlock(strip, cell.Slot, cell.Col, cell.Position);
        return rest;
    }
    // Track colour when an item lies at this slot and position, white otherwise.
    canvas_.Brush().SetColor(Occupied(cell.Slot, cell.Position) ? planner_.TrackColor() : clWhite);
    canvas_.FillRect(strip);
    canvas_.Pen().SetColor(clBlack);
    canvas_.Pen().SetWidth(1);
    // The black line sits on the strip's last pixel column.
    canvas_.MoveTo(rest.Left - 1, cell.Rect.Top);
    canvas_.LineTo(rest.Left - 1, cell.Rect.Bottom);
    return rest;
}

TSpan TCellPainter::AcrossOf(const TRect& cell) const
{
    return vertical_ ? TSpan{cell.Left, cell.Right} : TSpan{cell.Top, cell.Bottom};
}

TRect TCellPainter::Across(const TRect& cell, TSpan span) const
{
    TRect r = cell;
    if (vertical_) {
        r.Left = span.Begin;
        r.Right = span.End;
    } else {
        r.Top = span.Begin;
        r.Bottom = span.End;
    }
    return r;
}

TRect TCellPainter::ItemRect(const TCell& cell, const TPlannerItem& item, TSpan across) const
{
    const int extent = vertical_ ? grid_.RowHeights(cell.Row) : grid_.ColWidths(cell.Col);
    const TSpan along = vertical_ ? TSpan{cell.Rect.Top, cell.Rect.Bottom} : TSpan{cell.Rect.Left, cell.Rect.Right};
    // DrawLimit keeps items far outside the grid within that many pixels of it.
    const TSpan time = ItemTimeSpan(along.Begin, along.End, cell.Slot, item.ItemBegin(), item.ItemEnd(), extent,
                                    PlannerMetrics::DrawLimit);
    if (vertical_)
        return TRect(across.Begin, time.Begin, across.End, time.End);
    return TRect(time.Begin, across.Begin, time.End, across.End);
}

void TCellPainter::PaintSubColumns(const TCell& cell, int count, TRect& lastPart)
{
    const TSpan whole = AcrossOf(cell.Rect);
    const int extent = whole.End - whole.Begin;
    // Without a handler to see each part, neighbouring empty sub-columns
    // are painted as one part: a crowded slot has dozens of them.
    const bool partsSeen = static_cast<bool>(planner_.OnPlannerBkgDraw);
    for (int k = 0; k < count; ++k) {
        const TSpan span = SubColumnSpan(extent, count, k, 0);
        TRect sub = Across(cell.Rect, {whole.Begin + span.Begin, whole.Begin + span.End});
        if (TPlannerItem* item = bySub_[static_cast<size_t>(k)]) {
            PaintItemAt(cell, *item, sub, lastPart);
            continue;
        }
        // Merges a run of empty sub-columns: with [item, null, null, null, item], k = 1 finds last
        // = 3, paints span 1's begin to span 3's end as one part, and k jumps to 3 so the loop
        // goes on at 4.
        int last = k;
        while (!partsSeen && last + 1 < count && !bySub_[static_cast<size_t>(last + 1)])
            ++last;
        if (last > k) {
            sub = Across(cell.Rect, {whole.Begin + span.Begin, whole.Begin + SubColumnSpan(extent, count, last, 0).End});
            k = last;
        }
        PaintPart(cell, sub);
        lastPart = sub;
    }
}

void TCellPainter::PaintItemAt(const TCell& cell, TPlannerItem& item, const TRect& sub, TRect& lastPart)
{
    const TSpan across = AcrossOf(sub);
    // An item already drawn in this paint is skipped; only its gap strip is painted here.
    if (!item.Painted) {
        if (item.Shape() != psRect)
            PaintBackdrop(cell, item, across);
        items_.Draw(canvas_, ItemRect(cell, item, across), item);
    }
    // The strip of ItemGap pixels after the item shows the cell.
    const int gap = std::min(planner_.ItemGap(), across.End - across.Begin);
    TRect strip = vertical_ ? TRect(sub.Right - gap, sub.Top, sub.Right, sub.Bottom)
                            : TRect(sub.Left, sub.Bottom - gap, sub.Right, sub.Bottom);
    if (item.Background()) {
        // Scenery fills its whole sub-column; handlers still hear of the
        // (empty) strip.
        strip = vertical_ ? TRect(sub.Right, sub.Top, sub.Right, sub.Bottom)
                          : TRect(sub.Left, sub.Bottom, sub.Right, sub.Bottom);
        // Vertical background items hear of their strip later, through lastPart in PaintSlotCell.
        if (!vertical_)
            FireBackgroundDraw(cell, strip);
    } else {
        PaintPart(cell, strip);
    }
    lastPart = strip;
}

void TCellPainter::PaintBackdrop(const TCell& cell, const TPlannerItem& item, TSpan across)
{
    // The shape is drawn once per paint, over cells painted beforehand:
    // paint the item's sub-column in each of its shown cells first.
    const int first = std::max(item.ItemBegin(), 0);
    // The slot range is clamped to the axis, so items that start before it or run past it only
    // paint their shown slots.
    const int last = std::min(item.ItemEnd(), axis_.SlotCount());
    const TGridRect selection = grid_.Selection();
    for (int slot = first; slot < last; ++slot) {
        const TCellIndex index = geometry_.CellOf({slot, cell.Position});
        const TRect rect = grid_.CellRect(index.Col, index.Row);
        // Cells outside the visible area come back empty and are left alone.
        if (rect.IsEmpty())
            continue;
        TCell under = cell;
        under.Col = index.Col;
        under.Row = index.Row;
        under.Rect = rect;
        under.Slot = slot;
        // Inclusive bounds, so the selection's edge cells count as selected.
        under.Selected = index.Col >= selection.Left && index.Col <= selection.Right && index.Row >= selection.Top &&
                         index.Row <= selection.Bottom;
        under.Fill = CellColor(slot, cell.Position, under.Selected);
        PaintPart(under, Across(rect, across));
    }
}

void TCellPainter::PaintPart(const TCell& cell, const TRect& part)
{
    // Selected cells always get the solid selection colour, so the selection shows over the
    // picture.
    if (tile_.isNull() || cell.Selected) {
        PartFill(part, cell.Fill, cell.BottomLine);
    } else {
        TileBackground(part);
        // clNone skips the fill and draws only the lines over the tiles.
        PartFill(part, clNone, cell.BottomLine);
    }
    FireBackgroundDraw(cell, part);
}

void TCellPainter::PartFill(const TRect& part, TColor fill, const TPen& bottomLine)
{
    if (fill != clNone) {
        canvas_.Brush().SetColor(fill);
        canvas_.FillRect(part);
    }
    if (vertical_) {
        const TColor line = planner_.GridLineColor();
        if (line == clNone)
            return;
        canvas_.Pen().SetColor(line);
        canvas_.Pen().SetWidth(1);
        canvas_.MoveTo(part.Left, part.Top);
        canvas_.LineTo(part.Right, part.Top);
        // A width of 0 is taken as 1; a 3-pixel pen on a part ending at 20 draws at y = 18.
        const int w = std::max(bottomLine.Width(), 1);
        canvas_.SetPen(bottomLine);
        canvas_.MoveTo(part.Left, part.Bottom - w + 1);
        canvas_.LineTo(part.Right, part.Bottom - w + 1);
    } else {
        if (bottomLine.Color() == clNone)
            return;
        canvas_.SetPen(bottomLine);
        canvas_.MoveTo(part.Right - 1, part.Top);
        canvas_.LineTo(part.Right - 1, part.Bottom);
    }
    // Back to one pixel, so later strokes with this pen are not drawn thick.
    canvas_.Pen().SetWidth(1);
}

void TCellPainter::TileBackground(const TRect& part)
{
    QPainter* painter = canvas_.Painter();
    if (!painter || part.IsEmpty())
        return;
    // The pattern is continuous across cells and scrolls with them: its
    // origin is the part's place on the unscrolled grid, the sidebar
    // column at the left not counted.
    long long x = part.Left + scrolledX_;
    // The left sidebar column is not counted, so the pattern starts at the first position column.
    if (planner_.Sidebar()->Position() == spLeft && planner_.Sidebar()->Visible())
        x -= grid_.ColWidths(0);
    const long long y = part.Top + scrolledY_;
    const int w = tile_.width();
    const int h = tile_.height();
    // The double modulo keeps the origin non-negative: x = -5 with w = 16 gives (-5 + 16) % 16 =
    // 11.
    const QPoint origin(static_cast<int>(((x % w) + w) % w), static_cast<int>(((y % h) + h) % h));
    painter->drawTiledPixmap(part.ToQRect(), tile_, origin);
}

void TCellPainter::FireBackgroundDraw(const TCell& cell, const TRect& part)
{
    if (!planner_.OnPlannerBkgDraw)
        return;
    TRect r = part;
    // The handler works on a copy, so a change to its rectangle does not move what is painted
    // afterwards.
    planner_.OnPlannerBkgDraw(&planner_, &canvas_, r, cell.Slot, cell.Position);
}

void TCellPainter::PaintGridLines(const TCell& cell)
{
    const TColor line = planner_.GridLineColor();
    if (line == clNone)
        return;
    canvas_.Pen().SetColor(line);
    canvas_.Pen().SetWidth(1);
    const TRect& r = cell.Rect;
    if (vertical_) {
        // Vertical cells get only the right-edge line; the top and bottom lines come with each
        // part.
        canvas_.MoveTo(r.Right - 1, r.Top - 1);
        canvas_.LineTo(r.Right - 1, r.Bottom - 1);
        return;
    }
    // An item in the first sub-row covers the line above it whole, so that
    // its track keeps its full width.
    if (bySub_.empty() || !bySub_.front()) {
        canvas_.MoveTo(r.Left, r.Top);
        canvas_.LineTo(r.Right, r.Top);
    }
    // Only the grid's last row draws its bottom line; every other row's bottom is the top line of
    // the row below.
    if (cell.Row == grid_.RowCount() - 1) {
        canvas_.MoveTo(r.Left, r.Bottom - 1);
        canvas_.LineTo(r.Right, r.Bottom - 1);
    }
}
