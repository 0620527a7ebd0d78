#pragma once
// The planner control: a grid of time slots against positions, with a
// caption bar, a position header and two navigator buttons above it.
//
// Call flow: the constructor builds the option objects and the child
// controls in a fixed order and lays them out. The planner is the host of
// its model (TPlannerHost): items and option objects report what changed
// through Changed / ItemAreaChanged, and the planner applies it to its
// child controls (Apply*, UpdateAxis, ApplyPeriod, UpdateTimer, LayoutGrid).
// Where things are on screen comes from one TPlannerGeometry. User changes made in the grid leave the control only
// through the virtual hooks (DoItemMoved, DoItemSized, ...), which a
// data-bound planner overrides. While the stored form is being read
// (csLoading) the axis refresh, the period and the timer wait; Loaded
// catches up.
#include "planner/model/TPlannerGeometry.h"
#include "planner/model/TItemRef.h"
#include "planner/model/TPlannerHost.h"
#include "planner/model/TTimeAxis.h"
#include "planner/view/PlannerEvents.h"
#include "platform/controls/TCustomControl.h"
#include "platform/core/TComponentRef.h"
#include "platform/graphics/TColor.h"

#include <QPoint>
#include <memory>

class TBackground;
class TFont;
class TImageList;
class TItemEditors;
class TNavigatorButtons;
class TPlannerCaption;
class TPlannerDisplay;
class TPlannerGrid;
class TPlannerHeader;
class TPlannerHTMLOptions;
class TPlannerItem;
class TPlannerItems;
class TPlannerMode;
class TPlannerPanel;
class TPlannerPrintOptions;
class TPlannerScrollBar;
class TPlannerSideBar;
class TSpeedButton;
class TStringList;
class TWeekDays;
class TZelHeader;

class TPlanner : public TCustomControl, public TPlannerHost {
public:
    explicit TPlanner(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TPlanner() override;

    // Option objects and collections.
    TBackground* Background() const { return background_.get(); }
    TPlannerCaption* Caption() const { return caption_.get(); }
    TStringList* DayNames() const { return dayNames_.get(); }
    void SetDayNames(const TStringList* value);
    TPlannerItem* DefaultItem() const override { return defaultItem_; }
    void SetDefaultItem(const TPlannerItem* value);
    TPlannerDisplay* Display() const override { return display_.get(); }
    TPlannerHeader* Header() const { return header_.get(); }
    TPlannerHTMLOptions* HTMLOptions() const { return htmlOptions_.get(); }
    TWeekDays* InActiveDays() const { return inactiveDays_.get(); }
    TPlannerItems* Items() const { return items_.get(); }
    TPlannerMode* Mode() const override { return mode_.get(); }
    TNavigatorButtons* NavigatorButtons() const { return navigatorButtons_.get(); }
    TPlannerPrintOptions* PrintOptions() const { return printOptions_.get(); }
    TPlannerScrollBar* ScrollBarStyle() const { return scrollBarStyle_.get(); }
    TPlannerSideBar* Sidebar() const { return sidebar_.get(); }

    // Published values.
    bool ActiveDisplay() const { return activeDisplay_; }
    void SetActiveDisplay(bool value);
    // Hides the control's colour setter: the grid takes the colour too.
    void SetColor(TColor value);
    bool DirectMove() const { return directMove_; }
    void SetDirectMove(bool value) { directMove_ = value; }
    bool EditRTF() const { return editRTF_; }
    void SetEditRTF(bool value) { editRTF_ = value; }
    bool EditDirect() const { return editDirect_; }
    void SetEditDirect(bool value) { editDirect_ = value; }
    TScrollStyle EditScroll() const { return editScroll_; }
    void SetEditScroll(TScrollStyle value) { editScroll_ = value; }
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TPopupMenu* GridPopup() const { return gridPopup_.Get(); }
    void SetGridPopup(TPopupMenu* value);
    TPopupMenu* ItemPopup() const { return itemPopup_.Get(); }
    void SetItemPopup(TPopupMenu* value);
    // The item whose menu was opened last (nullptr for the grid's menu, or
    // when the item has gone since); menu handlers act on it.
    TPlannerItem* PopupItem() const { return popupItem_.Get(); }
    void SetPopupItem(TPlannerItem* Item) { popupItem_ = Item; }
    int GridLeftCol() const;
    void SetGridLeftCol(int value);
    int GridTopRow() const;
    void SetGridTopRow(int value);
    TColor GridLineColor() const { return gridLineColor_; }
    void SetGridLineColor(TColor value);
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor value) { hintColor_ = value; }
    bool HintOnItemChange() const { return hintOnItemChange_; }
    void SetHintOnItemChange(bool value) { hintOnItemChange_ = value; }
    THourType HourType() const { return hourType_; }
    void SetHourType(THourType value);
    bool HTMLHint() const { return htmlHint_; }
    void SetHTMLHint(bool value) { htmlHint_ = value; }
    int ItemGap() const override { return itemGap_; }
    void SetItemGap(int value);
    int Layer() const override { return layer_; }
    void SetLayer(int value);
    bool MultiSelect() const override { return multiSelect_; }
    void SetMultiSelect(bool value) { multiSelect_ = value; }
    bool Overlap() const override { return overlap_; }
    void SetOverlap(bool value) { overlap_ = value; }
    TImageList* PlannerImages() const { return plannerImages_.Get(); }
    void SetPlannerImages(TImageList* value);
    int Positions() const { return positions_; }
    void SetPositions(int value);
    int PositionGap() const { return positionGap_; }
    void SetPositionGap(int value);
    int PositionWidth() const { return positionWidth_; }
    void SetPositionWidth(int value);
    // The grid follows a scroll bar's thumb while it is dragged, not only
    // when it is let go.
    bool ScrollSynch() const { return scrollSynch_; }
    void SetScrollSynch(bool value);
    TColor SelectColor() const { return selectColor_; }
    void SetSelectColor(TColor value);
    TColor TrackColor() const { return trackColor_; }
    void SetTrackColor(TColor value);
    bool TrackProportional() const { return trackProportional_; }
    void SetTrackProportional(bool value);
    int TrackWidth() const { return trackWidth_; }
    void SetTrackWidth(int value);
    TColor URLColor() const { return urlColor_; }
    void SetURLColor(TColor value);

