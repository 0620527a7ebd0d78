/*
 * Handles the planner grid's mouse, hover, hint, popup and external drag-and-drop events, turning
 * hit tests into item selection, editing, link and image clicks, and moves or resizes through the
 * owned drag. A left press, through LeftDown, either clicks the empty grid or an item; while a
 * drag is active, Move hands every motion to the drag and LeftUp finishes it. Between calls it
 * keeps state: whether the left button is down, the last reported selection, the cell of the shown
 * hint, and the item and anchor under the pointer for anchor enter/exit events. Every step that
 * fires an application event rechecks the grid (QPointer) and the item (TItemRef), since handlers
 * may free either.
 */
#include "planner/view/TPlannerMouse.h"

#include "markup/DrawMarkupText.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/ItemZones.h"
#include "planner/view/TGridHitTest.h"
#include "planner/view/TItemTextCache.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "planner/view/TPlannerKeys.h"
#include "platform/controls/SafeOpen.h"
#include "platform/controls/TCustomControl.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TImageList.h"
#include "platform/richtext/RichText.h"

#include <QPointer>

namespace {

bool isMarkup(const QString& text)
{
    // Text counts as markup as soon as it holds a closing tag marker.
    return text.contains(QLatin1String("</"));
}

} // namespace

TPlannerMouse::TPlannerMouse(TPlanner& planner, TPlannerGrid& grid)
    : planner_(planner), grid_(grid), drag_(planner, grid), lastSelection_(grid.Selection())
{
}

// --- reports ------------------------------------------------------------

TSelectionReport TPlannerMouse::Report(bool withStart) const
{
    TSelectionReport r = TPlannerKeys(planner_, grid_).Selection();
    if (withStart) {
        // The report is shifted by the display's start slot: slots 2..3 with start 8 and unit 60
        // give FromSel 10, ToSel 12, FromSelPrecise 600, ToSelPrecise 720.
        const int start = planner_.Display()->DisplayStart();
        const int unit = planner_.Display()->DisplayUnit();
        r.FromSel += start;
        r.ToSel += start;
        r.FromSelPrecise = r.FromSel * unit;
        r.ToSelPrecise = r.ToSel * unit;
    }
    return r;
}

void TPlannerMouse::CheckSelectionChange()
{
    const TGridRect selection = grid_.Selection();
    if (selection == lastSelection_)
        return;
    // The stored selection is updated even without a handler, so a handler set later is not sent
    // an old change.
    lastSelection_ = selection;
    if (!planner_.OnPlannerSelChange)
        return;
    // This report names the position of the selection's first cell.
    TSelectionReport r = Report(false);
    // Unlike the key report, which takes the current cell's position, this one names the position
    // of the selection's top-left cell.
    r.Position = grid_.CellSlot(selection.Left, selection.Top).Y;
    planner_.OnPlannerSelChange(&planner_, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel, r.ToSelPrecise);
}

// --- left button --------------------------------------------------------

void TPlannerMouse::LeftDown(TShiftState Shift, int X, int Y, const TPlatform& platform)
{
    QPointer<TPlannerGrid> alive(&grid_);
    fire(planner_.OnPlannerMouseDown, &planner_, mbLeft, Shift, X, Y);
    if (!alive)
        return;
    // Set after the event so that Move keeps the selection inside one position while the button is
    // held.
    buttonDown_ = true;
    grid_.HideItemHint();
    const TGridHit hit = TGridHitTest(planner_, grid_).At(X, Y);
    // A click that focuses the grid first makes the clicked slot cell the selection.
    if (!grid_.Focused()) {
        grid_.SetFocus();
        if (hit.OnSlotCell)
            grid_.SetSelection({hit.Cell.X, hit.Cell.Y, hit.Cell.X, hit.Cell.Y});
    }
    // A click on the gap strip beside an item counts as a click on the empty grid.
    if (!hit.Item || hit.InGapStrip)
        ClickOnEmptyGrid(platform);
    else
        ClickOnItem(hit.Item, Shift, TPoint(X, Y), platform);
}

