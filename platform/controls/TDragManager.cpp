#include "platform/controls/TDragManager.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/InputState.h"
#include "platform/controls/TCustomControl.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <cstdlib>

namespace {

// Escape cancels the drag wherever the focus is; the source need not have
// it (a drag can start from a control that never takes the focus).
class EscapeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape ||
            !TDragManager::Active())
            return false;
        Guarded([] { TDragManager::Cancel(); });
        return true;
    }
};

struct DragState {
    // Armed or active, never both. The pointers clear themselves when the
    // control goes; Forget ends or adjusts the drag as the control goes.
    QPointer<TCustomControl> source;
    QPointer<TCustomControl> target;
    bool armed = false;
    bool active = false;
    bool accepted = false;
    QPoint origin;
    int threshold = 0;
    QPoint lastPos;
    // Changes whenever a drag starts or ends, so that code that called a
    // handler can tell whether the drag it was running still runs.
    unsigned generation = 0;
    // Moves reported from inside a drag-over handler (a handler that runs
    // the event loop) are dropped: the outer move is still being answered.
    int moving = 0;
    bool cursorShown = false;
    QPointer<EscapeFilter> filter;
};

DragState& state()
{
    static DragState s;
    return s;
}

bool stillRunning(unsigned generation)
{
    const DragState& s = state();
    return s.active && s.generation == generation && s.source;
}

QCursor dragCursor(bool accepted)
{
    return QCursor(CursorShapeOf(accepted ? crDrag : crNoDrop));
}

void showCursor()
{
    DragState& s = state();
    if (!s.cursorShown) {
        QApplication::setOverrideCursor(dragCursor(s.accepted));
        s.cursorShown = true;
    } else {
        QApplication::changeOverrideCursor(dragCursor(s.accepted));
    }
}

// Takes the drag down (cursor, Escape filter, state) before the last
// handlers run, so that they see no drag in progress and may start another.
void endState()
{
    DragState& s = state();
    s.active = false;
    s.armed = false;
    s.accepted = false;
    s.source = nullptr;
    s.target = nullptr;
    ++s.generation;
    if (s.cursorShown) {
        s.cursorShown = false;
        QApplication::restoreOverrideCursor();
    }
    if (s.filter && qApp)
        qApp->removeEventFilter(s.filter);
}

} // namespace

bool TDragManager::Active() { return state().active; }

TCustomControl* TDragManager::Source() { return state().active ? state().source.data() : nullptr; }

TCustomControl* TDragManager::Target() { return state().active ? state().target.data() : nullptr; }

bool TDragManager::Accepted() { return state().active && state().target && state().accepted; }

