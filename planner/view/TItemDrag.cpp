/*
 * Drives a mouse drag of the selected item through Begin, then Step (or Repeat on the timer), then
 * Finish or Cancel. Begin stores the down point along the time axis, a reference slot and
 * position, and the item's starting place. Each Step turns the distance from the down point into
 * whole slots and gives it to StepMove, StepBegin or StepEnd, which check bounds, blocks and the
 * application's veto before changing the item and scrolling the grid. StillOurs is checked again
 * after each call that can run outside code, and Finish reports the net change once from the
 * stored starting place.
 */
#include "planner/view/TItemDrag.h"

#include "markup/THintWindow.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"

#include <algorithm>

namespace {

// The time hint sits this far right of and below the mouse.
constexpr int HintOffset = 10;

} // namespace

TItemDrag::TItemDrag(TPlanner& planner, TPlannerGrid& grid) : planner_(planner), grid_(grid) {}

TItemDrag::~TItemDrag() = default;

void TItemDrag::Begin(TDragKind kind, TPlannerItem* item, TPoint at, bool closeEditor)
{
    if (!item || kind == TDragKind::None)
        return;
    kind_ = kind;
    item_ = item;
    // Only the time axis keeps a down point; the position is read afresh at each step through
    // PositionAt.
    downAlong_ = planner_.IsVertical() ? at.Y : at.X;
    // Example: an item from 4 to 7 resized at its end has refSlot_ 7, so two slots of mouse travel
    // give an end of 9.
    refSlot_ = kind == TDragKind::SizeEnd ? item->ItemEnd() : item->ItemBegin();
    refPos_ = item->ItemPos();
    fromBegin_ = item->ItemBegin();
    fromEnd_ = item->ItemEnd();
    fromPos_ = item->ItemPos();
    // The editor's text goes back into the item before the item moves
    // from under it; ending the edit may run the application's handlers.
    if (closeEditor)
        planner_.EndEdits();
    // Ending the edit may have freed the item or selected another one.
    if (!StillOurs()) {
        Cancel();
        return;
    }
    ShowHint(at);
}

bool TItemDrag::StillOurs() const
{
    TPlannerItem* item = item_.Get();
    return item && item->Items() == planner_.Items() && planner_.Items()->SelectedItem() == item;
}

void TItemDrag::Step(TPoint at)
{
    if (!Active())
        return;
    if (!StillOurs()) {
        Cancel();
        return;
    }
    TPlannerItem& item = *item_.Get();
    const bool vertical = planner_.IsVertical();
    const int extent = std::max(vertical ? grid_.DefaultRowHeight() : grid_.DefaultColWidth(), 1);
    // Whole slots only, truncated towards the down point.
    const int d = ((vertical ? at.Y : at.X) - downAlong_) / extent;
    bool moved = false;
    switch (kind_) {
    case TDragKind::Move: moved = StepMove(item, d, at); break;
    case TDragKind::SizeBegin: moved = StepBegin(item, d); break;
    case TDragKind::SizeEnd: moved = StepEnd(item, d); break;
    case TDragKind::None: break;
    }
    // The step's handlers may have taken the item away; a step that changed nothing leaves the
    // hint as it is.
    if (moved && StillOurs())
        ShowHint(at);
    // A step that cancelled has already stopped the timer; otherwise the repeat follows this
    // point.
    if (Active())
        RepeatBeyondEdge(at);
}

void TItemDrag::Repeat()
{
    // ScrollTime moved the down point with the content, so the same point now yields one more
    // slot, and the grid keeps scrolling while the mouse rests.
    if (Active())
        Step(last_);
    else
        grid_.KillTimer(RepeatTimer);
}

void TItemDrag::RepeatBeyondEdge(TPoint at)
{
    last_ = at;
    const bool vertical = planner_.IsVertical();
    const int along = vertical ? at.Y : at.X;
    const int extent = vertical ? grid_.ClientHeight() : grid_.ClientWidth();
    // Inside the client area the timer stops, so a mouse back inside takes no more timed steps;
    // checking TimerRunning keeps each move beyond the edge from restarting the interval.
    if (along < 0 || along >= extent) {
        if (!grid_.TimerRunning(RepeatTimer))
            grid_.SetTimer(RepeatTimer, RepeatInterval);
    } else {
        grid_.KillTimer(RepeatTimer);
    }
}

