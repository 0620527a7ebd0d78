#include "platform/controls/TCustomControl.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/InputState.h"
#include "platform/controls/TDragManager.h"
#include "platform/controls/VirtualKeys.h"

#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

namespace {

TMouseButton buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// Ends the borrowing of a painter even when Paint throws. A clip left
// behind by an interrupted paint must not limit the next one.
struct PaintScope {
    TCanvas& canvas;
    PaintScope(TCanvas& c, QPainter* painter) : canvas(c)
    {
        canvas.ClearClip();
        canvas.BeginPaint(painter);
    }
    ~PaintScope()
    {
        canvas.ClearClip();
        canvas.EndPaint();
    }
};

} // namespace

TCustomControl::TCustomControl(TComponent* AOwner, QWidget* AParent)
    : QWidget(AParent)
    , TComponent(AOwner)
{
    // The controls paint every pixel of their client themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    font_.OnChange = [this](TGraphicsObject*) { FontChanged(); };
    // Qt shows a new child of a window that is already on screen only when
    // asked; a control is Visible from the start.
    if (AParent && AParent->isVisible())
        show();
}

TCustomControl::~TCustomControl()
{
    TDragManager::Forget(this);
    Destroying();
    // Owned components go while this control is whole: many of them are
    // also its child widgets and announce their removal to it.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    for (const auto& [id, qtId] : timers_)
        killTimer(qtId);
    timers_.clear();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    PlaceAt(QRect(ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight)));
    if (align_ != alNone)
        AlignSiblings();
}

void TCustomControl::PlaceAt(const QRect& bounds)
{
    const QSize before = size();
    setGeometry(bounds);
    // Qt holds back the resize event of a hidden widget until it shows; the
    // control's layout must be right at once (hit tests, cell rectangles).
    if (!isVisible() && size() != before)
        Guarded([&] { Resize(); });
}

void TCustomControl::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    // A top-level control is shown by its owner's code, never as a side
    // effect of a property.
    if (parentWidget() || !value)
        setVisible(value);
    if (align_ != alNone)
        AlignSiblings();
}

void TCustomControl::SetParent(QWidget* AParent)
{
    if (AParent == parentWidget())
        return;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(AParent); // Qt hides a widget that changes parent
    if (AParent && visible_)
        show();
    if (align_ != alNone) {
        WatchParent(AParent);
        AlignSiblings();
    }
}

void TCustomControl::SetAlign(TAlign value)
{
    if (align_ == value)
        return;
    align_ = value;
    WatchParent(parentWidget());
    AlignSiblings();
}

void TCustomControl::WatchParent(QWidget* parent)
{
    if (!parent)
        return;
    parent->removeEventFilter(this);
    if (align_ != alNone)
        parent->installEventFilter(this);
}

void TCustomControl::AlignSiblings()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    std::vector<TCustomControl*> aligned;
    for (QObject* child : parent->children()) {
        auto* control = dynamic_cast<TCustomControl*>(child);
        if (control && control->align_ != alNone && control->visible_)
            aligned.push_back(control);
    }
    QRect room = parent->contentsRect();
    for (TAlign side : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TCustomControl* c : aligned) {
            if (c->align_ != side)
                continue;
            QRect r;
            switch (side) {
            case alTop: r = QRect(room.left(), room.top(), room.width(), c->height()); room.setTop(r.bottom() + 1); break;
            case alBottom: r = QRect(room.left(), room.bottom() + 1 - c->height(), room.width(), c->height()); room.setBottom(r.top() - 1); break;
            case alLeft: r = QRect(room.left(), room.top(), c->width(), room.height()); room.setLeft(r.right() + 1); break;
            case alRight: r = QRect(room.right() + 1 - c->width(), room.top(), c->width(), room.height()); room.setRight(r.left() - 1); break;
            default: r = room; break;
            }
            r.setWidth(std::max(0, r.width()));
            r.setHeight(std::max(0, r.height()));
            c->PlaceAt(r);
        }
    }
}

void TCustomControl::SetColor(TColor value)
{
    if (color_ == value)
        return;
    color_ = value;
    Invalidate();
}

void TCustomControl::SetCursor(TCursor value)
{
    if (cursor_ == value)
        return;
    cursor_ = value;
    if (value == crDefault)
        unsetCursor();
    else
        setCursor(QCursor(CursorShapeOf(value)));
}