void TPlannerMouse::ClickOnEmptyGrid(const TPlatform& platform)
{
    QPointer<TPlannerGrid> alive(&grid_);
    // The base moves the cell selection first, so the report below describes the new selection.
    platform();
    if (!alive)
        return;
    // Focus and selection handlers may free items or the planner.
    planner_.Items()->UnselectAll();
    if (!alive)
        return;
    CheckSelectionChange();
    if (!alive || !planner_.OnPlannerLeftClick)
        return;
    const TSelectionReport r = Report(true);
    planner_.OnPlannerLeftClick(&planner_, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel, r.ToSelPrecise);
}

void TPlannerMouse::ClickOnItem(TPlannerItem* hitItem, TShiftState Shift, TPoint at, const TPlatform& platform)
{
    QPointer<TPlannerGrid> alive(&grid_);
    TItemRef item(hitItem);
    // The item's first cell: if the view starts after it, the view is scrolled back to it first.
    const TCellIndex first = planner_.Geometry().CellOf({item->ItemBegin(), item->ItemPos()});
    if (planner_.IsVertical() ? first.Row < grid_.TopRow() : first.Col < grid_.LeftCol()) {
        // Scrolled to the item's start; the point now lies elsewhere on it.
        if (planner_.IsVertical())
            grid_.SetTopRow(first.Row);
        else
            grid_.SetLeftCol(first.Col);
    }
    fire(planner_.OnItemLeftClick, &planner_, item.Get());
    if (!alive || !item)
        return;
    TItemRef previous(planner_.Items()->SelectedItem());
    // The hit test runs again because the scroll may have moved the item under the point.
    const TGridHit now = TGridHitTest(planner_, grid_).At(at.X, at.Y);
    if (!now.OnSlotCell)
        return;
    TItemRef clicked(planner_.Items()->SelectAt(now.Place.Slot, now.Place.Position, Shift.Contains(ssCtrl), now.Offset));
    if (!alive)
        return;
    // A newly selected item is reported, then either starts a move drag at once or, with
    // EditDirect, acts on the part clicked.
    if (clicked && clicked.Get() != previous.Get()) {
        planner_.DoItemSelect(clicked.Get());
        if (!alive || !clicked)
            return;
        grid_.SetFocus();
        // With DirectMove, or for read-only items, the first click already starts a move unless
        // the item is FixedPos.
        const bool moves = (planner_.DirectMove() || clicked->ReadOnly()) && !clicked->FixedPos();
        if (moves) {
            drag_.Begin(TDragKind::Move, clicked.Get(), at);
            return;
        }
        if (!planner_.EditDirect())
            return;
        ActOnPart(clicked.Get(), now, at);
        return;
    }
    // A second click on the already selected item acts on the part clicked.
    if (clicked && clicked.Get() == previous.Get()) {
        ActOnPart(clicked.Get(), now, at);
        return;
    }
    // When no item was selected at the point, the base grid handles the press.
    platform();
}

void TPlannerMouse::ActOnPart(TPlannerItem* target, const TGridHit& hit, TPoint at)
{
    TItemRef item(target);
    const TItemZones zones = TGridHitTest(planner_, grid_).ZonesOf(*item.Get(), hit.Cell);
    // Marks and anchors react only on a focused item.
    if (item->Focus() && ClickMarkOrAnchor(item.Get(), zones, at))
        return;
    if (!item)
        return;
    // Background items can be neither moved nor sized; FixedPos blocks moving and FixedSize blocks
    // sizing.
    const TItemZoneRights rights{!item->Background() && !item->FixedPos(), !item->Background() && !item->FixedSize()};
    switch (DragZoneAt(zones, at, planner_.IsVertical(), rights)) {
    case TItemZone::Move: drag_.Begin(TDragKind::Move, item.Get(), at); return;
    case TItemZone::BeginEdge: drag_.Begin(TDragKind::SizeBegin, item.Get(), at); return;
    case TItemZone::EndEdge: drag_.Begin(TDragKind::SizeEnd, item.Get(), at); return;
    default: break;
    }
    // Images are tried only after the drag zones, so an edge over an image still resizes.
    if (ClickImage(item.Get(), zones, at))
        return;
    if (item->ReadOnly()) {
        // A read-only item moves from anywhere with DirectMove; an open
        // editor of another item stays open.
        if (planner_.DirectMove() && !item->FixedPos())
            drag_.Begin(TDragKind::Move, item.Get(), at, false);
        return;
    }
    planner_.EditItem(item.Get(), at);
}