TCustomControl* TDragManager::FindTarget(const QPoint& globalPos)
{
    for (QWidget* w = QApplication::widgetAt(globalPos); w; w = w->parentWidget()) {
        auto* control = dynamic_cast<TCustomControl*>(w);
        if (control && control->isEnabled() && !control->IsDestroying())
            return control;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool TDragManager::AskTarget(TCustomControl* target, TCustomControl* source, const QPoint& globalPos,
                             TDragState State)
{
    const TPoint p = target->ScreenToClient(TPoint::FromQPoint(globalPos));
    bool accept = false;
    // A handler that throws refuses.
    if (!Guarded([&] { target->DragOver(source, p.X, p.Y, State, accept); }))
        accept = false;
    return accept;
}

void TDragManager::Begin(TCustomControl* source, bool Immediate, int Threshold, const QPoint& origin)
{
    DragState& s = state();
    if (!source || s.active)
        return;
    s.source = source;
    s.armed = true;
    s.origin = origin;
    s.threshold = Threshold < 0 ? QApplication::startDragDistance() : Threshold;
    if (Immediate)
        Start(origin);
}

void TDragManager::Start(const QPoint& globalPos)
{
    DragState& s = state();
    TCustomControl* source = s.source;
    s.armed = false;
    if (!source)
        return;
    s.active = true;
    s.accepted = false;
    s.target = nullptr;
    s.lastPos = globalPos;
    const unsigned generation = ++s.generation;
    if (!s.filter)
        s.filter = new EscapeFilter(qApp);
    qApp->installEventFilter(s.filter);
    showCursor();
    // The rest of the press that is held belongs to the drag: no click, no
    // mouse moves or release for the source's own handlers.
    source->dragInput_ = source->leftPressed_;
    source->leftPressed_ = false;
    if (!Guarded([&] { source->DoStartDrag(); })) {
        if (stillRunning(generation))
            Finish(false);
        return;
    }
    if (stillRunning(generation))
        MoveTo(globalPos);
}

void TDragManager::MoveTo(const QPoint& globalPos)
{
    DragState& s = state();
    if (!s.active || s.moving > 0)
        return;
    ++s.moving;
    struct Depth {
        ~Depth() { --state().moving; }
    } depth;
    s.lastPos = globalPos;
    const unsigned generation = s.generation;
    QPointer<TCustomControl> now = FindTarget(globalPos);
    if (now != s.target) {
        QPointer<TCustomControl> old = s.target;
        s.target = nullptr;
        s.accepted = false;
        if (old) {
            AskTarget(old, s.source, globalPos, dsDragLeave);
            if (!stillRunning(generation))
                return;
        }
        // The leave handler may have freed the new control, or moved things
        // so that another one is under the point: the next move finds it.
        if (now) {
            s.target = now;
            const bool accept = AskTarget(now, s.source, globalPos, dsDragEnter);
            if (!stillRunning(generation))
                return;
            s.accepted = accept && s.target;
        }
    } else if (s.target) {
        const bool accept = AskTarget(s.target, s.source, globalPos, dsDragMove);
        if (!stillRunning(generation))
            return;
        s.accepted = accept && s.target;
    }
    showCursor();
}

void TDragManager::Drop(const QPoint& globalPos)
{
    if (!state().active)
        return;
    // A release where the last move was needs no second drag-over.
    if (globalPos != state().lastPos)
        MoveTo(globalPos);
    Finish(true);
}

void TDragManager::Cancel() { Finish(false); }

void TDragManager::Finish(bool drop)
{
    DragState& s = state();
    if (!s.active)
        return;
    QPointer<TCustomControl> source = s.source;
    QPointer<TCustomControl> target = s.target;
    const bool dropped = drop && s.accepted && target;
    const QPoint pos = s.lastPos;
    endState();
    TPoint at;
    if (target) {
        if (dropped) {
            at = target->ScreenToClient(TPoint::FromQPoint(pos));
            Guarded([&] { target->DragDrop(source, at.X, at.Y); });
        } else {
            AskTarget(target, source, pos, dsDragLeave);
        }
    }
    if (!source)
        return;
    // A target that freed itself while taking the drop is no longer there
    // to report.
    TCustomControl* reached = dropped ? target.data() : nullptr;
    if (!reached)
        at = TPoint(0, 0);
    Guarded([&] { source->DoEndDrag(reached, at.X, at.Y); });
}

bool TDragManager::SourceMoved(TCustomControl* source, const QPoint& globalPos, bool leftHeld)
{
    DragState& s = state();
    if (s.source != source)
        return false;
    if (s.active) {
        MoveTo(globalPos);
        return true;
    }
    if (!s.armed)
        return false;
    if (!leftHeld) {
        Disarm(source);
        return false;
    }
    const QPoint d = globalPos - s.origin;
    if (std::max(std::abs(d.x()), std::abs(d.y())) < s.threshold)
        return false;
    Start(globalPos);
    return true;
}

bool TDragManager::SourceReleased(TCustomControl* source, const QPoint& globalPos)
{
    DragState& s = state();
    if (s.source != source)
        return false;
    if (s.active) {
        Drop(globalPos);
        return true;
    }
    Disarm(source);
    return false;
}

void TDragManager::Disarm(TCustomControl* source)
{
    DragState& s = state();
    if (s.armed && s.source == source) {
        s.armed = false;
        s.source = nullptr;
    }
}

bool TDragManager::Armed(const TCustomControl* source)
{
    const DragState& s = state();
    return s.armed && s.source == source;
}

void TDragManager::Forget(TCustomControl* control)
{
    DragState& s = state();
    if (s.source == control) {
        // Nobody can be handed a source that is going away: the drag ends
        // here without another handler.
        if (s.active)
            endState();
        else
            Disarm(control);
    }
    if (s.target == control) {
        s.target = nullptr;
        s.accepted = false;
        if (s.active)
            showCursor();
    }
}
