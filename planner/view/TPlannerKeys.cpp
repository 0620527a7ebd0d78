/*
 * Turns key presses into item actions on the planner: stepping through items, editing, moving or
 * resizing the selected item, and asking the application to insert or delete. Every move or resize
 * goes through the same order: check bounds and blocking, ask the veto event, set the new place,
 * report the change, then scroll so the item stays in view. Selection() turns the grid's cell
 * selection into slot numbers for the planner's key and mouse events.
 */
#include "planner/view/TPlannerKeys.h"

#include "planner/model/TItemRef.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/controls/VirtualKeys.h"

#include <algorithm>

TSelectionReport TPlannerKeys::Selection() const
{
    const TGridRect sel = grid_.Selection();
    // Current and selected cells are mapped to slots (X) and positions (Y).
    const TGridCoord current = grid_.CellSlot(grid_.Col(), grid_.Row());
    const TGridCoord first = grid_.CellSlot(sel.Left, sel.Top);
    const TGridCoord last = grid_.CellSlot(sel.Right, sel.Bottom);
    const int unit = planner_.Display()->DisplayUnit();
    TSelectionReport r;
    r.Position = current.Y;
    r.FromSel = first.X;
    // ToSel is one past the last slot: selecting slots 3..5 with a display unit of 15 gives
    // FromSel 3, ToSel 6, FromSelPrecise 45, ToSelPrecise 90.
    r.ToSel = last.X + 1;
    r.FromSelPrecise = r.FromSel * unit;
    r.ToSelPrecise = r.ToSel * unit;
    return r;
}

void TPlannerKeys::KeyDown(Word& Key, TShiftState Shift)
{
    TPlannerItems* items = planner_.Items();
    // Tab is taken before the arrows are swapped, and it is always swallowed, even when no item is
    // found.
    if (Key == VK_TAB) {
        StepItems(Shift.Contains(ssShift));
        Key = 0;
        return;
    }
    // Time runs across when the sidebar is on top: Up and Left (Down and
    // Right) change places, so that Up is always earlier.
    if (!planner_.IsVertical()) {
        switch (Key) {
        case VK_LEFT: Key = VK_UP; break;
        case VK_UP: Key = VK_LEFT; break;
        case VK_RIGHT: Key = VK_DOWN; break;
        case VK_DOWN: Key = VK_RIGHT; break;
        default: break;
        }
    }
    TPlannerItem* item = items->SelectedItem();
    switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
        // On a read-only item, or with nothing selected, Key is left as it is and the grid handles
        // the key.
        if (item && !item->ReadOnly()) {
            planner_.EditItem(item);
            Key = 0;
        }
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (item) {
            MoveAcross(*item, Key == VK_LEFT ? -1 : 1);
            Key = 0;
        }
        return;
    case VK_UP:
    case VK_DOWN:
        if (item) {
            // Up/Down resizes instead of moving when Shift is held or the item is FixedPos.
            StepInTime(*item, Key == VK_UP ? -1 : 1, Shift.Contains(ssShift) || item->FixedPos());
            Key = 0;
        }
        return;
    case VK_INSERT:
        // A selection on the sidebar names no position to insert into.
        if (planner_.OnItemInsert && planner_.Geometry().IsPositionCell({grid_.Col(), grid_.Row()})) {
            const TSelectionReport r = Selection();
            planner_.OnItemInsert(&planner_, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel, r.ToSelPrecise);
        }
        return;
    case VK_DELETE:
        // Delete only asks the application; Key is not cleared, so the grid also sees it.
        if (item)
            fire(planner_.OnItemDelete, &planner_, item);
        return;
    default: return;
    }
}

void TPlannerKeys::StepItems(bool back)
{
    TPlannerItems* items = planner_.Items();
    // Only items the grid shows take part: hidden ones, other layers and
    // header items are stepped over.
    TPlannerItem* item = back ? items->SelectPrev() : items->SelectNext();
    // At most Count further steps are tried, so a list with no shown items cannot loop forever.
    for (int guard = items->Count(); item && !items->IsShown(item) && guard > 0; --guard)
        item = back ? items->SelectPrev() : items->SelectNext();
    // Ending on a hidden item means none was found: the selection is cleared rather than left on
    // an item the grid does not show.
    if (item && !items->IsShown(item)) {
        items->UnselectAll();
        item = nullptr;
    }
    if (!item)
        return;
    // Focus moves to the grid before the selection is reported.
    grid_.SetFocus();
    planner_.DoItemSelect(item);
}