bool TPlannerMouse::ClickMarkOrAnchor(TPlannerItem* item, const TItemZones& zones, TPoint at)
{
    // Attachment and link marks come before markup anchors.
    switch (MarkAt(zones, at)) {
    case TItemZone::AttachmentMark: OpenLink(item, true); return true;
    case TItemZone::LinkMark: OpenLink(item, false); return true;
    default: break;
    }
    const QString anchor = AnchorAt(*item, zones, at);
    if (anchor.isEmpty())
        return false;
    fire(planner_.OnItemAnchorClick, &planner_, item, anchor);
    return true;
}

void TPlannerMouse::OpenLink(TPlannerItem* item, bool attachment)
{
    // The link is copied: the handler may free the item.
    const QString link = attachment ? item->Attachement() : item->URL();
    bool autoHandle = true;
    fire(attachment ? planner_.OnItemAttachementClick : planner_.OnItemURLClick, &planner_, item, link, autoHandle);
    if (!autoHandle)
        return;
    // Item data is untrusted: only what the safe opener accepts opens,
    // and the user hears why anything else did not.
    TellRefusal(attachment ? OpenAttachmentSafely(link) : OpenUrlSafely(link));
}

QString TPlannerMouse::AnchorAt(TPlannerItem& item, const TItemZones& zones, TPoint at)
{
    TCanvas& canvas = grid_.Canvas();
    QString anchor, plain;
    int w = 0, h = 0;
    const TCaptionType type = item.CaptionType();
    // The caption is searched first, and only for text captions, in the font the painter uses for
    // it (caption font vertically, item font otherwise).
    if ((type == ctText || type == ctTimeText) && !zones.CaptionText.IsEmpty()) {
        const QString caption = item.CaptionString();
        if (isMarkup(caption)) {
            canvas.Font().Assign(planner_.IsVertical() ? item.CaptionFont() : item.Font());
            DrawMarkupText(canvas, TItemTextCache::Of(item).Caption(caption), zones.CaptionText,
                           planner_.PlannerImages(), at.X, at.Y, true, false, true, false, planner_.URLColor(), anchor,
                           plain, w, h);
            if (!anchor.isEmpty())
                return anchor;
        }
    }
    const QString text = item.Text()->Lines().join(QString());
    // Body text is searched only when it is markup; text starting with the rich-text prefix is
    // left out.
    if (zones.Text.IsEmpty() || !isMarkup(text) || text.startsWith(QLatin1String("{\\")))
        return QString();
    canvas.Font().Assign(item.Font());
    DrawMarkupText(canvas, TItemTextCache::Of(item).Body(text), zones.Text, planner_.PlannerImages(), at.X, at.Y,
                   true, false, true, item.WordWrap(), planner_.URLColor(), anchor, plain, w, h);
    return anchor;
}

bool TPlannerMouse::ClickImage(TPlannerItem* item, const TItemZones& zones, TPoint at)
{
    if (!planner_.PlannerImages() || !planner_.OnItemImageClick || !InImageBand(zones, at, planner_.IsVertical()))
        return false;
    const int k = ImageAt(zones, at, planner_.IsVertical());
    if (k >= 0) {
        // -1 names the item's own image, 0.. its further images, in the
        // order they are drawn.
        const int index = item->ImageID() >= 0 ? k - 1 : k;
        if (index < item->ImageIndexes()->Count())
            planner_.OnItemImageClick(&planner_, item, index);
    }
    // The band is the images' even between them: no edit starts there.
    return true;
}

