/*
 * Implements a planner item: its look, its place (begin and end slots along the time axis, a
 * position across), its run-time states, and the texts and times derived from its place. Most
 * setters store a value and call InvalidateItem, which asks the host to repaint the header or the
 * item's cells, unless the collection is inside an update. Place setters first let a linked item
 * follow, then hide the item, store the new slot with its minute value, have the collection redo
 * the layout and show the item again. Without a collection or host most calls only store values.
 */
#include "planner/model/TPlannerItem.h"

#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerGeometry.h"
#include "planner/model/TPlannerHost.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "platform/core/TComponent.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TRect.h"
#include "platform/text/FormatDateTime.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <limits>

// Defaults come from the host only when the collection is a TPlannerItems with a host; otherwise
// the member defaults stay. The end is set one slot past the begin, so a new item covers exactly
// one slot. The OnChange handlers are attached after the defaults are copied, so copying the
// default font requests no repaint.
TPlannerItem::TPlannerItem(TCollection* Collection)
    : TCollectionItem(Collection)
    , items_(dynamic_cast<TPlannerItems*>(Collection))
    , captionFont_(std::make_unique<TFont>())
    , font_(std::make_unique<TFont>())
    , text_(std::make_unique<TStringList>())
    , imageIndexes_(std::make_unique<TPlannerIntList>(this))
{
    // The name carries the index the item has in the collection at construction.
    name_ = QStringLiteral("PlannerItem") + QString::number(Index());
    if (TPlannerHost* host = Host()) {
        const TNewItemDefaults defaults = host->NewItemDefaults();
        allowOverlap_ = defaults.AllowOverlap;
        if (defaults.Font) {
            font_->Assign(defaults.Font);
            captionFont_->Assign(defaults.Font);
        }
        trackColor_ = defaults.TrackColor;
        itemBegin_ = defaults.ItemBegin;
        itemEnd_ = itemBegin_ + 1;
        visible_ = defaults.Visible;
    }
    text_->OnChange = [this](TObject*) { InvalidateItem(); };
    font_->OnChange = [this](TGraphicsObject*) { InvalidateItem(); };
    captionFont_->OnChange = [this](TGraphicsObject*) { InvalidateItem(); };
}

// The host lets go of the item and guarded references are cleared first. The selection then moves
// on, and SetVisibleFlag(false) requests a repaint of the cells the item covered. The collection
// forgets the item only at the end, while Items() still finds it.
TPlannerItem::~TPlannerItem()
{
    imageIndexes_.reset();
    if (TPlannerHost* host = Host())
        host->ItemGoing(this);
    // Links and other guarded references to this item end here.
    TItemRef::ClearAll(firstRef_);
    // ItemObject is deleted only when OwnsItemObject was set; otherwise it stays with whoever made
    // it.
    if (ownsItemObject_ && ItemObject) {
        delete ItemObject;
        ItemObject = nullptr;
    }
    TPlannerItems* items = Items();
    // When this item is the selected one, the selection moves on before the item is gone.
    if (items && items->SelectedItem() == this)
        items->SelectNext();
    font_.reset();
    captionFont_.reset();
    SetVisibleFlag(false);
    text_.reset();
    if (items)
        items->ForgetItem(this);
    // The base class now leaves the collection, which re-runs the layout.
}

TPlannerItems* TPlannerItem::Items() const
{
    // Checked once at construction: this is asked on every repaint request.
    return Collection() ? items_ : nullptr;
}

TPlannerHost* TPlannerItem::Host() const
{
    // Null when the item is outside a collection or its collection has no host; callers check it.
    TPlannerItems* items = Items();
    return items ? items->Host() : nullptr;
}

// --- repaint requests ---------------------------------------------------

void TPlannerItem::StoreAndRepaint(auto& field, const auto& value)
{
    // Stores and repaints even when the value is unchanged, unlike ChangeAndRepaint below.
    field = value;
    InvalidateItem();
}

void TPlannerItem::ChangeAndRepaint(auto& field, const auto& value)
{
    // Equal values return here with no repaint request.
    if (field == value)
        return;
    field = value;
    InvalidateItem();
}