    // Virtual item hooks, in this order; a data-bound planner overrides them.
    QString GetDayName(int Index) override;
    virtual void DoPlannerNext();
    virtual void DoPlannerPrev();
    virtual void DoItemMoved(int FromBegin, int FromEnd, int FromPos, int ToBegin, int ToEnd, int ToPos);
    virtual void DoItemSized(int FromBegin, int FromEnd, int ToBegin, int ToEnd);
    virtual void DoItemEndEdit(TPlannerItem* Item);
    virtual void DoItemSelect(TPlannerItem* Item);
    virtual TPlannerItem* CreateNewItem();
    virtual TPlannerItem* AddItemAtSelection();
    void NotifyItemUpdate(TPlannerItem* Item) override;
    virtual void RemoveItem(TPlannerItem* Item);

    // The model's host.
    TComponent* HostComponent() override { return this; }
    TNewItemDefaults NewItemDefaults() const override;
    int PositionExtent() const override;
    void Changed(TPlannerChange what) override;
    void ItemAreaChanged(int position, int firstSlot, int lastSlot) override;
    void HeaderItemsChanged() override;
    void ItemFocusChanged(TPlannerItem* Item) override;
    void ItemActiveChanged(TPlannerItem* Item) override;
    void ItemGoing(TPlannerItem* Item) override;
    void WatchPopupMenu(TPopupMenu* Menu) override;

    // Where positions, slots, sections and caption lines are in the grid.
    TPlannerGeometry Geometry() const;

    // Selection of the grid, in slots and positions.
    int SelBegin() const;
    int SelEnd() const;
    int SelPos() const;
    // The grid cell under a client point of the grid, in position terms.
    QPoint XYToCell(int X, int Y) const;

    void InsertPosition(int P);
    void DeletePosition(int P);
    void MovePosition(int From, int To);
    // Line `index` of Header.Captions (the caption of header section
    // `index`), adding empty lines before it as needed.
    void SetHeaderCaption(int index, const QString& text);