void TCustomControl::SetTabStop(bool value)
{
    tabStop_ = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TCustomControl::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

TPoint TCustomControl::ClientToScreen(TPoint P) const
{
    const int b = BorderWidth();
    return TPoint::FromQPoint(mapToGlobal(QPoint(P.X + b, P.Y + b)));
}

TPoint TCustomControl::ScreenToClient(TPoint P) const
{
    const QPoint local = mapFromGlobal(P.ToQPoint());
    return TPoint(local.x() - BorderWidth(), local.y() - BorderWidth());
}

void TCustomControl::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    BorderChanged();
}

void TCustomControl::SetCtl3D(bool value)
{
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    if (borderStyle_ != bsNone)
        BorderChanged();
}

void TCustomControl::BorderChanged()
{
    // The client area changed size as if the control had been resized.
    Guarded([&] { Resize(); });
    update();
}

void TCustomControl::PaintBorder(QPainter& painter)
{
    const int b = BorderWidth();
    if (b == 0)
        return;
    painter.save();
    painter.setClipping(false);
    const int w = width();
    const int h = height();
    // Each ring: top and left in one colour, bottom and right in another.
    auto ring = [&](int inset, TColor topLeft, TColor bottomRight) {
        painter.fillRect(inset, inset, w - 2 * inset, 1, ToQColor(topLeft));
        painter.fillRect(inset, inset, 1, h - 2 * inset, ToQColor(topLeft));
        painter.fillRect(inset, h - 1 - inset, w - 2 * inset, 1, ToQColor(bottomRight));
        painter.fillRect(w - 1 - inset, inset, 1, h - 2 * inset, ToQColor(bottomRight));
    };
    if (ctl3D_) {
        ring(0, clBtnShadow, clBtnHighlight);
        ring(1, cl3DDkShadow, cl3DLight);
    } else {
        ring(0, clWindowFrame, clWindowFrame);
    }
    painter.restore();
}

void TCustomControl::Invalidate()
{
    update();
}

void TCustomControl::InvalidateRect(const TRect& Rect)
{
    if (!Rect.IsEmpty())
        update(Rect.ToQRect().translated(BorderWidth(), BorderWidth()));
}

void TCustomControl::Update()
{
    // Offscreen and hidden widgets have no backing store to flush into;
    // their next render paints anyway.
    if (isVisible())
        QWidget::repaint(visibleRegion());
}

void TCustomControl::Repaint()
{
    Invalidate();
    Update();
}

bool TCustomControl::SetTimer(int ID, int Interval)
{
    if (Interval < 0)
        return false;
    KillTimer(ID);
    const int qtId = startTimer(Interval);
    if (qtId == 0)
        return false;
    timers_[ID] = qtId;
    return true;
}

bool TCustomControl::KillTimer(int ID)
{
    const auto it = timers_.find(ID);
    if (it == timers_.end())
        return false;
    killTimer(it->second);
    timers_.erase(it);
    return true;
}

void TCustomControl::SetCapture()
{
    if (capture_)
        return;
    capture_ = true;
    // An explicit grab needs a window; a press grabs implicitly anyway.
    if (isVisible())
        grabMouse();
}

void TCustomControl::ReleaseCapture()
{
    if (!capture_)
        return;
    capture_ = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TCustomControl::BeginDrag(bool Immediate, int Threshold)
{
    // From the press that is held, so that the threshold counts from where
    // the user grabbed; otherwise from where the mouse is now.
    const QPoint origin = leftPressed_ ? QPoint(pressX_, pressY_) : QCursor::pos();
    TDragManager::Begin(this, Immediate, Threshold, origin);
}

bool TCustomControl::Dragging() const
{
    return TDragManager::Active() && TDragManager::Source() == this;
}

void TCustomControl::EndDrag(bool Drop)
{
    if (Dragging())
        TDragManager::Finish(Drop);
    else
        TDragManager::Disarm(this);
}

// Default virtual operations: fire the events.

void TCustomControl::Paint()
{
    Canvas().Brush().SetColor(color_);
    Canvas().FillRect(ClientRect());
}

void TCustomControl::Resize() { fire(OnResize, this); }
void TCustomControl::Timer(int) {}
void TCustomControl::Click() { fire(OnClick, this); }
void TCustomControl::DblClick() { fire(OnDblClick, this); }
bool TCustomControl::MouseWheel(TShiftState, int, int, int) { return false; }
void TCustomControl::KeyDown(Word& Key, TShiftState Shift) { fire(OnKeyDown, this, Key, Shift); }
void TCustomControl::KeyUp(Word& Key, TShiftState Shift) { fire(OnKeyUp, this, Key, Shift); }
void TCustomControl::KeyPress(QChar& Key) { fire(OnKeyPress, this, Key); }
void TCustomControl::DoEnter() { fire(OnEnter, this); }
void TCustomControl::DoExit() { fire(OnExit, this); }
void TCustomControl::FontChanged() { Invalidate(); }

void TCustomControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    fire(OnMouseDown, this, Button, Shift, X, Y);
}

