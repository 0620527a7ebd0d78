#pragma once
// What the planner's model (items, the item collection and the option
// objects) knows of the control that shows it. The model reports what
// changed; the control decides what to lay out again and what to repaint.
// The model never reaches a widget: a model test runs on a small fake host.
//
// Call flow: a setter of an item or option object stores its value, then
// calls Changed (or ItemAreaChanged for an item's cells); the control
// answers synchronously. Queries (Display, Mode, Axis, the planner-wide
// values) are answered from the control's settings.
#include "planner/model/PlannerTypes.h"
#include "planner/model/TTimeAxis.h"
#include "platform/graphics/TColor.h"

#include <QString>

class TComponent;
class TFont;
class TPlannerDisplay;
class TPlannerItem;
class TPlannerMode;

// What a new item starts with before the planner's DefaultItem is copied.
struct TNewItemDefaults {
    const TFont* Font = nullptr;
    TColor TrackColor = 0xFF0000;
    bool AllowOverlap = true;
    int ItemBegin = 0;
    bool Visible = false;
};

class TPlannerHost {
public:
    virtual ~TPlannerHost() = default;

    // The control as a component: owner of the collections, Sender of the
    // events the control fires for the model.
    virtual TComponent* HostComponent() = 0;

    // Settings the model reads.
    virtual TPlannerDisplay* Display() const = 0;
    virtual TPlannerMode* Mode() const = 0;
    virtual TTimeAxis Axis() const = 0;
    virtual QString GetDayName(int Index) = 0;
    virtual TPlannerItem* DefaultItem() const = 0;
    virtual TNewItemDefaults NewItemDefaults() const = 0;
    virtual int ItemGap() const = 0;
    virtual int Layer() const = 0;
    virtual bool Overlap() const = 0;
    virtual bool MultiSelect() const = 0;
    // Pixels across one position, as the hit tests divide it into
    // sub-columns (0 when nothing is shown).
    virtual int PositionExtent() const = 0;

    // Reports.
    virtual void Changed(TPlannerChange what) = 0;
    // The cells of slots firstSlot..lastSlot (inclusive) of a position.
    virtual void ItemAreaChanged(int position, int firstSlot, int lastSlot) = 0;
    virtual void HeaderItemsChanged() = 0;
    // An item gains or loses the focus, or starts or stops covering the
    // current time.
    virtual void ItemFocusChanged(TPlannerItem* Item) = 0;
    virtual void ItemActiveChanged(TPlannerItem* Item) = 0;
    // The application committed its own change of an item.
    virtual void NotifyItemUpdate(TPlannerItem* Item) = 0;
    // An item is about to go: whatever edits or holds it lets go.
    virtual void ItemGoing(TPlannerItem* Item) = 0;
    // An item refers to this menu now: the host clears the reference when
    // the menu is freed.
    virtual void WatchPopupMenu(TPopupMenu* Menu) = 0;
};
