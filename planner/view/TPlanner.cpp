/*
 * Builds the planner control: its child controls (caption panel, header bar, two navigator
 * buttons, grid) and the model and option objects, which it keeps in step. Option objects report
 * through Changed, which dispatches to the Apply methods; these copy option values into the child
 * controls and then lay the children out again, or to UpdateAxis when the time axis changes.
 * Positions are the item columns, or rows when time runs across. SetPositions, InsertPosition,
 * DeletePosition and MovePosition keep the header captions, the cell colours and the items'
 * ItemPos in step. A one-second timer, on only while the current time or current item is shown,
 * repaints the slot line that holds the current time.
 */
#include "planner/view/TPlanner.h"

#include "planner/model/TNavigatorButtons.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/view/TItemEditors.h"
#include "platform/controls/TInplaceRichEdit.h"
#include "planner/view/TPlannerGrid.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TBackground.h"
#include "planner/model/TPlannerHTMLOptions.h"
#include "planner/model/TPlannerPrintOptions.h"
#include "planner/model/TPlannerScrollBar.h"
#include "planner/view/TPlannerPanel.h"
#include "planner/model/TPlannerSideBar.h"
#include "planner/model/TWeekDays.h"
#include "planner/view/TZelHeader.h"
#include "planner/view/NavigatorGlyphs.h"
#include "planner/view/PlannerMetrics.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TImageList.h"

using PlannerMetrics::NavigatorButtonWidth;

namespace {
// Passed to SetTimer and checked in Timer; timerId_ holds it while the timer runs.
constexpr int CurrentTimeTimer = 1;
} // namespace