bool TItemDrag::StepMove(TPlannerItem& item, int d, TPoint at)
{
    // dp is measured from refPos_, the position at Begin, not from the current one.
    const int dp = item.FixedPosition() ? 0 : PositionAt(at) - refPos_;
    const int begin = refSlot_ + d;
    const int pos = refPos_ + dp;
    // The length is read from the item each time, so a move keeps it.
    const int span = item.ItemEnd() - item.ItemBegin();
    // Nothing changed: no handler runs and no hint is redrawn.
    if (begin == item.ItemBegin() && pos == item.ItemPos())
        return false;
    if (pos < 0 || pos >= planner_.Positions() || planner_.Items()->IsBlocked(begin, begin + span, pos))
        return false;
    // When ClipsAtEnds is true this range check is skipped, so the item may run past either end of
    // the time axis.
    if (!ClipsAtEnds() && (begin < 0 || begin + span > SlotCount()))
        return false;
    // The handler gets deltas from the item's current place, one step's worth, not from where the
    // drag began.
    if (!AllowMove(begin - item.ItemBegin(), pos - item.ItemPos()))
        return false;
    item.MoveWithCrossing(begin, begin + span, pos, refSlot_);
    // Example: first shown slot 10 and 12 shown slots scroll forward once the end reaches 22.
    if (item.ItemEnd() - FirstShownSlot() >= ShownSlots())
        ScrollTime(1);
    if (item.ItemBegin() <= FirstShownSlot())
        ScrollTime(-1);
    ScrollToPosition(item.ItemPos());
    return true;
}

bool TItemDrag::StepBegin(TPlannerItem& item, int d)
{
    const int begin = refSlot_ + d;
    // The begin must stay before the end, which keeps the item at least one slot long.
    if (begin == item.ItemBegin() || begin < 0 || begin >= item.ItemEnd() ||
        planner_.Items()->IsBlocked(begin, item.ItemEnd(), item.ItemPos()))
        return false;
    if (!AllowSize(begin - item.ItemBegin(), 0))
        return false;
    item.SetPlace(begin, item.ItemEnd(), item.ItemPos());
    if (item.ItemBegin() <= FirstShownSlot())
        ScrollTime(-1);
    return true;
}

bool TItemDrag::StepEnd(TPlannerItem& item, int d)
{
    const int end = refSlot_ + d;
    // The end may equal SlotCount, one past the last slot, but not go beyond it.
    if (end == item.ItemEnd() || end < 0 || end > SlotCount() || end <= item.ItemBegin() ||
        planner_.Items()->IsBlocked(item.ItemBegin(), end, item.ItemPos()))
        return false;
    if (!AllowSize(0, end - item.ItemEnd()))
        return false;
    item.SetPlace(item.ItemBegin(), end, item.ItemPos());
    if (item.ItemEnd() - FirstShownSlot() >= ShownSlots())
        ScrollTime(1);
    return true;
}

bool TItemDrag::AllowMove(int deltaBegin, int deltaPos)
{
    bool allow = true;
    fire(planner_.OnItemMoving, &planner_, item_.Get(), deltaBegin, deltaPos, allow);
    return allow && StillOurs();
}

bool TItemDrag::AllowSize(int deltaBegin, int deltaEnd)
{
    bool allow = true;
    fire(planner_.OnItemSizing, &planner_, item_.Get(), deltaBegin, deltaEnd, allow);
    return allow && StillOurs();
}

bool TItemDrag::ClipsAtEnds() const
{
    const TPlannerMode* mode = planner_.Mode();
    switch (mode->PlannerType()) {
    case plMonth:
    case plDayPeriod:
    case plHalfDayPeriod: return !mode->Clip();
    default: return false;
    }
}

int TItemDrag::SlotCount() const
{
    const TPlannerGeometry geometry = planner_.Geometry();
    // The slot count leaves out the header rows (columns) before the first position row (column).
    return geometry.Vertical() ? grid_.RowCount() - geometry.FirstPosRow() : grid_.ColCount() - geometry.FirstPosCol();
}

int TItemDrag::FirstShownSlot() const
{
    const TPlannerGeometry geometry = planner_.Geometry();
    // May be negative; ScrollToPosition clamps it at 0.
    return geometry.Vertical() ? grid_.TopRow() - geometry.FirstPosRow() : grid_.LeftCol() - geometry.FirstPosCol();
}

