#pragma once
// Moving and resizing the selected item with the mouse. A drag begins in
// one of the item's hot zones (or at the first click of a direct move),
// takes one step per mouse move and ends at the button's release, which
// reports the whole change once (DoItemMoved, DoItemSized): a data-bound
// planner writes its record then, not at every step.
//
// A step snaps to whole slots (and positions), refuses overlaps, places
// outside the grid (except in the period modes that clip an item) and
// positions outside the planner, asks OnItemMoving/OnItemSizing, changes
// the item's place in one go and scrolls along at the grid's edges; while
// the mouse rests beyond the start or end of the time axis, the step is
// repeated on a timer, so the grid keeps scrolling with the item. The
// item is held through a guarded reference: when a handler frees it, or
// another item becomes the selected one, the drag ends without a report.
#include "planner/model/TItemRef.h"
#include "platform/graphics/TPoint.h"

#include <QString>
#include <memory>

class THintWindow;
class TPlanner;
class TPlannerGrid;
class TPlannerItem;

enum class TDragKind { None, Move, SizeBegin, SizeEnd };

class TItemDrag {
public:
    TItemDrag(TPlanner& planner, TPlannerGrid& grid);
    ~TItemDrag();
    TItemDrag(const TItemDrag&) = delete;
    TItemDrag& operator=(const TItemDrag&) = delete;

    // Starts a drag of `item` (the selected item) from the client point;
    // closeEditor ends an open inplace edit first.
    void Begin(TDragKind kind, TPlannerItem* item, TPoint at, bool closeEditor = true);
    // One step towards the client point.
    void Step(TPoint at);
    // The grid's repeat timer fired: the last step once more.
    void Repeat();
    // The grid's timer identifier for the repeat.
    static constexpr int RepeatTimer = 0x7D01;
    // Milliseconds between repeated steps.
    static constexpr int RepeatInterval = 60;
    // The button went up: hides the time hint and reports the change.
    void Finish();
    // Ends without a report (the item went, or the drag was taken away).
    void Cancel();

    TDragKind Kind() const { return kind_; }
    bool Active() const { return kind_ != TDragKind::None; }
    TPlannerItem* Item() const { return item_.Get(); }
    // The time hint window; nullptr until first shown.
    THintWindow* Hint() const { return hint_.get(); }

private:
    // Still dragging the selected item it began with.
    bool StillOurs() const;
    // Each returns whether the item took the step.
    bool StepMove(TPlannerItem& item, int d, TPoint at);
    bool StepBegin(TPlannerItem& item, int d);
    bool StepEnd(TPlannerItem& item, int d);
    // Period modes without Clip let an item run past the shown period.
    bool ClipsAtEnds() const;
    // Slots of the time axis, the first shown and how many show whole.
    int SlotCount() const;
    int FirstShownSlot() const;
    int ShownSlots() const;
    // The position under the client point, the point kept inside the grid.
    int PositionAt(TPoint at) const;
    bool AllowMove(int deltaBegin, int deltaPos);
    bool AllowSize(int deltaBegin, int deltaEnd);
    // Scrolls by `by` slots and keeps the reference point with the
    // content.
    void ScrollTime(int by);
    // Keeps the position's column (row) in view.
    void ScrollToPosition(int position);
    QString HintText(const TPlannerItem& item) const;
    // Starts or stops the repeat for a mouse at `at`.
    void RepeatBeyondEdge(TPoint at);
    void ShowHint(TPoint at);

    TPlanner& planner_;
    TPlannerGrid& grid_;
    TDragKind kind_ = TDragKind::None;
    TItemRef item_;
    // The down point along the time axis, moved along with scrolling.
    int downAlong_ = 0;
    // The reference slot (begin, or end for an end resize) and position.
    int refSlot_ = 0;
    int refPos_ = 0;
    int fromBegin_ = 0;
    int fromEnd_ = 0;
    int fromPos_ = 0;
    TPoint last_;
    std::unique_ptr<THintWindow> hint_;
};