    // Time axis.
    TTimeAxis Axis() const override;
    void UpdateAxis();
    void ApplyPeriod();
    TColor SlotColor(int s) const { return Axis().SlotColor(s); }
    TSlotTimes CellToTime(int s) const { return Axis().CellToTime(s); }
    bool IsCurrentSlot(int s) const;
    int TimeToCell(TDateTime T) const { return Axis().TimeToCell(T); }
    TTimeStrings TimeToStrings(unsigned MinutesValue) const { return Axis().TimeToStrings(MinutesValue); }
    QString TimeText(unsigned MinutesValue) const { return Axis().TimeText(MinutesValue); }
    // The current time, as OnGetCurrentTime may adjust it.
    TDateTime CurrentTime() const;

    // Layout of the child controls and of the grid's columns and rows.
    void LayoutChildren();
    void LayoutGrid();
    // Fits the slot size to the grid when Display's ScaleToFit is on.
    void FitScale();

    // Starts or stops the current-time timer to match the display flags.
    void UpdateTimer();
    bool TimerRunning() const { return timerId_ != 0; }
    // One tick of that timer, each second: repaints the slot that stopped
    // and the slot that started being current, and with ShowCurrentItem
    // activates the items covering the current slot.
    void TimerTick();

    bool IsVertical() const;
    bool IsInactiveDay(int dayOfWeek) const { return (inactiveDaySet_ >> dayOfWeek) & 1u; }
    double MarkupFactor() const { return markupFactor_; }

    TPlannerGrid* Grid() const { return grid_; }
    TPlannerPanel* CaptionPanel() const { return captionPanel_; }
    TZelHeader* HeaderControl() const { return headerControl_; }
    TSpeedButton* PrevButton() const { return prevButton_; }
    TSpeedButton* NextButton() const { return nextButton_; }

    // Closes any inplace editor that edits the item, before it goes away.
    void CloseEditorsOf(TPlannerItem* Item);
    // Starts the inplace edit of an item (scrolled into view first); Click
    // is the grid point clicked, or (-1, -1) from the keyboard.
    void EditItem(TPlannerItem* Item, TPoint Click = TPoint(-1, -1));
    TItemEditors& Editors() { return *editors_; }
    // Ends an open inplace edit (the grid is laid out anew under it).
    void EndEdits();
    // The rich-text editor's content as RTF, and loading it (an empty text
    // clears it).
    QString GetRichText();
    void SetRichText(const QString& Text);

    // Events.
    TPlannerAnchorEvent OnCaptionAnchorEnter, OnCaptionAnchorExit, OnCaptionAnchorClick;
    TItemAnchorEvent OnItemAnchorClick, OnItemAnchorEnter, OnItemAnchorExit;
    TItemEvent OnItemLeftClick, OnItemRightClick, OnItemDblClick, OnItemDelete, OnItemStartEdit, OnItemEndEdit,
        OnItemSelect, OnItemEnter, OnItemExit, OnItemSelChange, OnItemActivate, OnItemDeActivate;
    TItemImageEvent OnItemImageClick;
    TItemLinkEvent OnItemURLClick, OnItemAttachementClick;
    TItemSizeEvent OnItemSize;
    TItemMoveEvent OnItemMove;
    TItemSizingEvent OnItemSizing;
    TItemMovingEvent OnItemMoving;
    TPlannerEvent OnItemInsert, OnPlannerLeftClick, OnPlannerRightClick, OnPlannerDblClick, OnPlannerSelChange;
    TItemHintEvent OnItemHint;
    TItemPopupPrepareEvent OnItemPopupPrepare;
    TPlannerKeyEvent OnPlannerKeyPress;
    TPlannerKeyDownEvent OnPlannerKeyDown, OnPlannerKeyUp;
    TPlannerItemDraw OnPlannerItemDraw;
    TPlannerBottomLineEvent OnPlannerBottomLine;
    TPlannerSideDraw OnPlannerSideDraw;
    TPlannerGetSideBarLines OnPlannerGetSideBarLines;
    TPlannerBkgDraw OnPlannerBkgDraw;
    TPlannerHeaderDraw OnPlannerHeaderDraw;
    TPlannerCaptionDraw OnPlannerCaptionDraw;
    TPlannerBtnEvent OnPlannerNext, OnPlannerPrev, OnTopLeftChanged;
    TMouseMoveEvent OnPlannerMouseMove;
    TMouseEvent OnPlannerMouseUp, OnPlannerMouseDown;
    TPlannerPlanTimeToStrings OnPlanTimeToStrings;
    THeaderClickEvent OnHeaderClick, OnHeaderRightClick;
    THeaderDragDropEvent OnHeaderDragDrop;
    TPlannerPrintEvent OnPrintStart;
    TDragOverEvent OnDragOver, OnDragOverCell;
    TDragOverItemEvent OnDragOverItem;
    TDragDropEvent OnDragDrop, OnDragDropCell;
    TDragDropItemEvent OnDragDropItem;
    TGetCurrentTimeEvent OnGetCurrentTime;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void Resize() override;
    void Timer(int id) override;

private:
    void CreateChildControls();
    // Option values into the child controls.
    void ApplySidebar();
    void ApplyCaption();
    void ApplyNavigator();
    void ApplyHeader();
    void ApplyHeaderCaptions();
    void ApplyScrollBars();
    void RepaintAll();
    // Moves every item at or after position `from` by `delta` positions;
    // links do not follow, as their items move on their own.
    void ShiftPositions(int from, int delta);
    void RebuildInactiveDays();
    void HeaderSectionClicked(int section, bool right);
    void HeaderSectionDropped(int from, int to);
    void HeaderSectionSized(int section, int width);
    void InvalidateSlotLine(int slot);