void TPlannerItem::InvalidateItem()
{
    TPlannerItems* items = Items();
    TPlannerHost* host = Host();
    // Nothing is sent while the collection counts an update (UpdateCount above 0).
    if (!items || !host || items->UpdateCount() > 0)
        return;
    // A header item asks for the header items to be redrawn instead of grid cells.
    if (inHeader_) {
        host->HeaderItemsChanged();
        return;
    }
    Painted = false;
    int first = itemBegin_;
    int last = itemEnd_;
    // The range starts as the item's begin and end; GroupRange takes both by reference and may
    // change them before they go to the host.
    items->GroupRange(first, last, itemPos_);
    host->ItemAreaChanged(itemPos_, first, last);
}

// Narrows a cell rectangle to the item's share across its position, using SubColumnSpan. Across
// means left to right when Vertical and top to bottom otherwise, and the matching Width or Height
// is the extent. start and end are references into the copy Rect, so the returned rectangle is
// changed in place.
TRect TPlannerItem::SubColumnRect(TRect Rect, int Width, bool Vertical, int Height) const
{
    const TPlannerHost* host = Host();
    const int gap = host ? host->ItemGap() : 0;
    int& start = Vertical ? Rect.Left : Rect.Top;
    int& end = Vertical ? Rect.Right : Rect.Bottom;
    if (Conflicts > 1) {
        const TSpan span = SubColumnSpan(Vertical ? Width : Height, Conflicts, ConflictPos, gap);
        // end uses start before span.Begin moves it; in the other order the end would shift by
        // Begin as well.
        end = start + span.End;
        start += span.Begin;
    } else {
        // A lone item keeps the whole cell, whatever width it was given.
        end -= gap;
    }
    return Rect;
}

// --- published setters --------------------------------------------------

void TPlannerItem::SetAlignment(TAlignment value) { StoreAndRepaint(alignment_, value); }
void TPlannerItem::SetAllowOverlap(bool value) { ChangeAndRepaint(allowOverlap_, value); }
void TPlannerItem::SetAttachement(const QString& value) { ChangeAndRepaint(attachement_, value); }
void TPlannerItem::SetBrushStyle(TBrushStyle value) { ChangeAndRepaint(brushStyle_, value); }
void TPlannerItem::SetCaptionAlign(TAlignment value) { ChangeAndRepaint(captionAlign_, value); }
void TPlannerItem::SetCaptionBkg(TColor value) { ChangeAndRepaint(captionBkg_, value); }
void TPlannerItem::SetCaptionType(TCaptionType value) { ChangeAndRepaint(captionType_, value); }
void TPlannerItem::SetCaptionText(const QString& value) { StoreAndRepaint(captionText_, value); }
void TPlannerItem::SetColor(TColor value) { StoreAndRepaint(color_, value); }
void TPlannerItem::SetImageID(int value) { StoreAndRepaint(imageID_, value); }
void TPlannerItem::SetLayer(int value)
{
    // The position's layout state is dropped only when the layer really changes; the repaint
    // follows either way.
    if (layer_ != value)
        ForgetLayout();
    StoreAndRepaint(layer_, value);
}
void TPlannerItem::SetPopupMenu(TPopupMenu* value)
{
    // No repaint follows, since the menu is not drawn. A non-null menu is handed to the host to
    // watch.
    popupMenu_ = value;
    if (TPlannerHost* host = Host(); host && value)
        host->WatchPopupMenu(value);
}
void TPlannerItem::SetShape(TPlannerShape value) { StoreAndRepaint(shape_, value); }
void TPlannerItem::SetSelectColor(TColor value) { ChangeAndRepaint(selectColor_, value); }
void TPlannerItem::SetSelected(bool value) { ChangeAndRepaint(selected_, value); }
void TPlannerItem::SetShowSelection(bool value) { StoreAndRepaint(showSelection_, value); }
void TPlannerItem::SetTrackColor(TColor value) { StoreAndRepaint(trackColor_, value); }
void TPlannerItem::SetTrackVisible(bool value) { StoreAndRepaint(trackVisible_, value); }
void TPlannerItem::SetURL(const QString& value) { ChangeAndRepaint(url_, value); }
void TPlannerItem::SetWordWrap(bool value) { ChangeAndRepaint(wordWrap_, value); }
void TPlannerItem::SetVisible(bool value)
{
    // The layout state is dropped only on a real change; SetVisibleFlag then stores the flag and
    // repaints.
    if (visible_ != value)
        ForgetLayout();
    SetVisibleFlag(value);
}