void TCustomControl::MouseMove(TShiftState Shift, int X, int Y)
{
    fire(OnMouseMove, this, Shift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    fire(OnMouseUp, this, Button, Shift, X, Y);
}

void TCustomControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = static_cast<bool>(OnDragOver);
    fire(OnDragOver, this, Source, X, Y, State, Accept);
}

void TCustomControl::DragDrop(TObject* Source, int X, int Y) { fire(OnDragDrop, this, Source, X, Y); }
void TCustomControl::DoStartDrag() { fire(OnStartDrag, this); }
void TCustomControl::DoEndDrag(TObject* Target, int X, int Y) { fire(OnEndDrag, this, Target, X, Y); }

bool TCustomControl::HintShow(THintInfo& HintInfo)
{
    HintInfo.HintStr = hint_;
    HintInfo.CursorRect = ClientRect();
    return !hint_.isEmpty();
}

void TCustomControl::CancelHint()
{
    QToolTip::hideText();
}

void TCustomControl::ShowHintAt(const QPoint& pos, const QPoint& globalPos)
{
    THintInfo info;
    const int b = BorderWidth();
    info.CursorPos = TPoint(pos.x() - b, pos.y() - b);
    // HintShow may run application handlers, which may free the control.
    const QPointer<TCustomControl> alive(this);
    const bool show = HintShow(info) && !info.HintStr.isEmpty();
    if (!alive)
        return;
    if (show)
        ShowHintText(info, globalPos);
    else
        HideHintText();
}

void TCustomControl::HideHintText()
{
    QToolTip::hideText();
}

void TCustomControl::ShowHintText(const THintInfo& info, const QPoint& globalPos)
{
    const int b = BorderWidth();
    QPalette palette = QToolTip::palette();
    if (info.HintColor != clNone && info.HintColor != clDefault)
        palette.setColor(QPalette::ToolTipBase, ToQColor(info.HintColor));
    QToolTip::setPalette(palette);
    // The tool tip renders anything that looks like HTML with Qt's rich-text
    // engine, which loads <img src=...> from local files; a hint is text
    // (often item data), so such text is escaped and shown as it is.
    const QString shown = Qt::mightBeRichText(info.HintStr)
                              ? Qt::convertFromPlainText(info.HintStr, Qt::WhiteSpaceNormal)
                              : info.HintStr;
    QToolTip::showText(globalPos, shown, this, info.CursorRect.ToQRect().translated(b, b));
}

// Qt's side.