void TPlannerMouse::LeftUp(TShiftState Shift, int X, int Y, const TPlatform& platform)
{
    QPointer<TPlannerGrid> alive(&grid_);
    // Cleared first, so later moves no longer keep the selection in one position.
    buttonDown_ = false;
    fire(planner_.OnPlannerMouseUp, &planner_, mbLeft, Shift, X, Y);
    if (!alive)
        return;
    platform();
    if (!alive)
        return;
    // The drag finishes after the base release and only if the grid survived it.
    drag_.Finish();
}

void TPlannerMouse::DoubleClick(int X, int Y)
{
    const TGridHit hit = TGridHitTest(planner_, grid_).At(X, Y);
    // The gap strip counts as empty grid here as in LeftDown.
    if (hit.Item && !hit.InGapStrip) {
        fire(planner_.OnItemDblClick, &planner_, hit.Item);
        return;
    }
    if (!planner_.OnPlannerDblClick)
        return;
    const TSelectionReport r = Report(true);
    planner_.OnPlannerDblClick(&planner_, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel, r.ToSelPrecise);
}

// --- right button -------------------------------------------------------

void TPlannerMouse::RightDown(TShiftState Shift, int X, int Y, const TPlatform& platform)
{
    QPointer<TPlannerGrid> alive(&grid_);
    // The base runs first, so the selection reported below follows the right click.
    platform();
    if (!alive)
        return;
    fire(planner_.OnPlannerMouseDown, &planner_, mbRight, Shift, X, Y);
    // A right press during a drag does nothing further.
    if (!alive || drag_.Active())
        return;
    grid_.HideItemHint();
    const TGridHit hit = TGridHitTest(planner_, grid_).At(X, Y);
    const TPoint screen = grid_.ClientToScreen(TPoint(X, Y));
    if (!hit.Item || hit.InGapStrip) {
        if (planner_.OnPlannerRightClick) {
            const TSelectionReport r = Report(true);
            planner_.OnPlannerRightClick(&planner_, r.Position, r.FromSel, r.FromSelPrecise, r.ToSel,
                                         r.ToSelPrecise);
            if (!alive)
                return;
        }
        // The grid menu opens without an item and without the prepare event.
        if (TPopupMenu* menu = planner_.GridPopup())
            PopUp(menu, nullptr, screen, false);
        return;
    }
    TItemRef item(hit.Item);
    fire(planner_.OnItemRightClick, &planner_, item.Get());
    if (!alive || !item)
        return;
    // The item's own menu is tried first, then the planner's item menu, each with the prepare
    // event.
    if (TPopupMenu* menu = item->PopupMenu()) {
        PopUp(menu, item.Get(), screen, true);
        if (!alive || !item)
            return;
    }
    if (TPopupMenu* menu = planner_.ItemPopup())
        PopUp(menu, item.Get(), screen, true);
}

void TPlannerMouse::PopUp(TPopupMenu* target, TPlannerItem* forItem, TPoint screen, bool prepare)
{
    QPointer<TPlannerGrid> alive(&grid_);
    QPointer<TPopupMenu> menu(target);
    TItemRef item(forItem);
    if (prepare) {
        fire(planner_.OnItemPopupPrepare, &planner_, menu.data(), item.Get());
        // The handler may have freed the menu or the item: the menu then
        // does not open for an item that is gone.
        if (!alive || !menu || !item)
            return;
    }
    // The planner records which item the menu opens for before it shows.
    planner_.SetPopupItem(item.Get());
    menu->SetPopupComponent(&grid_);
    menu->Popup(screen.X, screen.Y);
}

// --- moves and hover ----------------------------------------------------