void TPlannerItem::ForgetLayout()
{
    // The layout keeps what it found between moves; whether an item takes
    // a sub-column is part of that.
    if (TPlannerItems* items = Items())
        items->ForgetLayoutState(itemPos_);
}

// Used directly where the layout must stay, as by the place setters that hide an item while it
// moves.
void TPlannerItem::SetVisibleFlag(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    InvalidateItem();
}

void TPlannerItem::SetBackground(bool value)
{
    if (background_ != value) {
        background_ = value;
        // A background item is scenery: never edited, moved or overlapped,
        // whichever way the flag changed.
        readOnly_ = true;
        fixedPos_ = true;
        fixedSize_ = true;
        allowOverlap_ = false;
    }
    // The repaint is requested even when the flag was unchanged.
    InvalidateItem();
}

void TPlannerItem::SetCaptionFont(const TFont* value)
{
    // A null font leaves the caption font as it is but still requests a repaint.
    if (value)
        captionFont_->Assign(value);
    InvalidateItem();
}

void TPlannerItem::SetFont(const TFont* value)
{
    if (value)
        font_->Assign(value);
    InvalidateItem();
}

void TPlannerItem::SetText(const TStringList* value)
{
    if (value)
        text_->Assign(value);
    InvalidateItem();
}

// The layout state is dropped while the item still counts as a grid item, and the collection's
// header item list is rebuilt. InvalidateItem reads the new flag, so an item leaving the header
// repaints its grid cells. The header is told in both directions.
void TPlannerItem::SetInHeader(bool value)
{
    if (inHeader_ == value)
        return;
    ForgetLayout();
    inHeader_ = value;
    if (TPlannerItems* items = Items())
        items->ForgetHeaderItems();
    InvalidateItem();
    if (TPlannerHost* host = Host())
        host->HeaderItemsChanged();
}

// --- place setters ------------------------------------------------------

