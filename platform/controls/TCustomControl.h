#pragma once
// A windowed control with its own canvas: the base of every control that
// paints itself (grid, header, panels, the planner).
//
// Call flow: Qt delivers events to the QWidget overrides below; each one
// records the input state (InputState.h), translates the event and calls
// the control's virtual operation (Paint, Resize, Timer, MouseDown, KeyDown,
// ...) inside Guarded (ExceptionGuard.h), so that an exception raised by a
// handler is shown to the user and never reaches Qt. The default virtual
// operations fire the matching On... events. Painting happens only in
// Paint, with Canvas() borrowing the paint event's painter; everything else
// asks for a repaint with Invalidate or InvalidateRect.
//
// A control is a QWidget (its Qt parent decides where it shows) and a
// TComponent (its owner decides its lifetime); the two are set separately,
// as with the classic Parent and Owner.
#include "platform/controls/ControlEvents.h"
#include "platform/core/TComponent.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TRect.h"

#include <QWidget>
#include <algorithm>
#include <map>

// What a hint request carries: the mouse position (client pixels), the
// text and colour of the hint, and the area in which the hint stays valid.
struct THintInfo {
    TPoint CursorPos;
    QString HintStr;
    TColor HintColor = clInfoBk;
    TRect CursorRect;
};

class TCustomControl : public QWidget, public TComponent {
public:
    explicit TCustomControl(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TCustomControl() override;

    // Position and size in the parent's client coordinates.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    // Negative sizes are taken as 0.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // The area the control paints its content in: inside the border (less
    // scroll bars and the like in descendants). Client coordinates, used by
    // painting, mouse events and invalidation, start at its top-left pixel.
    virtual int ClientWidth() const { return std::max(0, width() - 2 * BorderWidth()); }
    virtual int ClientHeight() const { return std::max(0, height() - 2 * BorderWidth()); }
    TRect ClientRect() const { return TRect(0, 0, ClientWidth(), ClientHeight()); }

    // Conversions between client pixels and screen pixels (popup menus,
    // hint windows).
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;

    // The frame around the client: none (the default), a one-pixel line,
    // or with Ctl3D a two-pixel sunken edge.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    // Pixels of frame on each side.
    int BorderWidth() const { return borderStyle_ == bsNone ? 0 : (ctl3D_ ? 2 : 1); }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }

    // Visible is the control's own flag: a control shows when it is Visible
    // and its parent shows. Changing the parent keeps the flag.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    QWidget* Parent() const { return parentWidget(); }
    void SetParent(QWidget* AParent);

    // Placement inside the parent: alTop/alBottom take the parent's width,
    // alLeft/alRight its remaining height, alClient what is left, in that
    // order; re-applied whenever the parent is resized.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value) { font_.Assign(value); }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);

    // Whether Tab reaches the control; a control always takes the focus
    // when clicked.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    void SetFocus();
    bool Focused() const { return hasFocus(); }

    // The hint shown when the mouse rests on the control (with ShowHint).
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& value) { hint_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value) { showHint_ = value; }
    // Takes down a hint that is showing.
    static void CancelHint();

    // Kept for the stored form: Qt paints every widget through a back
    // buffer already, so there is nothing to switch.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }

    // Repaint requests: the whole client, or a part of it.
    void Invalidate();
    void InvalidateRect(const TRect& Rect);
    // Paints what is invalid now, without waiting for the event loop.
    void Update();
    void Repaint();

    // The canvas of the paint in progress; its painter is valid only
    // during Paint.
    TCanvas& Canvas() { return canvas_; }
    bool Painting() const { return canvas_.IsPainting(); }

    // Window timers by identifier: Timer(id) is called every Interval ms.
    // Starting an identifier that runs restarts it; there is never more
    // than one timer per identifier. Returns false for Interval < 0.
    bool SetTimer(int ID, int Interval);
    // Returns false when no timer of that identifier runs.
    bool KillTimer(int ID);
    bool TimerRunning(int ID) const { return timers_.count(ID) != 0; }

    // Mouse capture: while set, the control receives the mouse moves and
    // button releases wherever the mouse is. A button press sets it and the
    // release clears it, as for every control of this kind.
    void SetCapture();
    void ReleaseCapture();
    bool MouseCapture() const { return capture_; }
    void SetMouseCapture(bool value) { value ? SetCapture() : ReleaseCapture(); }

    // In-process drag and drop (TDragManager.h). BeginDrag starts a drag
    // from this control at once (Immediate), or once the mouse has moved
    // Threshold pixels with the left button held (-1: the platform's drag
    // distance); a release before that is an ordinary click. While the drag
    // runs, the rest of the press goes to the drag: the control's own
    // MouseMove, MouseUp and Click do not run for it. Only one drag runs at
    // a time; BeginDrag during another does nothing.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Whether a drag from this control has started and not ended.
    bool Dragging() const;
    // Ends a drag from this control: a drop on the control under the mouse
    // when it accepts, otherwise a cancel. A drag still waiting for its
    // threshold is simply given up.
    void EndDrag(bool Drop);
    // dmAutomatic: a left press begins BeginDrag(false) by itself, after
    // MouseDown, unless a drag already runs.
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode value) { dragMode_ = value; }

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnResize;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;