void TPlannerMouse::Move(TShiftState Shift, int X, int Y, const TPlatform& platform)
{
    if (drag_.Active()) {
        // During a drag every move goes to the drag alone: no base call, event, hint or hover.
        drag_.Step(TPoint(X, Y));
        return;
    }
    QPointer<TPlannerGrid> alive(&grid_);
    platform();
    if (!alive)
        return;
    if (buttonDown_) {
        KeepSelectionInOnePosition();
        CheckSelectionChange();
        if (!alive)
            return;
    }
    fire(planner_.OnPlannerMouseMove, &planner_, Shift, X, Y);
    if (!alive)
        return;
    // The hint hides once the pointer leaves the cell it was shown for.
    if (hintCell_.X >= 0 && !(grid_.MouseCoord(X, Y) == hintCell_)) {
        grid_.HideItemHint();
        hintCell_ = {-1, -1};
    }
    Hover(X, Y);
}

void TPlannerMouse::KeepSelectionInOnePosition()
{
    // The current cell is where the drag began: its position stays.
    TGridRect selection = grid_.Selection();
    if (planner_.IsVertical()) {
        if (selection.Left == selection.Right)
            return;
        // In vertical mode positions are columns, so the selection is narrowed to the current
        // column; otherwise to the current row.
        selection.Left = selection.Right = grid_.Col();
    } else {
        if (selection.Top == selection.Bottom)
            return;
        selection.Top = selection.Bottom = grid_.Row();
    }
    grid_.SetSelection(selection);
}

void TPlannerMouse::SetCursor(TCursor cursor)
{
    // The cursor is set only when it differs.
    if (grid_.Cursor() != cursor)
        grid_.SetCursor(cursor);
}

void TPlannerMouse::Hover(int X, int Y)
{
    const TGridHitTest hitTest(planner_, grid_);
    const TGridHit hit = hitTest.At(X, Y);
    TPlannerItem* item = hit.Item;
    // Hover feedback is given only over the selected item; anywhere else a pending anchor gets its
    // exit event and the cursor goes back to default.
    if (!item || hit.InGapStrip || item != planner_.Items()->SelectedItem()) {
        if (anchorItem_ && !anchor_.isEmpty()) {
            // State is cleared before the event fires, so a nested Hover does not report the same
            // exit twice.
            TItemRef was = anchorItem_;
            const QString anchor = anchor_;
            anchorItem_ = nullptr;
            anchor_.clear();
            fire(planner_.OnItemAnchorExit, &planner_, was.Get(), anchor);
        }
        SetCursor(crDefault);
        return;
    }
    const TPoint at(X, Y);
    const TItemZones zones = hitTest.ZonesOf(*item, hit.Cell);
    if (item->Focus()) {
        if (MarkAt(zones, at) != TItemZone::None) {
            SetCursor(crHandPoint);
            return;
        }
        TItemRef guard(item);
        const QString anchor = AnchorAt(*item, zones, at);
        if (!anchor.isEmpty()) {
            SetCursor(crHandPoint);
            // Enter fires once per anchor and item, not on every move over it.
            if (anchor != anchor_ || anchorItem_.Get() != item) {
                anchorItem_ = item;
                anchor_ = anchor;
                fire(planner_.OnItemAnchorEnter, &planner_, item, anchor);
            }
            return;
        }
        if (!anchor_.isEmpty()) {
            const QString was = anchor_;
            anchor_.clear();
            anchorItem_ = nullptr;
            QPointer<TPlannerGrid> alive(&grid_);
            fire(planner_.OnItemAnchorExit, &planner_, item, was);
            if (!alive || !guard)
                return;
        }
    }
    const bool vertical = planner_.IsVertical();
    // Unlike ActOnPart, sizing shows only on a focused item, and background items are not
    // excluded.
    const TItemZoneRights rights{!item->FixedPos(), item->Focus() && !item->FixedSize()};
    switch (DragZoneAt(zones, at, vertical, rights)) {
    case TItemZone::Move: SetCursor(crSizeAll); return;
    case TItemZone::BeginEdge:
    case TItemZone::EndEdge: SetCursor(vertical ? crSizeNS : crSizeWE); return;
    default: break;
    }
    // A read-only focused item under DirectMove shows the move cursor anywhere on it.
    const bool directMove = item->Focus() && item->ReadOnly() && planner_.DirectMove() && !item->Background() &&
                            !item->FixedPos();
    SetCursor(directMove ? crSizeAll : crDefault);
}

