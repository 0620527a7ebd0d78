#pragma once
// The one in-process drag in progress: which control it started from, which
// control is under the mouse and whether that control accepts the source.
// Nothing leaves the process: no drag object of the window system, no
// clipboard formats; a target sees the source control itself.
//
// Call flow: a control's BeginDrag (or a left press with dmAutomatic) arms
// a drag; the source's mouse moves, which it receives while it holds the
// mouse capture, call MoveTo, and its button release calls Drop. MoveTo
// finds the enabled TCustomControl under the point and calls its DragOver:
// dsDragEnter on arrival, dsDragMove after, dsDragLeave to the control the
// mouse left. Drop ends the drag and, when the control under the point
// accepted, calls its DragDrop; then the source's DoEndDrag hears the end
// (with a null target when nothing accepted or the drag was cancelled).
// Escape, anywhere in the application, cancels.
//
// The cursor shows crDrag over an accepting control and crNoDrop elsewhere
// (an application override cursor, taken down when the drag ends).
//
// Handlers may free the source or the target. A freed source ends the drag
// at once and silently: no control hears of it any more (the source cannot
// be handed to anyone). A freed target is forgotten; the next move finds a
// control afresh. An exception from a handler is reported like every other
// handler failure and the drag goes on as if the handler had refused.
//
// Tests and programs can run a whole drag without a mouse:
//   source->BeginDrag(true);                 // starts at once
//   TDragManager::MoveTo(target->mapToGlobal(QPoint(10, 10)));
//   TDragManager::Drop(target->mapToGlobal(QPoint(12, 12)));
// MoveTo and Drop take global (screen) pixels; Drop moves there first
// unless the last move was there, so a drop is always preceded by the
// drag-over of its own point, once. Cancel ends the
// drag as Escape does. Each does nothing when no drag is in progress.
#include "platform/controls/Controls.h"

class QPoint;
class TCustomControl;

class TDragManager {
public:
    TDragManager() = delete;

    // Whether a drag has started (a drag waiting for its threshold has not).
    static bool Active();
    // The control the drag started from; null when no drag is active.
    static TCustomControl* Source();
    // The control under the mouse at the last move, and whether it accepted
    // the source then.
    static TCustomControl* Target();
    static bool Accepted();

    static void MoveTo(const QPoint& globalPos);
    static void Drop(const QPoint& globalPos);
    static void Cancel();

    // The enabled control that would receive a drag at the point, or null.
    static TCustomControl* FindTarget(const QPoint& globalPos);

private:
    friend class TCustomControl;

    // Arms a drag from source: at once (Immediate), or once the mouse has
    // moved Threshold pixels from origin with the left button held.
    static void Begin(TCustomControl* source, bool Immediate, int Threshold, const QPoint& origin);
    // The source's mouse move; returns whether the drag took the move.
    static bool SourceMoved(TCustomControl* source, const QPoint& globalPos, bool leftHeld);
    // The source's button release; returns whether the drag took it.
    static bool SourceReleased(TCustomControl* source, const QPoint& globalPos);
    // Ends the active drag where the last move left it: a drop on an
    // accepting target, or a cancel.
    static void Finish(bool drop);
    // Drops an armed drag that has not started.
    static void Disarm(TCustomControl* source);
    static bool Armed(const TCustomControl* source);
    // A control is being destroyed.
    static void Forget(TCustomControl* control);

    static void Start(const QPoint& globalPos);
    // The target's DragOver at globalPos; returns its Accept.
    static bool AskTarget(TCustomControl* target, TCustomControl* source, const QPoint& globalPos,
                          TDragState State);
};