    // Owned option objects (created in the constructor's order).
    std::unique_ptr<TNavigatorButtons> navigatorButtons_;
    std::unique_ptr<TPlannerMode> mode_;
    std::unique_ptr<TPlannerHeader> header_;
    std::unique_ptr<TPlannerCaption> caption_;
    std::unique_ptr<TPlannerSideBar> sidebar_;
    std::unique_ptr<TPlannerDisplay> display_;
    std::unique_ptr<TPlannerItems> items_;
    std::unique_ptr<TPlannerPrintOptions> printOptions_;
    std::unique_ptr<TPlannerHTMLOptions> htmlOptions_;
    std::unique_ptr<TPlannerScrollBar> scrollBarStyle_;
    std::unique_ptr<TWeekDays> inactiveDays_;
    std::unique_ptr<TPlannerItems> hiddenItems_;
    std::unique_ptr<TBackground> background_;
    std::unique_ptr<TStringList> dayNames_;
    TPlannerItem* defaultItem_ = nullptr;

    // Child controls, owned by the planner as a component and a widget.
    TPlannerGrid* grid_ = nullptr;
    std::unique_ptr<TItemEditors> editors_;
    TZelHeader* headerControl_ = nullptr;
    TSpeedButton* prevButton_ = nullptr;
    TSpeedButton* nextButton_ = nullptr;
    TPlannerPanel* captionPanel_ = nullptr;

    double markupFactor_ = 1.0;
    bool activeDisplay_ = false;
    bool directMove_ = false;
    bool editRTF_ = false;
    bool editDirect_ = false;
    TScrollStyle editScroll_ = ssNone;
    bool flat_ = false;
    TComponentRef<TPopupMenu> gridPopup_{this};
    TComponentRef<TPopupMenu> itemPopup_{this};
    TItemRef popupItem_;
    TColor gridLineColor_ = 0x808080;
    TColor hintColor_ = clInfoBk;
    bool hintOnItemChange_ = true;
    THourType hourType_ = ht24hrs;
    bool htmlHint_ = false;
    int itemGap_ = 11;
    int layer_ = 0;
    bool multiSelect_ = false;
    bool overlap_ = true;
    TComponentRef<TImageList> plannerImages_{this};
    int positions_ = 3;
    int positionGap_ = 0;
    int positionWidth_ = 0;
    bool scrollSynch_ = false;
    TColor selectColor_ = clHighlight;
    TColor trackColor_ = 0xFF0000;
    bool trackProportional_ = false;
    int trackWidth_ = 4;
    TColor urlColor_ = 0xFF0000;

    unsigned inactiveDaySet_ = 0;
    // The axis the grid was last shaped for: a unit change keeps the clock
    // time at the top.
    int axisUnit_ = 0;
    int axisStart_ = 0;
    // Scroll places read from a stored form, applied once the grid has
    // its rows and columns.
    int loadedLeftCol_ = -1;
    int loadedTopRow_ = -1;
    int timerId_ = 0;
    int lastCurrentSlot_ = -1;
};