void TPlannerMouse::Left()
{
    // During a drag the drag's cursor stays when the pointer leaves.
    if (!drag_.Active())
        SetCursor(crDefault);
}

// --- hints --------------------------------------------------------------

bool TPlannerMouse::Hint(THintInfo& info)
{
    if (drag_.Active())
        return false;
    info.HintColor = planner_.HintColor();
    const TGridHit hit = TGridHitTest(planner_, grid_).At(info.CursorPos.X, info.CursorPos.Y);
    // Stored even when no item is hit, so Move can hide the hint once the pointer leaves this
    // cell.
    hintCell_ = hit.Cell;
    if (!hit.Item || hit.InGapStrip)
        return false;
    TItemRef item(hit.Item);
    const QStringList& lines = item->Text()->Lines();
    // Plain text keeps its lines separated by '\r'.
    QString text = lines.join(QLatin1Char('\r'));
    if (text.startsWith(QLatin1String("{\\"))) {
        // Never through the inplace editor: that would replace an edit in
        // progress. The reader gives the text alone.
        text = RtfToPlainText(lines.join(QStringLiteral("\r\n")));
    } else if (isMarkup(text)) {
        text = lines.join(QString());
        // Without HTMLHint, the markup is run through DrawMarkupText on the grid canvas and its
        // plain output becomes the hint.
        if (!planner_.HTMLHint()) {
            TCanvas& canvas = grid_.Canvas();
            canvas.Font().Assign(item->Font());
            QString anchor, plain;
            int w = 0, h = 0;
            DrawMarkupText(canvas, text, grid_.ClientRect(), planner_.PlannerImages(), 0, 0, false, true, true, true,
                           planner_.URLColor(), anchor, plain, w, h);
            text = plain;
        }
    }
    info.HintStr = text;
    QPointer<TPlannerGrid> alive(&grid_);
    // The handler may change the text in info.HintStr before it shows.
    fire(planner_.OnItemHint, &planner_, item.Get(), info.HintStr);
    if (!alive)
        return false;
    // Limiting the hint to the cell makes it be asked for again in another cell.
    info.CursorRect = hit.CellRect;
    return true;
}

// --- drops of other controls ---------------------------------------------

void TPlannerMouse::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    QPointer<TPlannerGrid> alive(&grid_);
    const TGridCoord cell = grid_.MouseCoord(X, Y);
    if (planner_.OnDragOver) {
        // Accept is reset to true before each handler, so each one starts from accepting.
        Accept = true;
        planner_.OnDragOver(&grid_, Source, X, Y, State, Accept);
        if (!alive)
            return;
    }
    if (planner_.OnDragOverCell) {
        Accept = true;
        const QPoint c = planner_.XYToCell(X, Y);
        planner_.OnDragOverCell(&grid_, Source, c.x(), c.y(), State, Accept);
        if (!alive)
            return;
    }
    const TGridHit hit = TGridHitTest(planner_, grid_).At(X, Y);
    if (hit.Item && planner_.OnDragOverItem)
        planner_.OnDragOverItem(&grid_, Source, cell.X, cell.Y, hit.Item, State, Accept);
}

void TPlannerMouse::DragDrop(TObject* Source, int X, int Y)
{
    QPointer<TPlannerGrid> alive(&grid_);
    const TGridCoord cell = grid_.MouseCoord(X, Y);
    // The item is taken before any event, through a guarded reference, since the drop handlers may
    // free it.
    TItemRef item(TGridHitTest(planner_, grid_).At(X, Y).Item);
    fire(planner_.OnDragDrop, &grid_, Source, X, Y);
    if (!alive)
        return;
    if (planner_.OnDragDropCell) {
        const QPoint c = planner_.XYToCell(X, Y);
        planner_.OnDragDropCell(&grid_, Source, c.x(), c.y());
        if (!alive)
            return;
    }
    if (item && planner_.OnDragDropItem)
        planner_.OnDragDropItem(&grid_, Source, cell.X, cell.Y, item.Get());
}