TPlanner::TPlanner(TComponent* AOwner, QWidget* parent) : TCustomControl(AOwner, parent)
{
    SetBounds(0, 0, 200, 250);
    // Any font change repaints the whole control.
    Font().OnChange = [this](TGraphicsObject*) { Invalidate(); };
    navigatorButtons_ = std::make_unique<TNavigatorButtons>(this);
    headerControl_ = new TZelHeader(this, this);
    prevButton_ = new TSpeedButton(this, this);
    nextButton_ = new TSpeedButton(this, this);
    mode_ = std::make_unique<TPlannerMode>(this);
    grid_ = new TPlannerGrid(this, this);
    editors_ = std::make_unique<TItemEditors>(*this, *grid_);
    header_ = std::make_unique<TPlannerHeader>(this);
    captionPanel_ = new TPlannerPanel(this, this);
    caption_ = std::make_unique<TPlannerCaption>(this, QStringLiteral("TPlanner"));
    sidebar_ = std::make_unique<TPlannerSideBar>(this);
    display_ = std::make_unique<TPlannerDisplay>(this);
    items_ = std::make_unique<TPlannerItems>(this);
    printOptions_ = std::make_unique<TPlannerPrintOptions>();
    htmlOptions_ = std::make_unique<TPlannerHTMLOptions>();
    scrollBarStyle_ = std::make_unique<TPlannerScrollBar>(this);
    inactiveDays_ = std::make_unique<TWeekDays>();
    hiddenItems_ = std::make_unique<TPlannerItems>(this);
    background_ = std::make_unique<TBackground>(this);
    // The default item belongs to hiddenItems_, not items_; SetDefaultItem copies values into it.
    defaultItem_ = hiddenItems_->Add();
    inactiveDays_->OnChanged = [this](TWeekDays*) { RebuildInactiveDays(); };
    // First build of the inactive-day bit set, before any change has been reported.
    RebuildInactiveDays();
    dayNames_ = std::make_unique<TStringList>();
    dayNames_->SetLines({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
    dayNames_->OnChange = [this](TObject*) { Invalidate(); };
    CreateChildControls();
    SetColor(clWindow);
    ApplyCaption();
    ApplySidebar();
    SetPositions(3);
    // Positions starts at 3 already; the setter above returned early, so
    // the per-position structures are made here.
    header_->Captions()->BeginUpdate();
    // The test is <= so the caption list holds positions + 1 entries: position p's caption sits at
    // index p + 1, as InsertPosition and MovePosition use it.
    while (header_->Captions()->Count() <= positions_)
        header_->Captions()->Add(QString());
    header_->Captions()->EndUpdate();
    // One colour array per position.
    while (grid_->CellColors().Count() < positions_)
        grid_->CellColors().Add();
    // Children are placed before the grid lays out its columns; UpdateAxis then sets the slot
    // count along the time axis.
    LayoutChildren();
    LayoutGrid();
    UpdateAxis();
}

void TPlanner::CreateChildControls()
{
    grid_->SetVisible(true);
    grid_->SetBorderStyle(bsSingle);
    grid_->SetCtl3D(false);
    grid_->SetShowHint(true);
    captionPanel_->SetVisible(true);
    headerControl_->SetVisible(true);
    headerControl_->SetAllowResize(false);
    headerControl_->OnClick = [this](TObject*, int section) { HeaderSectionClicked(section, false); };
    headerControl_->OnRightClick = [this](TObject*, int section) { HeaderSectionClicked(section, true); };
    headerControl_->OnDragDrop = [this](TObject*, int from, int to) { HeaderSectionDropped(from, to); };
    headerControl_->OnSized = [this](TObject*, int section, int width) { HeaderSectionSized(section, width); };
    prevButton_->OnClick = [this](TObject*) { DoPlannerPrev(); };
    nextButton_->OnClick = [this](TObject*) { DoPlannerNext(); };
    prevButton_->SetGlyph(*NavigatorGlyph(false));
    nextButton_->SetGlyph(*NavigatorGlyph(true));
}

TPlanner::~TPlanner()
{
    // Called first, so that Changed, which returns on IsDestroying, ignores reports from the
    // objects freed below.
    Destroying();
    // The timer goes before the parts its tick reads.
    if (timerId_ != 0)
        KillTimer(timerId_);
    timerId_ = 0;
    // Free in a fixed order: the items go before the controls that paint
    // them, the option objects after the controls that read them.
    delete defaultItem_;
    // Each pointer is nulled after it is freed, so the null checks in the Apply and layout methods
    // see the part as gone.
    defaultItem_ = nullptr;
    hiddenItems_.reset();
    editors_.reset();
    delete grid_;
    grid_ = nullptr;
    delete captionPanel_;
    captionPanel_ = nullptr;
    caption_.reset();
    sidebar_.reset();
    display_.reset();
    header_.reset();
    items_.reset();
    mode_.reset();
    delete headerControl_;
    headerControl_ = nullptr;
    delete prevButton_;
    prevButton_ = nullptr;
    delete nextButton_;
    nextButton_ = nullptr;
    navigatorButtons_.reset();
    scrollBarStyle_.reset();
    printOptions_.reset();
    htmlOptions_.reset();
    dayNames_.reset();
    inactiveDays_.reset();
    background_.reset();
}

// --- option objects -----------------------------------------------------

void TPlanner::SetDayNames(const TStringList* value)
{
    // A null list leaves the names unchanged but still repaints.
    if (value)
        dayNames_->Assign(value);
    Invalidate();
}

void TPlanner::SetDefaultItem(const TPlannerItem* value)
{
    defaultItem_->Assign(value);
}

void TPlanner::RebuildInactiveDays()
{
    // Bit d stands for day d, from 1 to 7; bit 0 is never set. With days 1 and 7 inactive the set
    // is 2 + 128 = 130.
    inactiveDaySet_ = 0;
    for (int day = 1; day <= 7; ++day)
        if (inactiveDays_->IsInactive(day))
            inactiveDaySet_ |= 1u << day;
    Invalidate();
}

bool TPlanner::IsVertical() const
{
    // With no sidebar object yet, or any longer, the planner counts as vertical.
    return !sidebar_ || sidebar_->IsVertical();
}

// --- published setters --------------------------------------------------

void TPlanner::SetActiveDisplay(bool value)
{
    if (value == activeDisplay_)
        return;
    // Switching on scrolls the first shown slot to ActiveStart + 1, so an ActiveStart of 8 gives
    // slot 9; switching off scrolls back to slot 0.
    const int first = value ? display_->ActiveStart() + 1 : 0;
    if (IsVertical())
        grid_->SetTopRow(first);
    else
        grid_->SetLeftCol(first);
    activeDisplay_ = value;
}

void TPlanner::SetColor(TColor value)
{
    if (value == Color())
        return;
    TCustomControl::SetColor(value);
    // grid_ can still be null while the control is being built.
    if (grid_)
        grid_->SetColor(value);
    Invalidate();
}

void TPlanner::SetFlat(bool value)
{
    if (value != flat_) {
        grid_->SetBorderStyle(value ? bsNone : bsSingle);
        grid_->SetCtl3D(!value);
        flat_ = value;
    }
    // Runs even when the value is unchanged.
    LayoutGrid();
}

int TPlanner::GridLeftCol() const
{
    return grid_->LeftCol();
}

void TPlanner::SetGridLeftCol(int value)
{
    // While loading, the value is only stored; Loaded applies it once the grid is set up. -1 means
    // nothing stored.
    if (IsLoading()) {
        loadedLeftCol_ = value;
        return;
    }
    // Never below FixedCols, the first column that scrolls.
    grid_->SetLeftCol(std::max(value, grid_->FixedCols()));
}

int TPlanner::GridTopRow() const
{
    return grid_->TopRow();
}

void TPlanner::SetGridTopRow(int value)
{
    // Same loading rule as SetGridLeftCol.
    if (IsLoading()) {
        loadedTopRow_ = value;
        return;
    }
    if (value == grid_->TopRow())
        return;
    grid_->SetTopRow(std::max(value, grid_->FixedRows()));
}

void TPlanner::SetGridLineColor(TColor value)
{
    if (value == gridLineColor_)
        return;
    gridLineColor_ = value;
    headerControl_->SetLineColor(value);
    Invalidate();
}

void TPlanner::SetHourType(THourType value)
{
    if (AssignIfChanged(hourType_, value))
        Invalidate();
}

void TPlanner::SetItemGap(int value)
{
    if (AssignIfChanged(itemGap_, value))
        Invalidate();
}

void TPlanner::SetLayer(int value)
{
    if (AssignIfChanged(layer_, value)) {
        // Items must lay themselves out again for the new layer.
        items_->ForgetLayoutState();
        Invalidate();
    }
}

void TPlanner::SetPositionGap(int value)
{
    if (AssignIfChanged(positionGap_, value))
        Invalidate();
}

void TPlanner::SetSelectColor(TColor value)
{
    if (AssignIfChanged(selectColor_, value))
        Invalidate();
}

void TPlanner::SetTrackColor(TColor value)
{
    if (AssignIfChanged(trackColor_, value))
        Invalidate();
}

void TPlanner::SetTrackProportional(bool value)
{
    if (AssignIfChanged(trackProportional_, value))
        Invalidate();
}

void TPlanner::SetTrackWidth(int value)
{
    if (AssignIfChanged(trackWidth_, value))
        Invalidate();
}

void TPlanner::SetURLColor(TColor value)
{
    if (AssignIfChanged(urlColor_, value))
        Invalidate();
}

void TPlanner::SetPositionWidth(int value)
{
    // A width change resizes the columns, so the grid is laid out again rather than only
    // repainted.
    if (AssignIfChanged(positionWidth_, value))
        LayoutGrid();
}

void TPlanner::SetPlannerImages(TImageList* value)
{
    if (value == plannerImages_.Get())
        return;
    plannerImages_.Set(value);
    Invalidate();
}

void TPlanner::SetGridPopup(TPopupMenu* value)
{
    gridPopup_.Set(value);
}

void TPlanner::SetScrollSynch(bool value)
{
    // Stored even without a grid. The options are copied, changed and written back as one set.
    scrollSynch_ = value;
    if (!grid_)
        return;
    TGridOptions options = grid_->Options();
    if (value)
        options.Include(goThumbTracking);
    else
        options.Exclude(goThumbTracking);
    grid_->SetOptions(options);
}

void TPlanner::SetItemPopup(TPopupMenu* value)
{
    itemPopup_.Set(value);
}

void TPlanner::WatchPopupMenu(TPopupMenu* Menu)
{
    if (Menu)
        Menu->FreeNotification(this);
}

void TPlanner::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Only removals matter: each holder drops the component being freed.
    if (Operation != opRemove)
        return;
    // Forget reports whether the freed component was the held one; only then is a repaint needed.
    if (plannerImages_.Forget(AComponent))
        Invalidate();
    gridPopup_.Forget(AComponent);
    itemPopup_.Forget(AComponent);
    if (header_ && header_->Images() && static_cast<TComponent*>(header_->Images()) == AComponent)
        header_->SetImages(nullptr);
    // A menu being freed is no menu any more, only the component it was:
    // compare as components.
    const auto isGoing = [AComponent](TPopupMenu* menu) { return menu && static_cast<TComponent*>(menu) == AComponent; };
    // Both lists are walked, so the default item in hiddenItems_ loses the menu too.
    for (TPlannerItems* items : {items_.get(), hiddenItems_.get()}) {
        for (int i = 0; items && i < items->Count(); ++i)
            if (isGoing(items->Items(i)->PopupMenu()))
                items->Items(i)->SetPopupMenu(nullptr);
    }
}

void TPlanner::SetPositions(int value)
{
    // Zero, negative or unchanged counts are ignored; this is why the constructor builds the
    // per-position structures itself.
    if (value <= 0 || value == positions_)
        return;
    positions_ = value;
    ApplySidebar();
    TStringList* captions = header_->Captions();
    captions->BeginUpdate();
    // Captions only grow: going from 5 positions to 2 trims the colour arrays to 2 but keeps all 6
    // captions.
    while (captions->Count() <= value)
        captions->Add(QString());
    captions->EndUpdate();
    TPlannerColorArrayList& colors = grid_->CellColors();
    while (colors.Count() < value)
        colors.Add();
    while (colors.Count() > value)
        colors.Delete(colors.Count() - 1);
}

// --- hooks --------------------------------------------------------------

QString TPlanner::GetDayName(int Index)
{
    return Axis().DayName(Index);
}

void TPlanner::DoPlannerNext()
{
    fire(OnPlannerNext, this);
}

void TPlanner::DoPlannerPrev()
{
    fire(OnPlannerPrev, this);
}

void TPlanner::DoItemMoved(int FromBegin, int FromEnd, int FromPos, int ToBegin, int ToEnd, int ToPos)
{
    fire(OnItemMove, this, items_->SelectedItem(), FromBegin, FromEnd, FromPos, ToBegin, ToEnd, ToPos);
}

void TPlanner::DoItemSized(int FromBegin, int FromEnd, int ToBegin, int ToEnd)
{
    TPlannerItem* item = items_->SelectedItem();
    // With no selected item the event reports position 0.
    fire(OnItemSize, this, item, item ? item->ItemPos() : 0, FromBegin, FromEnd, ToBegin, ToEnd);
}

void TPlanner::DoItemEndEdit(TPlannerItem* Item)
{
    fire(OnItemEndEdit, this, Item);
}

void TPlanner::DoItemSelect(TPlannerItem* Item)
{
    fire(OnItemSelect, this, Item);
}

TPlannerItem* TPlanner::CreateNewItem()
{
    return items_->Add();
}

TPlannerItem* TPlanner::AddItemAtSelection()
{
    // The selection gives begin, exclusive end and position.
    TPlannerItem* item = items_->Add();
    item->SetItemBegin(SelBegin());
    item->SetItemEnd(SelEnd());
    item->SetItemPos(SelPos());
    return item;
}

void TPlanner::NotifyItemUpdate(TPlannerItem*) {}

void TPlanner::RemoveItem(TPlannerItem* Item)
{
    delete Item;
}

void TPlanner::CloseEditorsOf(TPlannerItem* Item)
{
    if (editors_)
        editors_->CloseEditorsOf(Item);
}

void TPlanner::EndEdits()
{
    if (editors_)
        editors_->EndEdit();
}

QString TPlanner::GetRichText()
{
    return editors_->EnsureRichEdit().SaveRtf();
}

void TPlanner::SetRichText(const QString& Text)
{
    editors_->EnsureRichEdit().LoadRtf(Text);
}

void TPlanner::EditItem(TPlannerItem* Item, TPoint Click)
{
    // Only items of the shown list are edited.
    if (!Item || !items_ || Item->Items() != items_.get())
        return;
    // An item that starts before the shown period (ItemBegin below 0) is edited from slot 0.
    const TCellIndex first = Geometry().CellOf({std::max(Item->ItemBegin(), 0), Item->ItemPos()});
    if (grid_->CellRect(first.Col, first.Row).IsEmpty()) {
        // Scrolled out of view: brought in first, so the editor has a place.
        grid_->SetTopRow(first.Row);
        grid_->SetLeftCol(first.Col);
    }
    // The editor opens over the item's first cell.
    editors_->StartEdit(Item, grid_->CellRect(first.Col, first.Row), Click);
}

// --- selection ----------------------------------------------------------

int TPlanner::SelBegin() const
{
    const TGridRect selection = grid_->Selection();
    // The selection's first slot: its top row when time runs down, its left column when it runs
    // across.
    return IsVertical() ? selection.Top : selection.Left;
}

int TPlanner::SelEnd() const
{
    const TGridRect selection = grid_->Selection();
    // End is exclusive: rows 4 to 6 give begin 4 and end 7.
    return IsVertical() ? selection.Bottom + 1 : selection.Right + 1;
}

int TPlanner::SelPos() const
{
    const TGridRect selection = grid_->Selection();
    // The position comes from the selection's top-left cell through the geometry.
    return Geometry().PlaceOf({selection.Left, selection.Top}).Position;
}

QPoint TPlanner::XYToCell(int X, int Y) const
{
    // Grid coordinates with the position counted from 0: (position, slot)
    // when time runs down, (slot, position) when it runs across.
    const TGridCoord cell = grid_->MouseCoord(X, Y);
    const TPlannerGeometry geometry = Geometry();
    // Only the position axis is shifted: with FirstPosCol 1, mouse column 3 gives position 2.
    return QPoint(cell.X - (geometry.Vertical() ? geometry.FirstPosCol() : 0),
                  cell.Y - (geometry.Vertical() ? 0 : geometry.FirstPosRow()));
}

// --- positions ----------------------------------------------------------

void TPlanner::ShiftPositions(int from, int delta)
{
    // Link updating is on while items move and is put back to what it was before, so a caller that
    // already had it on keeps it.
    const bool linkUpdating = items_->LinkUpdating();
    items_->SetLinkUpdating(true);
    for (int i = 0; i < items_->Count(); ++i)
        if (TPlannerItem* item = items_->Items(i); item->ItemPos() >= from)
            item->SetItemPos(item->ItemPos() + delta);
    items_->SetLinkUpdating(linkUpdating);
}

void TPlanner::InsertPosition(int P)
{
    items_->BeginUpdate();
    // The count grows first, so the shifted items land on a position that exists: with 3
    // positions, inserting at 1 moves items at 1 and 2 to 2 and 3.
    SetPositions(positions_ + 1);
    ShiftPositions(P, 1);
    items_->EndUpdate();
    // The new caption goes at P + 1, the caption index of position P, clamped to the list.
    header_->Captions()->Insert(std::clamp(P + 1, 0, header_->Captions()->Count()), QString());
}

void TPlanner::DeletePosition(int P)
{
    items_->BeginUpdate();
    // Counted down from the end, so the loop stays correct if deleting an item takes it out of the
    // list.
    for (int i = items_->Count() - 1; i >= 0; --i)
        if (items_->Items(i)->ItemPos() == P)
            delete items_->Items(i);
    // Later positions close up over the removed one before the count drops.
    ShiftPositions(P + 1, -1);
    SetPositions(positions_ - 1);
    items_->EndUpdate();
    header_->Captions()->Delete(P + 1);
}

void TPlanner::MovePosition(int From, int To)
{
    // Anything but two different positions would move items to a place no
    // position shows.
    if (From < 0 || To < 0 || From >= positions_ || To >= positions_ || From == To)
        return;
    // Moving right, the empty position goes just past To, so it lands on To once From is deleted.
    // With 4 positions and 0 to 2: insert at 3, items move from 0 to 3, and deleting 0 brings them
    // to 2.
    if (From < To)
        ++To;
    InsertPosition(To);
    // Inserting at or before From shifts From's items up one. For 2 to 0: insert at 0, and From's
    // items are now at 3.
    if (To < From)
        ++From;
    items_->BeginUpdate();
    items_->SetLinkUpdating(true);
    for (int i = 0; i < items_->Count(); ++i)
        if (TPlannerItem* item = items_->Items(i); item->ItemPos() == From)
            item->SetItemPos(To);
    items_->SetLinkUpdating(false);
    items_->EndUpdate();
    TStringList* captions = header_->Captions();
    // The caption is copied into the new position before the old one is deleted.
    captions->SetStrings(To + 1, captions->Strings(From + 1));
    DeletePosition(From);
}

void TPlanner::SetHeaderCaption(int index, const QString& text)
{
    // Negative indices are ignored; the list grows with empty captions to reach the index, which
    // is a caption index, not a position.
    if (index < 0)
        return;
    TStringList* captions = header_->Captions();
    captions->BeginUpdate();
    while (captions->Count() <= index)
        captions->Add(QString());
    captions->SetStrings(index, text);
    captions->EndUpdate();
}

// --- time axis ----------------------------------------------------------

TTimeAxis TPlanner::Axis() const
{
    // Built fresh on each call from the current options. CurrentTime captures this, so the axis
    // must not outlive the planner.
    TTimeAxis axis(*display_, *mode_);
    axis.HourType = hourType_;
    axis.InactiveDays = inactiveDaySet_;
    axis.DayNames = dayNames_.get();
    axis.CurrentTime = [this] { return CurrentTime(); };
    // The hook is set only when a handler exists; the handler may rewrite the hour, minute and
    // am/pm strings for a time.
    if (OnPlanTimeToStrings) {
        axis.AdjustTimeStrings = [this](unsigned minutes, TTimeStrings& s) {
            OnPlanTimeToStrings(const_cast<TPlanner*>(this), minutes, s.Hours, s.Minutes, s.AmPm);
        };
    }
    return axis;
}

TDateTime TPlanner::CurrentTime() const
{
    TDateTime now = ::Now();
    // The handler may replace the clock time in place.
    fire(OnGetCurrentTime, const_cast<TPlanner*>(this), now);
    return now;
}

bool TPlanner::IsCurrentSlot(int s) const
{
    return Axis().IsCurrentSlot(s, display_->ShowCurrent());
}

void TPlanner::UpdateAxis()
{
    // Skipped while loading; after loading, ApplySidebar reaches it.
    if (IsLoading() || !grid_ || !display_ || !items_)
        return;
    const int slotCount = display_->SlotCount();
    const int unit = display_->DisplayUnit();
    // axisUnit_ is 0 before the first call, so the first setup never scrolls.
    const bool unitChanged = axisUnit_ != 0 && axisUnit_ != unit;
    // The clock time at the top (left) before the slots change length.
    const int firstShown = IsVertical() ? grid_->TopRow() : grid_->LeftCol();
    // With unit 30, start 16 and top row 4 this is (16 + 4) × 30 = 600. With a new unit of 60 and
    // DisplayStart 8, the top row becomes 600 / 60 − 8 = 2, clamped at 0.
    const int firstClock = (axisStart_ + firstShown) * axisUnit_;
    if (IsVertical()) {
        grid_->SetRowCount(slotCount);
        grid_->SetDefaultRowHeight(display_->DisplayScale());
        if (unitChanged)
            grid_->SetTopRow(std::max(firstClock / unit - display_->DisplayStart(), 0));
    } else {
        grid_->SetColCount(slotCount);
        grid_->SetDefaultColWidth(display_->DisplayScale());
        if (unitChanged)
            grid_->SetLeftCol(std::max(firstClock / unit - display_->DisplayStart(), 0));
    }
    // Stored after the scroll, so the next change compares against them.
    axisUnit_ = unit;
    axisStart_ = display_->DisplayStart();
    // Items are told only after the slot count has changed.
    items_->AxisChanged();
    grid_->Invalidate();
}

void TPlanner::ApplyPeriod()
{
    const TTimeAxis axis = Axis();
    const TDateTime start = axis.StartDate();
    const TDateTime end = axis.EndDate();
    // Acts only when both dates are set, start is before end and loading has finished.
    if (start < end && start != 0 && end != 0 && !IsLoading()) {
        // Whole days, truncated: 3.5 days gives 3, so 3 slots for a day period and 6 for a
        // half-day period.
        const int days = static_cast<int>(std::trunc(end - start));
        if (mode_->PlannerType() == plDayPeriod) {
            display_->SetDisplayStart(0);
            display_->SetDisplayEnd(days);
        } else if (mode_->PlannerType() == plHalfDayPeriod) {
            display_->SetDisplayStart(0);
            display_->SetDisplayEnd(days * 2);
        }
    }
    Invalidate();
}

// --- layout -------------------------------------------------------------

void TPlanner::LayoutChildren()
{
    // Can run before every child exists, as ApplyCaption calls it during construction.
    if (!sidebar_ || !grid_ || !captionPanel_ || !headerControl_)
        return;
    // A hidden caption takes no room.
    const int captionHeight = captionPanel_->Visible() ? captionPanel_->Height() : 0;
    captionPanel_->SetBounds(0, 0, Width(), captionHeight);
    const bool headerVisible = header_->Visible();
    headerControl_->SetVisible(headerVisible);
    if (IsVertical()) {
        const int headerHeight = headerVisible ? header_->Height() : 0;
        // Buttons show only with the header.
        const bool buttons = navigatorButtons_->Visible() && headerVisible;
        int headerLeft = buttons ? NavigatorButtonWidth : 0;
        // The header spans the room between the two buttons: it starts at NavigatorButtonWidth and
        // is 2 × NavigatorButtonWidth narrower than the control.
        int headerWidth = buttons ? Width() - 2 * NavigatorButtonWidth : Width();
        // A raised header moves in a further inset on its left.
        if (buttons && !header_->Flat()) {
            headerLeft += PlannerMetrics::RaisedHeaderInset;
            headerWidth -= PlannerMetrics::RaisedHeaderInset;
        }
        headerControl_->SetBounds(headerLeft, captionHeight, headerWidth, headerHeight);
        prevButton_->SetVisible(buttons);
        nextButton_->SetVisible(buttons);
        prevButton_->SetBounds(0, captionHeight, NavigatorButtonWidth, headerHeight);
        nextButton_->SetBounds(Width() - NavigatorButtonWidth, captionHeight, NavigatorButtonWidth, headerHeight);
        grid_->SetBounds(0, captionHeight + headerHeight, Width(), Height() - captionHeight - headerHeight);
    } else {
        // Time across: the header stands as a column on the left, as wide as the header's height
        // setting, with the grid to its right.
        const int headerWidth = headerVisible ? header_->Height() : 0;
        headerControl_->SetBounds(0, captionHeight, headerWidth, Height() - captionHeight);
        prevButton_->SetVisible(false);
        nextButton_->SetVisible(false);
        grid_->SetBounds(headerWidth, captionHeight, Width() - headerWidth, Height() - captionHeight);
    }
}

void TPlanner::LayoutGrid()
{
    if (grid_)
        grid_->LayoutGrid();
}

void TPlanner::FitScale()
{
    // Only with ScaleToFit; the scale fits the grid's client extent along the time axis.
    if (!grid_ || !display_ || !display_->ScaleToFit())
        return;
    display_->FitTo(IsVertical() ? grid_->ClientHeight() : grid_->ClientWidth());
}

void TPlanner::Resize()
{
    // Children are placed before the base resize runs.
    LayoutChildren();
    TCustomControl::Resize();
}

void TPlanner::Paint()
{
    TCanvas& canvas = Canvas();
    // With the header shown, the strip behind the caption and header is filled with the header
    // colour, which shows wherever the children leave it uncovered.
    if (!header_->Visible())
        return;
    const int captionHeight = captionPanel_->Visible() ? captionPanel_->Height() : 0;
    canvas.Brush().SetColor(headerControl_->Color());
    canvas.Pen().SetColor(headerControl_->Color());
    canvas.FillRect(TRect(0, 0, Width(), captionHeight + header_->Height()));
}

void TPlanner::Loaded()
{
    // Option values go into the children first, then the stored scroll positions, and the timer
    // last, as UpdateTimer returns while loading.
    TCustomControl::Loaded();
    RebuildInactiveDays();
    ApplyCaption();
    display_->RecomputeAbsolute();
    ApplyHeader();
    ApplyNavigator();
    ApplySidebar();
    items_->UpdateConflicts();
    grid_->SetColor(Color());
    ApplyScrollBars();
    if (loadedLeftCol_ >= 0)
        SetGridLeftCol(std::exchange(loadedLeftCol_, -1));
    if (loadedTopRow_ >= 0)
        SetGridTopRow(std::exchange(loadedTopRow_, -1));
    UpdateTimer();
}

// --- current-time timer -------------------------------------------------

void TPlanner::UpdateTimer()
{
    if (IsLoading() || !display_)
        return;
    const bool wanted = display_->ShowCurrent() || display_->ShowCurrentItem();
    // timerId_ nonzero means running, so the timer is started and stopped only once each.
    if (wanted && timerId_ == 0) {
        SetTimer(CurrentTimeTimer, 1000);
        timerId_ = CurrentTimeTimer;
    } else if (!wanted && timerId_ != 0) {
        KillTimer(timerId_);
        timerId_ = 0;
    }
}

void TPlanner::Timer(int id)
{
    TCustomControl::Timer(id);
    if (id == CurrentTimeTimer)
        TimerTick();
}

void TPlanner::TimerTick()
{
    const int slot = TimeToCell(CurrentTime());
    // Repaints happen only when the current slot changes: the old line and the new one. Negative
    // slots are skipped by InvalidateSlotLine.
    if (slot != lastCurrentSlot_) {
        InvalidateSlotLine(lastCurrentSlot_);
        lastCurrentSlot_ = slot;
        InvalidateSlotLine(slot);
    }
    if (display_->ShowCurrentItem())
        items_->SetActiveSlot(slot);
}

void TPlanner::InvalidateSlotLine(int slot)
{
    if (slot < 0)
        return;
    if (IsVertical())
        grid_->InvalidateRow(slot);
    else
        grid_->InvalidateCol(slot);
}

// --- header notifications -----------------------------------------------

void TPlanner::HeaderSectionClicked(int section, bool right)
{
    // Sections are named by the grid column (row) they stand over.
    fire(right ? OnHeaderRightClick : OnHeaderClick, this, section);
}

void TPlanner::HeaderSectionDropped(int from, int to)
{
    // Sections are named by the grid column (row) they stand over, scrolled
    // or not.
    const TPlannerGeometry geometry = Geometry();
    const int fromPosition = geometry.PositionOfSection(from);
    const int toPosition = geometry.PositionOfSection(to);
    // A drop that starts or ends on the sidebar's section, or past the last
    // position, is no move.
    const auto isPosition = [this](int p) { return p >= 0 && p < positions_; };
    if (!isPosition(fromPosition) || !isPosition(toPosition) || fromPosition == toPosition)
        return;
    // The event fires only after a real move.
    MovePosition(fromPosition, toPosition);
    fire(OnHeaderDragDrop, this, from, to);
}

void TPlanner::HeaderSectionSized(int section, int width)
{
    if (section != 0) {
        // Only the first and last position sections make room for the
        // navigator buttons; a width below 1 would mean "fit to the room".
        const bool narrowed = navigatorButtons_->Visible() &&
                              (section == headerControl_->SectionCount() - 1 || section == (sidebar_->Visible() ? 0 : 1));
        // Dragging the last section to 0 with buttons shown gives a PositionWidth of 1 +
        // NavigatorButtonWidth.
        SetPositionWidth(std::max(1, width) + (narrowed ? NavigatorButtonWidth : 0));
        return;
    }
    // The sidebar's section follows the sidebar: back to the width the
    // layout gives it.
    grid_->SyncHeaderSections();
}

// --- the model's host ---------------------------------------------------

TPlannerGeometry TPlanner::Geometry() const
{
    // Built fresh from the sidebar's place and visibility and the position count.
    return TPlannerGeometry(sidebar_->Position(), sidebar_->Visible(), positions_);
}

TNewItemDefaults TPlanner::NewItemDefaults() const
{
    TNewItemDefaults defaults;
    defaults.Font = &Font();
    defaults.TrackColor = trackColor_;
    // Side by side only makes sense where positions are columns.
    defaults.AllowOverlap = IsVertical();
    // New items start at the first active slot.
    defaults.ItemBegin = display_ ? display_->ActiveStart() : 0;
    defaults.Visible = IsDesigning();
    return defaults;
}

int TPlanner::PositionExtent() const
{
    if (!grid_ || !sidebar_)
        return 0;
    const TPlannerGeometry geometry = Geometry();
    // Vertical: the first position column's width less the position gap. Horizontal: the row
    // height, with no gap taken off.
    if (geometry.Vertical())
        return grid_->ColWidths(geometry.FirstPosCol()) - positionGap_;
    return grid_->RowHeights(geometry.FirstPosRow());
}

void TPlanner::Changed(TPlannerChange what)
{
    // Option objects report while the planner is still being built or
    // already being taken apart: each step checks what it touches.
    if (IsDestroying())
        return;
    switch (what) {
    case pcRepaint: RepaintAll(); break;
    case pcItemsRepaint:
        if (grid_)
            grid_->Invalidate();
        if (headerControl_)
            headerControl_->Invalidate();
        break;
    case pcAxis: UpdateAxis(); break;
    case pcFitScale: FitScale(); break;
    case pcPeriod: ApplyPeriod(); break;
    case pcTimer: UpdateTimer(); break;
    // -1 clears the active slot.
    case pcCurrentItemOff:
        if (items_)
            items_->SetActiveSlot(-1);
        break;
    case pcSidebar: ApplySidebar(); break;
    case pcSidebarSize:
        if (grid_)
            grid_->SizeSideBar();
        LayoutGrid();
        break;
    case pcCaption: ApplyCaption(); break;
    case pcNavigator: ApplyNavigator(); break;
    case pcHeader: ApplyHeader(); break;
    case pcHeaderCaptions: ApplyHeaderCaptions(); break;
    case pcGridLayout: LayoutGrid(); break;
    case pcScrollBars: ApplyScrollBars(); break;
    }
}

void TPlanner::RepaintAll()
{
    Invalidate();
    if (grid_)
        grid_->Invalidate();
    if (headerControl_)
        headerControl_->Invalidate();
}

void TPlanner::ItemAreaChanged(int position, int firstSlot, int lastSlot)
{
    if (grid_)
        grid_->InvalidateSlots(position, firstSlot, lastSlot);
}

void TPlanner::HeaderItemsChanged()
{
    if (headerControl_)
        headerControl_->Invalidate();
}

void TPlanner::ItemFocusChanged(TPlannerItem* Item)
{
    // The event follows the item's new state: OnItemEnter on focus, OnItemExit otherwise.
    fire(Item->Focus() ? OnItemEnter : OnItemExit, this, Item);
}

void TPlanner::ItemActiveChanged(TPlannerItem* Item)
{
    fire(Item->Active() ? OnItemActivate : OnItemDeActivate, this, Item);
}

void TPlanner::ItemGoing(TPlannerItem* Item)
{
    CloseEditorsOf(Item);
}

// --- option values into the child controls ------------------------------

void TPlanner::ApplySidebar()
{
    if (!grid_ || !sidebar_)
        return;
    const TPlannerGeometry geometry = Geometry();
    if (headerControl_) {
        // The header shows a section over the sidebar only where the
        // sidebar comes first.
        const bool sidebarSection = !geometry.Vertical() || (sidebar_->Position() != spRight && sidebar_->Visible());
        headerControl_->SetSidebarSection(sidebarSection);
        headerControl_->SetOrientation(geometry.Vertical() ? hoHorizontal : hoVertical);
    }
    // Positions are columns when time runs down and rows when it runs across; the fixed cells hold
    // the sidebar.
    if (geometry.Vertical()) {
        grid_->SetColCount(geometry.PositionCols());
        grid_->SetFixedCols(geometry.FixedCols());
        grid_->SetFixedRows(geometry.FixedRows());
    } else {
        grid_->SetRowCount(geometry.PositionRows());
        grid_->SetFixedCols(geometry.FixedCols());
        grid_->SetFixedRows(geometry.FixedRows());
    }
    // The sidebar is sized before layout; UpdateAxis comes last because orientation decides
    // whether slots are rows or columns.
    grid_->SizeSideBar();
    LayoutChildren();
    LayoutGrid();
    UpdateAxis();
}

void TPlanner::ApplyScrollBars()
{
    if (!grid_ || !scrollBarStyle_)
        return;
    // The flat settings become a Qt look: thickness, background colour and
    // a flat or rounded handle. Without Flat the style draws its own bars.
    TScrollBarLook look;
    if (scrollBarStyle_->Flat()) {
        // A width below 1 becomes 1.
        look.Thickness = std::max(scrollBarStyle_->Width(), 1);
        look.Background = scrollBarStyle_->Color();
        switch (scrollBarStyle_->Style()) {
        case ssNormal: look.Shape = TScrollBarShape::Standard; break;
        case ssFlat: look.Shape = TScrollBarShape::Flat; break;
        case ssEncarta: look.Shape = TScrollBarShape::Rounded; break;
        }
    }
    grid_->SetScrollBarLook(look);
    LayoutGrid();
}

void TPlanner::ApplyCaption()
{
    if (!captionPanel_ || !caption_)
        return;
    captionPanel_->SetFont(*caption_->Font());
    captionPanel_->SetColor(caption_->Background());
    captionPanel_->SetAlignment(caption_->Alignment());
    captionPanel_->SetText(caption_->Title());
    captionPanel_->SetVisible(caption_->Visible());
    captionPanel_->SetHeight(caption_->ShownHeight());
    captionPanel_->Invalidate();
    // The caption height moves the header and grid, so the children are placed again.
    LayoutChildren();
}

void TPlanner::ApplyNavigator()
{
    if (!prevButton_ || !nextButton_ || !navigatorButtons_)
        return;
    for (TSpeedButton* button : {prevButton_, nextButton_}) {
        button->SetFlat(navigatorButtons_->Flat());
        button->SetShowHint(navigatorButtons_->ShowHint());
    }
    prevButton_->SetHint(navigatorButtons_->PrevHint());
    nextButton_->SetHint(navigatorButtons_->NextHint());
    LayoutChildren();
    LayoutGrid();
}

void TPlanner::ApplyHeader()
{
    if (!headerControl_ || !header_)
        return;
    TZelHeader* bar = headerControl_;
    bar->SetAlignment(header_->Alignment());
    bar->SetAllowResize(header_->AllowResize());
    bar->SetColor(header_->Color());
    bar->SetSectionDragDrop(header_->DragDrop());
    bar->SetSectionEdit(!header_->ReadOnly());
    bar->SetFlat(header_->Flat());
    bar->SetFont(*header_->Font());
    bar->SetImages(header_->Images());
    // Asked for so that Notification clears the images when they are freed.
    if (header_->Images())
        header_->Images()->FreeNotification(this);
    bar->SetImagePosition(header_->ImagePosition());
    bar->SetItemHeight(header_->ItemHeight());
    bar->SetTextHeight(header_->TextHeight());
    bar->SetVAlignment(header_->VAlignment());
    LayoutChildren();
    LayoutGrid();
}

void TPlanner::ApplyHeaderCaptions()
{
    if (!headerControl_ || !header_)
        return;
    const TStringList* captions = header_->Captions();
    TStringList& sections = headerControl_->Sections();
    sections.BeginUpdate();
    // Copies up to the shorter list: extra sections keep their text, and extra captions go unused.
    for (int k = 0; k < sections.Count() && k < captions->Count(); ++k)
        sections.SetStrings(k, captions->Strings(k));
    sections.EndUpdate();
}