bool TCustomControl::event(QEvent* e)
{
    if (IsDestroying())
        return QWidget::event(e);
    if (e->type() == QEvent::ToolTip) {
        if (showHint_) {
            auto* help = static_cast<QHelpEvent*>(e);
            Guarded([&] { ShowHintAt(help->pos(), help->globalPos()); });
        }
        return true;
    }
    // Tab normally moves the focus before a key event is delivered; a
    // control that wants it gets it as an ordinary key.
    if (e->type() == QEvent::KeyPress && WantsTabKey()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(e);
}

bool TCustomControl::eventFilter(QObject* watched, QEvent* e)
{
    if (!IsDestroying() && watched == parentWidget() && e->type() == QEvent::Resize && align_ != alNone)
        Guarded([&] { AlignSiblings(); });
    return QWidget::eventFilter(watched, e);
}

void TCustomControl::paintEvent(QPaintEvent* e)
{
    const int b = BorderWidth();
    // Inside the border; for a grid this includes the scroll-bar corner.
    const TRect inner(0, 0, width() - 2 * b, height() - 2 * b);
    paintRect_ = TRect::FromQRect(e->rect().translated(-b, -b)).Intersected(inner);
    Guarded([&] {
        QPainter painter(this);
        if (!paintRect_.IsEmpty()) {
            // Client coordinates, and nothing painted over the border.
            painter.translate(b, b);
            painter.setClipRect(inner.ToQRect(), Qt::IntersectClip);
            PaintScope scope(canvas_, &painter);
            canvas_.SetFont(font_);
            Paint();
        }
        painter.resetTransform();
        PaintBorder(painter);
    });
}

void TCustomControl::resizeEvent(QResizeEvent*)
{
    Guarded([&] { Resize(); });
}

void TCustomControl::mousePressEvent(QMouseEvent* e)
{
    NoteInputEvent(*e);
    // A press with no other button held starts afresh (a release taken
    // by a window that showed meanwhile never reached us); other buttons
    // pressed during a drag belong to it.
    if (e->buttons() == e->button())
        dragInput_ = false;
    if (dragInput_)
        return;
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    Guarded([&] {
        capture_ = true;
        const bool left = e->button() == Qt::LeftButton;
        if (left) {
            leftPressed_ = true;
            const QPoint global = e->globalPosition().toPoint();
            pressX_ = global.x();
            pressY_ = global.y();
        }
        QPointer<TCustomControl> self(this);
        MouseDown(buttonOf(e->button()), shift, ClientX(e->position()), ClientY(e->position()));
        if (self && left && dragMode_ == dmAutomatic && leftPressed_ && !TDragManager::Active())
            BeginDrag(false);
    });
}

void TCustomControl::mouseMoveEvent(QMouseEvent* e)
{
    NoteInputEvent(*e);
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    Guarded([&] {
        // A drag may free this control; nothing of it is touched after.
        if (TDragManager::SourceMoved(this, e->globalPosition().toPoint(), e->buttons() & Qt::LeftButton))
            return;
        if (!dragInput_)
            MouseMove(shift, ClientX(e->position()), ClientY(e->position()));
    });
}

void TCustomControl::mouseReleaseEvent(QMouseEvent* e)
{
    NoteInputEvent(*e);
    if (e->button() == Qt::LeftButton) {
        QPointer<TCustomControl> self(this);
        bool dropped = false;
        Guarded([&] { dropped = TDragManager::SourceReleased(this, e->globalPosition().toPoint()); });
        if (!self)
            return;
        if (dropped || dragInput_) {
            leftPressed_ = false;
            dragInput_ = false;
            if (e->buttons() == Qt::NoButton)
                ReleaseCapture();
            return;
        }
    } else if (dragInput_) {
        return;
    }
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    const bool click = e->button() == Qt::LeftButton && leftPressed_ && ClientRect().Contains(TPoint(ClientX(e->position()), ClientY(e->position())));
    if (e->button() == Qt::LeftButton)
        leftPressed_ = false;
    if (e->buttons() == Qt::NoButton)
        ReleaseCapture();
    Guarded([&] {
        if (click)
            Click();
        MouseUp(buttonOf(e->button()), shift, ClientX(e->position()), ClientY(e->position()));
    });
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    NoteInputEvent(*e);
    TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    shift.Include(ssDouble);
    Guarded([&] {
        capture_ = true;
        // The release that ends a double click is no click of its own.
        if (e->button() == Qt::LeftButton)
            DblClick();
        MouseDown(buttonOf(e->button()), shift, ClientX(e->position()), ClientY(e->position()));
    });
}

void TCustomControl::wheelEvent(QWheelEvent* e)
{
    NoteInputEvent(*e);
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    const int x = ClientX(e->position());
    const int y = ClientY(e->position());
    bool used = false;
    Guarded([&] { used = MouseWheel(shift, e->angleDelta().y(), x, y); });
    e->setAccepted(used);
}

void TCustomControl::keyPressEvent(QKeyEvent* e)
{
    NoteInputEvent(*e);
    TShiftState shift = CurrentShiftState();
    Word key = VirtualKeyFromQt(*e);
    if (e->key() == Qt::Key_Backtab)
        shift.Include(ssShift);
    Guarded([&] {
        if (key != 0)
            KeyDown(key, shift);
        // Characters follow the key whether or not KeyDown handled it,
        // as the character message is generated before the key is handled.
        for (QChar ch : e->text()) {
            QChar c = ch;
            KeyPress(c);
        }
    });
}

void TCustomControl::keyReleaseEvent(QKeyEvent* e)
{
    NoteInputEvent(*e);
    const TShiftState shift = CurrentShiftState();
    Word key = VirtualKeyFromQt(*e);
    if (key == 0)
        return;
    Guarded([&] { KeyUp(key, shift); });
}

void TCustomControl::timerEvent(QTimerEvent* e)
{
    for (const auto& [id, qtId] : timers_) {
        if (qtId == e->timerId()) {
            const int ourId = id; // Timer may kill or restart this timer
            Guarded([&] { Timer(ourId); });
            return;
        }
    }
    QWidget::timerEvent(e);
}

void TCustomControl::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    Guarded([&] { DoEnter(); });
}

void TCustomControl::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    Guarded([&] { DoExit(); });
}