int TItemDrag::ShownSlots() const
{
    return planner_.IsVertical() ? grid_.VisibleRowCount() : grid_.VisibleColCount();
}

int TItemDrag::PositionAt(TPoint at) const
{
    // Past the grid's edge the mouse aims at the next position out, so a
    // drag there scrolls the positions along; never beyond the planner's.
    const TGridCoord cell = grid_.DragTarget(at.X, at.Y);
    const int position = planner_.Geometry().PlaceOf({cell.X, cell.Y}).Position;
    // The max keeps the upper bound at 0 or more when the planner has no positions, as std::clamp
    // needs lo not above hi.
    return std::clamp(position, 0, std::max(planner_.Positions() - 1, 0));
}

void TItemDrag::ScrollTime(int by)
{
    const bool vertical = planner_.IsVertical();
    const int before = vertical ? grid_.TopRow() : grid_.LeftCol();
    if (vertical)
        grid_.SetTopRow(before + by);
    else
        grid_.SetLeftCol(before + by);
    // The scroll is measured rather than taken from `by`, so only rows (columns) the grid really
    // scrolled move the reference point.
    const int scrolled = (vertical ? grid_.TopRow() : grid_.LeftCol()) - before;
    // The content moved under the mouse: the reference point moves with
    // it, so that the item stays under the mouse.
    const int extent = vertical ? grid_.DefaultRowHeight() : grid_.DefaultColWidth();
    // Example: one row of 20 pixels moves downAlong_ from 100 to 80, so a mouse at 145 now gives
    // (145 - 80) / 20 = 3.
    downAlong_ -= scrolled * extent;
}

void TItemDrag::ScrollToPosition(int position)
{
    // Only the column (row) of this cell is used; the slot just has to be a valid one.
    const TCellIndex cell = planner_.Geometry().CellOf({std::max(FirstShownSlot(), 0), position});
    if (planner_.IsVertical()) {
        // A position before the view is jumped to at once; one after it scrolls by one column per
        // step, which the following steps repeat.
        if (cell.Col < grid_.LeftCol())
            grid_.SetLeftCol(cell.Col);
        else if (cell.Col >= grid_.LeftCol() + grid_.VisibleColCount())
            grid_.SetLeftCol(grid_.LeftCol() + 1);
    } else {
        if (cell.Row < grid_.TopRow())
            grid_.SetTopRow(cell.Row);
        else if (cell.Row >= grid_.TopRow() + grid_.VisibleRowCount())
            grid_.SetTopRow(grid_.TopRow() + 1);
    }
}

QString TItemDrag::HintText(const TPlannerItem& item) const
{
    switch (kind_) {
    case TDragKind::Move: return item.StartTimeString() + QStringLiteral(" - ") + item.EndTimeString();
    case TDragKind::SizeBegin: return item.StartTimeString();
    case TDragKind::SizeEnd: return item.EndTimeString();
    case TDragKind::None: break;
    }
    return QString();
}

void TItemDrag::ShowHint(TPoint at)
{
    // The hint needs the planner option and a live item.
    if (!planner_.HintOnItemChange() || !item_)
        return;
    if (!hint_)
        hint_ = std::make_unique<THintWindow>();
    // HintOffset is added in screen coordinates.
    const TPoint screen = grid_.ClientToScreen(at);
    hint_->ShowHint(HintText(*item_.Get()), TPoint(screen.X + HintOffset, screen.Y + HintOffset),
                    planner_.HintColor(), false);
}

void TItemDrag::Finish()
{
    if (!Active())
        return;
    // The kind is kept before Cancel clears it.
    const TDragKind kind = kind_;
    const bool ours = StillOurs();
    Cancel();
    if (!ours)
        return;
    // StillOurs just proved the selected item is the dragged one.
    TPlannerItem& item = *planner_.Items()->SelectedItem();
    // Reported also when no step was taken: then from and to agree.
    if (kind == TDragKind::Move)
        planner_.DoItemMoved(fromBegin_, fromEnd_, fromPos_, item.ItemBegin(), item.ItemEnd(), item.ItemPos());
    else
        planner_.DoItemSized(fromBegin_, fromEnd_, item.ItemBegin(), item.ItemEnd());
}

void TItemDrag::Cancel()
{
    grid_.KillTimer(RepeatTimer);
    kind_ = TDragKind::None;
    item_ = nullptr;
    if (hint_)
        hint_->HideHint();
}
