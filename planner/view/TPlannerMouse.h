#pragma once
// The planner grid's mouse: what a click, a double click, a right click,
// a hover or a hint request over the grid means, and the drops of other
// controls' drags.
//
// A left click on empty grid selects cells (within one position) and
// unselects the items; on an item it selects the item, and a click on the
// selected item acts on the part under the mouse (ItemZones.h): the
// attachment and link marks open through the safe opener, anchors fire
// their event, the track, caption band and edges start a move or resize
// (TItemDrag), the image strip reports the image, and the body starts the
// inplace edit. The right button opens the item's menus or the grid's.
//
// Application handlers run at every step and may free the item, the menu
// or the planner itself: items are held through guarded references, the
// grid through a QPointer, and each is checked after every handler.
#include "planner/model/TItemRef.h"
#include "planner/view/TItemDrag.h"
#include "platform/controls/Controls.h"
#include "platform/controls/TGridRect.h"
#include "platform/core/Events.h"

#include <QString>
#include <functional>

class TPlanner;
class TPlannerGrid;
class TPlannerItem;
class TPopupMenu;
struct TGridHit;
struct THintInfo;
struct TItemZones;
struct TSelectionReport;

class TPlannerMouse {
public:
    // The platform grid's own handling of the message being dispatched.
    using TPlatform = std::function<void()>;

    TPlannerMouse(TPlanner& planner, TPlannerGrid& grid);

    void LeftDown(TShiftState Shift, int X, int Y, const TPlatform& platform);
    void RightDown(TShiftState Shift, int X, int Y, const TPlatform& platform);
    void DoubleClick(int X, int Y);
    void LeftUp(TShiftState Shift, int X, int Y, const TPlatform& platform);
    void Move(TShiftState Shift, int X, int Y, const TPlatform& platform);
    // Fills a hint request over the grid; false when there is no hint.
    bool Hint(THintInfo& info);
    // The mouse left the grid: the hover state ends.
    void Left();
    // Reports a changed cell selection (OnPlannerSelChange).
    void CheckSelectionChange();

    // Another control's drag over the grid, and its drop.
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void DragDrop(TObject* Source, int X, int Y);

    TItemDrag& Drag() { return drag_; }

private:
    void ClickOnEmptyGrid(const TPlatform& platform);
    void ClickOnItem(TPlannerItem* item, TShiftState Shift, TPoint at, const TPlatform& platform);
    // The parts of a selected item, in the order a click tries them.
    void ActOnPart(TPlannerItem* item, const TGridHit& hit, TPoint at);
    // Marks and anchors; true when the click was theirs.
    bool ClickMarkOrAnchor(TPlannerItem* item, const TItemZones& zones, TPoint at);
    bool ClickImage(TPlannerItem* item, const TItemZones& zones, TPoint at);
    void OpenLink(TPlannerItem* item, bool attachment);
    // The anchor of the item's caption or text under the point, if any.
    QString AnchorAt(TPlannerItem& item, const TItemZones& zones, TPoint at);
    void PopUp(TPopupMenu* menu, TPlannerItem* item, TPoint screen, bool prepare);
    // The cursor and anchor feedback over the selected item.
    void Hover(int X, int Y);
    // Keeps a cell selection made by dragging within one position.
    void KeepSelectionInOnePosition();
    TSelectionReport Report(bool withStart) const;
    void SetCursor(TCursor cursor);

    TPlanner& planner_;
    TPlannerGrid& grid_;
    TItemDrag drag_;
    bool buttonDown_ = false;
    TGridRect lastSelection_;
    // The cell of the last hint request; (-1, -1) when none.
    TGridCoord hintCell_{-1, -1};
    // The item and anchor under the mouse while it shows the link cursor.
    TItemRef anchorItem_;
    QString anchor_;
};