protected:
    // Paints the control; the default fills the client with Color.
    virtual void Paint();
    // After the size changed; fires OnResize.
    virtual void Resize();
    virtual void Timer(int ID);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // A left press and release inside the control.
    virtual void Click();
    // A double click: DblClick first, then MouseDown with ssDouble.
    virtual void DblClick();
    // Wheel turned by WheelDelta (120 per notch, positive away from the
    // user); returns whether the control used it.
    virtual bool MouseWheel(TShiftState Shift, int WheelDelta, int X, int Y);
    // Key codes are VirtualKeys.h's; setting Key to 0 marks it handled.
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    // A character typed (also Enter #13, Escape #27, Backspace #8, Tab #9).
    virtual void KeyPress(QChar& Key);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void FontChanged();
    // A hint is about to show at HintInfo.CursorPos: fill in or change the
    // text, colour and valid area; return false for no hint. The default
    // offers Hint over the whole client.
    virtual bool HintShow(THintInfo& HintInfo);
    // Shows the hint HintShow prepared, at a screen point, and takes it
    // down; the default uses the platform's tool tip with the text escaped.
    // A control that draws its own hints overrides both.
    virtual void ShowHintText(const THintInfo& HintInfo, const QPoint& GlobalPos);
    virtual void HideHintText();
    // A drag is over this control at client pixel (X, Y): on arrival
    // (dsDragEnter), at every move (dsDragMove) and when it leaves or ends
    // here without a drop (dsDragLeave, whose Accept nobody reads). Accept
    // starts false; the default sets it to whether OnDragOver is assigned
    // and then fires OnDragOver. Source is the control the drag came from.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    // The drag was released over this control, which accepted it at the
    // last drag-over; fires OnDragDrop.
    virtual void DragDrop(TObject* Source, int X, int Y);
    // On the source: its drag has started (fires OnStartDrag), and its drag
    // has ended (fires OnEndDrag): Target is the control that took the drop
    // and (X, Y) the drop point in its client pixels, or nullptr and (0, 0)
    // when the drag was cancelled or not accepted.
    virtual void DoStartDrag();
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    // Whether Tab and Shift+Tab come to KeyDown instead of moving the focus.
    virtual bool WantsTabKey() const { return false; }

    // The part of the client being repainted (valid during Paint).
    const TRect& PaintRect() const { return paintRect_; }

    // Qt's side; every override guards its handler.
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class TDragManager;

    void ShowHintAt(const QPoint& pos, const QPoint& globalPos);
    void PaintBorder(QPainter& painter);
    void BorderChanged();
    // Widget pixel -> client pixel.
    int ClientX(const QPointF& p) const { return p.toPoint().x() - BorderWidth(); }
    int ClientY(const QPointF& p) const { return p.toPoint().y() - BorderWidth(); }
    void AlignSiblings();
    void PlaceAt(const QRect& bounds);
    void WatchParent(QWidget* parent);

    TCanvas canvas_;
    TFont font_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    TAlign align_ = alNone;
    TBorderStyle borderStyle_ = bsNone;
    bool ctl3D_ = true;
    TRect paintRect_;
    QString hint_;
    std::map<int, int> timers_; // our identifier -> Qt's timer id
    bool visible_ = true;
    bool tabStop_ = false;
    bool showHint_ = false;
    bool doubleBuffered_ = false;
    bool capture_ = false;
    bool leftPressed_ = false;
    TDragMode dragMode_ = dmManual;
    // The press that a drag took over: its moves and release are the drag's.
    bool dragInput_ = false;
    int pressX_ = 0; // screen pixel of the last left press
    int pressY_ = 0;
};