namespace {
bool outsideDisplay(const TPlannerHost* host, int slot)
{
    // Both DisplayStart and DisplayEnd count as inside.
    return slot < host->Display()->DisplayStart() || slot > host->Display()->DisplayEnd();
}

// Slots come from callers and stored forms unchecked: sums and minute
// counts are taken in 64 bits and held at the ends of int, never wrapped.
int saturated(qint64 value)
{
    // For example, 2147483647 + 1 gives 2147483647, not a negative number.
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int slotMinutes(const TPlannerHost* host, int slot)
{
    // For example, DisplayStart 16, DisplayUnit 30 and slot 2 give (16 + 2) * 30 = 540.
    return saturated((qint64(host->Display()->DisplayStart()) + slot) * host->Display()->DisplayUnit());
}
} // namespace

// Lets the linked item follow a move of delta slots of this item's begin or end, and says whether
// the move may go on. LinkUpdating stops the recursion: the linked item's setters reach FollowLink
// again, find the flag set and return true. A full link or a same-edge link moves that edge of the
// linked item; a ...Move link shifts it whole. For example, delta 2 on the end with ltLinkEndMove
// shifts linked 5..8 to 7..10. A linked edge leaving the displayed slots refuses the move for both
// items.
bool TPlannerItem::FollowLink(int delta, bool endEdge)
{
    TPlannerItems* items = Items();
    TPlannerHost* host = Host();
    // No link, no host, or a follow already under way lets the move go on untouched.
    if (!LinkedItem || !host || items->LinkUpdating())
        return true;
    items->SetLinkUpdating(true);
    bool allowed = true;
    TPlannerItem* linked = LinkedItem;
    const TLinkType sameEdge = endEdge ? ltLinkEndEnd : ltLinkBeginBegin;
    const TLinkType wholeMove = endEdge ? ltLinkEndMove : ltLinkBeginMove;
    if (LinkType == ltLinkFull || LinkType == sameEdge) {
        const int moved = saturated(qint64(endEdge ? linked->ItemEnd() : linked->ItemBegin()) + delta);
        allowed = !outsideDisplay(host, moved);
        if (allowed)
            endEdge ? linked->SetItemEnd(moved) : linked->SetItemBegin(moved);
    } else if (LinkType == wholeMove) {
        const int begin = saturated(qint64(linked->ItemBegin()) + delta);
        const int end = saturated(qint64(linked->ItemEnd()) + delta);
        allowed = !outsideDisplay(host, begin) && !outsideDisplay(host, end);
        // The edge that moved leads, as the item itself moved it first.
        if (allowed && endEdge) {
            linked->SetItemEnd(end);
            linked->SetItemBegin(begin);
        } else if (allowed) {
            linked->SetItemBegin(begin);
            linked->SetItemEnd(end);
        }
    }
    items->SetLinkUpdating(false);
    return allowed;
}

void TPlannerItem::ShowAtNewPlace(int oldBegin, int oldEnd, int oldPos)
{
    // Laid out before the repaint of the new place: the collection's
    // searches then read a layout that knows where the item is now.
    visible_ = true;
    if (TPlannerItems* items = Items())
        items->ItemPlaceChanged(this, oldBegin, oldEnd, oldPos);
    InvalidateItem();
}

// The linked item moves first, and a refusal leaves this item unchanged. The item is then hidden,
// which repaints its old cells, and the slot and its minute value are stored before it shows at
// the new place. For example, value 12 with end 10 passes delta 2 to the link.
void TPlannerItem::SetItemEnd(int value)
{
    if (!FollowLink(saturated(qint64(value) - itemEnd_), true))
        return;
    SetVisibleFlag(false);
    const int oldEnd = itemEnd_;
    itemEnd_ = value;
    if (TPlannerHost* host = Host())
        ItemEndPrecise = slotMinutes(host, value);
    ShowAtNewPlace(itemBegin_, oldEnd, itemPos_);
}

// Same order as SetItemEnd. Negative values store as 0, so -3 stores begin 0 and the minutes of
// slot 0.
void TPlannerItem::SetItemBegin(int value)
{
    if (!FollowLink(saturated(qint64(value) - itemBegin_), false))
        return;
    SetVisibleFlag(false);
    const int oldBegin = itemBegin_;
    itemBegin_ = std::max(value, 0);
    if (TPlannerHost* host = Host())
        ItemBeginPrecise = slotMinutes(host, itemBegin_);
    ShowAtNewPlace(oldBegin, itemEnd_, itemPos_);
}

// The linked item shifts by the same number of positions. LinkUpdating is set so its own
// SetItemPos does not shift this item back. The item is hidden and its old cells repainted before
// itemPos_ changes, since InvalidateItem reads itemPos_.
void TPlannerItem::SetItemPos(int value)
{
    if (value == itemPos_)
        return;
    TPlannerItems* items = Items();
    if (LinkedItem && items && items->Host() && !items->LinkUpdating()) {
        items->SetLinkUpdating(true);
        LinkedItem->SetItemPos(LinkedItem->ItemPos() + (value - itemPos_));
        items->SetLinkUpdating(false);
    }
    SetVisibleFlag(false);
    InvalidateItem();
    const int oldPos = itemPos_;
    itemPos_ = value;
    // The collection is given the old position along with the item.
    if (items)
        items->ItemChangedPosition(this, oldPos);
    ShowAtNewPlace(itemBegin_, itemEnd_, oldPos);
}

void TPlannerItem::SetBeginEnd(int NewBegin, int NewEnd)
{
    // Only the edges that differ are set, so an unchanged edge neither moves a linked item nor
    // repaints. The begin goes before the end.
    if (NewBegin != itemBegin_)
        SetItemBegin(NewBegin);
    if (NewEnd != itemEnd_)
        SetItemEnd(NewEnd);
}

// Moves begin, end and position as one change. HoldLayoutFor(this) is set around the three
// setters, and one ItemPlaceChanged with the place from before all three follows, then one
// repaint. Inside an update, with no collection, or while the layout is already held, the setters
// run one by one.
void TPlannerItem::SetPlace(int NewBegin, int NewEnd, int NewPos)
{
    TPlannerItems* items = Items();
    if (!items || items->UpdateCount() > 0 || items->LayoutHeldFor()) {
        SetItemBegin(NewBegin);
        SetItemEnd(NewEnd);
        SetItemPos(NewPos);
        return;
    }
    const int oldBegin = itemBegin_;
    const int oldEnd = itemEnd_;
    const int oldPos = itemPos_;
    items->HoldLayoutFor(this);
    SetItemBegin(NewBegin);
    SetItemEnd(NewEnd);
    SetItemPos(NewPos);
    // The hold is released before ItemPlaceChanged is called.
    items->HoldLayoutFor(nullptr);
    items->ItemPlaceChanged(this, oldBegin, oldEnd, oldPos);
    InvalidateItem();
}

// Moves the item one drag step while part of it may lie beyond the shown slots. BeginCrossing and
// EndCrossing count the slots cut off before slot 0 and after SlotCount, and a step uses them up
// before a visible edge moves. For example, begin 0, BeginCrossing 3 and step +2 give
// BeginCrossing 1 with the begin staying 0. Offset is shifted by the step whenever the begin is
// pinned.
void TPlannerItem::MoveWithCrossing(int NewBegin, int NewEnd, int NewPos, int& Offset)
{
    const int delta = NewBegin - itemBegin_;
    if (BeginCrossing != 0) {
        BeginCrossing -= delta;
        if (BeginCrossing < 0) {
            NewBegin = itemBegin_ + BeginCrossing;
            BeginCrossing = 0;
        } else {
            NewBegin = itemBegin_;
        }
        Offset -= delta;
    }
    if (EndCrossing != 0) {
        EndCrossing += delta;
        if (EndCrossing < 0) {
            NewEnd = itemEnd_ + EndCrossing;
            EndCrossing = 0;
        } else {
            // The end stays put while cut-off slots remain: end 48, EndCrossing 3 and step -2 give
            // EndCrossing 1 and end 48.
            NewEnd -= delta;
        }
    }
    // A begin pushed before slot 0 is cut there and the cut-off slots are kept; NewBegin -2 gives
    // begin 0 and BeginCrossing 2.
    if (NewBegin < 0) {
        BeginCrossing = -NewBegin;
        NewBegin = 0;
        Offset -= delta;
    }
    if (TPlannerHost* host = Host()) {
        const int slotCount = host->Display()->SlotCount();
        // An end past SlotCount is cut the same way: SlotCount 48 and NewEnd 50 give end 48 and
        // EndCrossing 2.
        if (NewEnd > slotCount) {
            EndCrossing = NewEnd - slotCount;
            NewEnd = slotCount;
        }
    }
    // One place change: one layout and one repaint for the whole step.
    SetPlace(NewBegin, NewEnd, NewPos);
}

// Recomputes the slots from the stored minute values and returns whether they moved. The begin
// rounds down and the end rounds up: unit 30, start 16 and minutes 545..610 give slots 2..5. The
// slots are stored directly, so no link follows and no layout runs; only a repaint is requested.
bool TPlannerItem::RederivePlace()
{
    TPlannerHost* host = Host();
    if (!host)
        return false;
    const int unit = host->Display()->DisplayUnit();
    const int start = host->Display()->DisplayStart();
    const int begin = ItemBeginPrecise / unit - start;
    const int end = ItemEndPrecise / unit - start + (ItemEndPrecise % unit != 0 ? 1 : 0);
    if (begin == itemBegin_ && end == itemEnd_)
        return false;
    itemBegin_ = begin;
    itemEnd_ = end;
    InvalidateItem();
    return true;
}

// --- run-time states ----------------------------------------------------

void TPlannerItem::SetFocus(bool value)
{
    TPlannerHost* host = Host();
    // A focus change while the host's component is being destroyed is dropped, so nothing is
    // reported to a control that is going away.
    if (focus_ == value || (host && host->HostComponent()->IsDestroying()))
        return;
    focus_ = value;
    if (host)
        host->ItemFocusChanged(this);
    InvalidateItem();
}

// Reports to the host and repaints only on a real change.
void TPlannerItem::SetActive(bool value)
{
    if (active_ == value)
        return;
    active_ = value;
    if (TPlannerHost* host = Host())
        host->ItemActiveChanged(this);
    InvalidateItem();
}

void TPlannerItem::CommitChange()
{
    // Requests no repaint itself.
    if (TPlannerHost* host = Host())
        host->NotifyItemUpdate(this);
}

QString TPlannerItem::ItemText() const
{
    // Lines are joined with a carriage return (character 13), with none after the last line.
    return text_->Lines().join(QChar(13));
}

// --- times and texts ----------------------------------------------------

namespace {
// The day of a half-day slot counted from the period's first day, rounded
// down, so that slots before the period fall on the days before it.
int floorHalf(int slot)
{
    // For example, slot 5 gives 2, slot -1 gives -1, slot -2 gives -1 and slot -3 gives -2.
    return slot >= 0 ? slot / 2 : -((1 - slot) / 2);
}
} // namespace

QString TPlannerItem::DateText(TDateTime date) const
{
    // Uses Host() unchecked; its only caller, CaptionString, returns before this when there is no
    // host.
    return FormatDateTime(Host()->Mode()->DateTimeFormat(), date);
}

// ctNone and ctText give the caption text alone. Other types build a time text by planner type,
// and ctTimeText adds a space and the caption text after it. Cut-off slots widen the shown dates,
// so an item clipped at the display's edge still shows its own first and last day.
QString TPlannerItem::CaptionString() const
{
    TPlannerHost* host = Host();
    if (captionType_ == ctNone || captionType_ == ctText || !host)
        return captionText_;
    const TTimeAxis axis = host->Axis();
    const TDateTime start = axis.StartDate();
    QString time;
    switch (host->Mode()->PlannerType()) {
    case plDay:
        time = axis.TimeText(static_cast<unsigned>(ItemBeginPrecise)) + " - " +
               axis.TimeText(static_cast<unsigned>(ItemEndPrecise));
        break;
    case plWeek: {
        const int weekStart = host->Mode()->WeekStart();
        // Day names count from WeekStart. The end is exclusive, so the last day named is itemEnd_
        // - 1, and a one-slot item shows a single day.
        time = host->GetDayName(itemBegin_ - weekStart);
        if (itemBegin_ + 1 < itemEnd_)
            time += " - " + host->GetDayName(itemEnd_ - weekStart - 1);
        break;
    }
    case plMonth:
    case plDayPeriod:
        time = DateText(start + itemBegin_ - BeginCrossing);
        if (itemBegin_ + 1 < itemEnd_)
            time += " - " + DateText(start + itemEnd_ + EndCrossing - 1);
        break;
    case plHalfDayPeriod: {
        const int b = itemBegin_ - BeginCrossing;
        const int e = itemEnd_ + EndCrossing;
        // Slot 2d is the morning of day d, 2d + 1 its afternoon; the last
        // slot covered is e - 1.
        const QString first = DateText(start + floorHalf(b)) + (b - 2 * floorHalf(b) == 1 ? " PM" : " AM");
        const QString last = DateText(start + floorHalf(e - 1)) + (e - 1 - 2 * floorHalf(e - 1) == 1 ? " PM" : " AM");
        time = first + " - " + last;
        break;
    }
    // No time text here, so ctTimeText gives a space followed by the caption text.
    case plCustom:
        break;
    }
    if (captionType_ == ctTimeText)
        return time + ' ' + captionText_;
    return time;
}

// Text of the first covered time. It is empty without a host or for other planner types, and day
// planners count back by the cut-off slots.
QString TPlannerItem::StartTimeString() const
{
    TPlannerHost* host = Host();
    if (!host)
        return QString();
    const TTimeAxis axis = host->Axis();
    switch (host->Mode()->PlannerType()) {
    case plDay: return axis.TimeText(static_cast<unsigned>(ItemBeginPrecise));
    case plMonth:
    case plDayPeriod: return DateToStr(axis.StartDate() + itemBegin_ - BeginCrossing);
    case plHalfDayPeriod: return DateToStr(axis.StartDate() + floorHalf(itemBegin_ - BeginCrossing));
    default: return QString();
    }
}

QString TPlannerItem::EndTimeString() const
{
    TPlannerHost* host = Host();
    if (!host)
        return QString();
    const TTimeAxis axis = host->Axis();
    switch (host->Mode()->PlannerType()) {
    case plDay: return axis.TimeText(static_cast<unsigned>(ItemEndPrecise));
    // plMonth counts from MonthStart with the end slot itself. plDayPeriod takes the last covered
    // day, end - 1, plus the cut-off slots.
    case plMonth: return DateToStr(axis.MonthStart() + itemEnd_);
    case plDayPeriod: return DateToStr(axis.StartDate() + itemEnd_ - 1 + EndCrossing);
    case plHalfDayPeriod: return DateToStr(axis.StartDate() + floorHalf(itemEnd_ + EndCrossing - 1));
    default: return QString();
    }
}

QString TPlannerItem::TimeString() const
{
    return StartTimeString() + " - " + EndTimeString();
}

namespace {
// A time of day from minutes, after folding whole days away.
TDateTime timeOfDay(int minutes)
{
    // For example, 1500 minutes folds to 60, which is 01:00; any negative count gives time 0.
    while (minutes >= 1440)
        minutes -= 1440;
    if (minutes < 0)
        return 0;
    return EncodeTime(minutes / 60, minutes % 60, 0, 0);
}

int minutesOf(TDateTime time)
{
    // Seconds and milliseconds are dropped.
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(time, hour, minute, second, msec);
    return hour * 60 + minute;
}
} // namespace

// plDay uses the stored minute value. The day planners count the slot from SlotOrigin in days or
// half days, so slot 3 in plHalfDayPeriod is SlotOrigin + 1.5.
TDateTime TPlannerItem::PlaceTime(int precise, int slot) const
{
    TPlannerHost* host = Host();
    if (!host)
        return 0;
    const TTimeAxis axis = host->Axis();
    switch (host->Mode()->PlannerType()) {
    case plDay: return timeOfDay(precise);
    case plMonth:
    case plDayPeriod: return axis.SlotOrigin() + slot;
    case plHalfDayPeriod: return axis.SlotOrigin() + slot * 0.5;
    default: return 0;
    }
}

TDateTime TPlannerItem::ItemStartTime() const
{
    return PlaceTime(ItemBeginPrecise, itemBegin_);
}

TDateTime TPlannerItem::ItemEndTime() const
{
    return PlaceTime(ItemEndPrecise, itemEnd_);
}

void TPlannerItem::SetItemStartTime(TDateTime value)
{
    TPlannerHost* host = Host();
    if (!host)
        return;
    const TPlannerDisplay* display = host->Display();
    const TTimeAxis axis = host->Axis();
    const TDateTime start = axis.StartDate();
    const TDateTime end = axis.EndDate();
    switch (host->Mode()->PlannerType()) {
    case plDay: {
        const int minutes = minutesOf(value);
        // For example, 9:10 with unit 30 and start 16 gives 550 / 30 - 16 = 2. SetItemBegin stores
        // the slot's minutes, 540, so the exact 550 is written after it.
        SetItemBegin(minutes / display->DisplayUnit() - display->DisplayStart());
        ItemBeginPrecise = minutes;
        break;
    }
    case plMonth:
    case plDayPeriod:
        // A date strictly between StartDate and EndDate gives the rounded day offset. Any other
        // date gives begin 0, with the rounded days from the date to StartDate kept as
        // BeginCrossing.
        BeginCrossing = 0;
        if (value > start && value < end)
            SetItemBegin(static_cast<int>(std::nearbyint(value - start)));
        else {
            BeginCrossing = static_cast<int>(std::nearbyint(start - value));
            SetItemBegin(0);
        }
        break;
    case plHalfDayPeriod:
        BeginCrossing = 0;
        if (value > start && value < end)
            SetItemBegin(static_cast<int>(std::trunc((value - start) * 2)));
        else {
            // For example, 1.2 days before StartDate gives trunc(2.4 + 1) = 3 cut-off half days.
            BeginCrossing = static_cast<int>(std::trunc((start - value) * 2 + 1));
            SetItemBegin(0);
        }
        break;
    default:
        break;
    }
}

void TPlannerItem::SetItemEndTime(TDateTime value)
{
    TPlannerHost* host = Host();
    if (!host)
        return;
    const TPlannerDisplay* display = host->Display();
    const TTimeAxis axis = host->Axis();
    const TDateTime start = axis.StartDate();
    const TDateTime end = axis.EndDate();
    switch (host->Mode()->PlannerType()) {
    case plDay: {
        const int minutes = minutesOf(value);
        // The end rounds up to the slot holding the last minute. 9:30 with unit 30 and start 16
        // gives (570 - 1) / 30 - 16 + 1 = 3, and 9:31 gives 4.
        SetItemEnd((minutes - 1) / display->DisplayUnit() - display->DisplayStart() + 1);
        // Written after SetItemEnd, which would store the slot's round minutes.
        ItemEndPrecise = minutes;
        break;
    }
    case plMonth:
    case plDayPeriod:
        // EndCrossing is set before SetItemEnd, and the end adds 1 so the given day is covered.
        EndCrossing = value > end ? static_cast<int>(std::nearbyint(value - end)) : 0;
        SetItemEnd(static_cast<int>(std::nearbyint(value - start)) + 1);
        break;
    case plHalfDayPeriod:
        EndCrossing = 0;
        SetItemEnd(static_cast<int>(std::trunc((value - start) * 2 + 1)));
        // Here EndCrossing is cleared before SetItemEnd and set afterwards for a time past
        // EndDate.
        if (value > end)
            EndCrossing = static_cast<int>(std::nearbyint((value - end) * 2));
        break;
    default:
        break;
    }
}

// --- copying ------------------------------------------------------------

void TPlannerItem::Assign(const TPersistent* Source)
{
    // Copies through the public setters, so the place goes first, a linked item follows it, and
    // most fields request a repaint. Background comes after ReadOnly, FixedSize and FixedPos and
    // may set them again when it changes. AllowOverlap comes after Background and keeps the
    // source's value.
    const auto* source = dynamic_cast<const TPlannerItem*>(Source);
    if (!source || source == this)
        return;
    SetItemPos(source->ItemPos());
    SetItemBegin(source->ItemBegin());
    SetItemEnd(source->ItemEnd());
    SetColor(source->Color());
    // Text goes straight into the owned list rather than through SetText.
    text_->Assign(source->Text());
    SetReadOnly(source->ReadOnly());
    SetFixedSize(source->FixedSize());
    SetFixedPos(source->FixedPos());
    SetCaptionType(source->CaptionType());
    SetImageID(source->ImageID());
    SetAlignment(source->Alignment());
    SetName(source->Name());
    SetVisible(source->Visible());
    SetTag(source->Tag());
    SetTrackColor(source->TrackColor());
    SetTrackVisible(source->TrackVisible());
    SetCaptionText(source->CaptionText());
    SetEditMask(source->EditMask());
    SetInplaceEdit(source->InplaceEdit());
    SetLayer(source->Layer());
    SetFont(source->Font());
    SetBackground(source->Background());
    SetAllowOverlap(source->AllowOverlap());
    SetSelected(source->Selected());
    SetSelectColor(source->SelectColor());
    SetCaptionBkg(source->CaptionBkg());
    SetCaptionAlign(source->CaptionAlign());
    SetCaptionFont(source->CaptionFont());
    SetCaptionType(source->CaptionType());
    SetBrushStyle(source->BrushStyle());
    SetInHeader(source->InHeader());
    SetOwnsItemObject(source->OwnsItemObject());
    SetSelected(source->Selected());
    SetSelectColor(source->SelectColor());
    SetShape(source->Shape());
    SetPopupMenu(source->PopupMenu());
    SetShowSelection(source->ShowSelection());
    SetDBTag(source->DBTag());
    SetWordWrap(source->WordWrap());
    SetAttachement(source->Attachement());
    SetURL(source->URL());
}