bool TPlannerKeys::AllowMove(TPlannerItem* item, int deltaBegin, int deltaPos)
{
    TItemRef guard(item);
    bool allow = true;
    fire(planner_.OnItemMoving, &planner_, item, deltaBegin, deltaPos, allow);
    // Both a refusal and a handler that freed the item give false; allow starts true, so without a
    // handler the move is allowed.
    return allow && guard;
}

bool TPlannerKeys::AllowSize(TPlannerItem* item, int deltaBegin, int deltaEnd)
{
    TItemRef guard(item);
    bool allow = true;
    fire(planner_.OnItemSizing, &planner_, item, deltaBegin, deltaEnd, allow);
    return allow && guard;
}

void TPlannerKeys::MoveAcross(TPlannerItem& item, int by)
{
    const int begin = item.ItemBegin(), end = item.ItemEnd(), pos = item.ItemPos();
    const int to = pos + by;
    // Positions outside 0..Positions-1 are refused: moving right from the last position does
    // nothing.
    if (item.FixedPos() || item.FixedPosition() || to < 0 || to >= planner_.Positions())
        return;
    if (planner_.Items()->IsBlocked(begin, end, to) || !AllowMove(&item, 0, by))
        return;
    item.SetPlace(begin, end, to);
    // Both the old and the new place are reported.
    planner_.DoItemMoved(begin, end, pos, begin, end, to);
}

void TPlannerKeys::StepInTime(TPlannerItem& item, int by, bool resize)
{
    const int begin = item.ItemBegin(), end = item.ItemEnd(), pos = item.ItemPos();
    const int slotCount = planner_.Display()->SlotCount();
    // Up needs room before the item, Down room after it.
    if ((by < 0 && begin <= 0) || (by > 0 && end >= slotCount))
        return;
    TItemRef guard(&item);
    TPlannerItems* items = planner_.Items();
    if (resize) {
        // The end moves; an item keeps at least one slot.
        const int newEnd = end + by;
        // newEnd <= begin stops an item shrinking to nothing: begin 5, end 6 with Up gives newEnd
        // 5, which is refused.
        if (item.FixedSize() || newEnd <= begin || items->IsBlocked(begin, newEnd, pos) || !AllowSize(&item, 0, by))
            return;
        item.SetPlace(begin, newEnd, pos);
        planner_.DoItemSized(begin, end, begin, newEnd);
    } else {
        if (items->IsBlocked(begin + by, end + by, pos) || !AllowMove(&item, by, 0))
            return;
        item.SetPlace(begin + by, end + by, pos);
        planner_.DoItemMoved(begin, end, pos, begin + by, end + by, pos);
    }
    // Moved and sized handlers may free the item, so it is checked before scrolling.
    if (guard)
        ScrollAlong(item);
}

void TPlannerKeys::ScrollAlong(const TPlannerItem& item)
{
    const TCellIndex first = planner_.Geometry().CellOf({item.ItemBegin(), item.ItemPos()});
    // ItemEnd is one past the last slot, so the last cell is ItemEnd - 1, but never before
    // ItemBegin.
    const TCellIndex last = planner_.Geometry().CellOf({std::max(item.ItemEnd() - 1, item.ItemBegin()), item.ItemPos()});
    if (planner_.IsVertical()) {
        // A start above the view jumps straight to it; an end past the view scrolls one row at a
        // time.
        if (first.Row < grid_.TopRow())
            grid_.SetTopRow(first.Row);
        else if (last.Row >= grid_.TopRow() + grid_.VisibleRowCount())
            grid_.SetTopRow(grid_.TopRow() + 1);
    } else {
        if (first.Col < grid_.LeftCol())
            grid_.SetLeftCol(first.Col);
        else if (last.Col >= grid_.LeftCol() + grid_.VisibleColCount())
            grid_.SetLeftCol(grid_.LeftCol() + 1);
    }
}
