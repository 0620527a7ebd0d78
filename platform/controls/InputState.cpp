/*
 * Converts Qt modifiers, buttons, keys and cursors into the control layer's shift states, key
 * codes and cursor shapes. It also keeps one process-wide snapshot of modifiers and buttons.
 * NoteInputEvent writes that snapshot, while CurrentShiftState and GetKeyState only read it. Their
 * answers therefore describe the last noted event; before any event is noted, both flag sets are
 * empty and nothing counts as held.
 */
#include "platform/controls/InputState.h"

#include "platform/controls/VirtualKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Modifiers are refreshed by every noted event; buttons only by pointer events.
struct InputSnapshot {
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons;
};

InputSnapshot& snapshot()
{
    static InputSnapshot state;
    return state;
}

} // namespace

// ssDouble is never set here; only modifier and button flags are translated.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s;
    if (modifiers & Qt::ShiftModifier)
        s.Include(ssShift);
    if (modifiers & Qt::ControlModifier)
        s.Include(ssCtrl);
    if (modifiers & Qt::AltModifier)
        s.Include(ssAlt);
    if (buttons & Qt::LeftButton)
        s.Include(ssLeft);
    if (buttons & Qt::RightButton)
        s.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        s.Include(ssMiddle);
    return s;
}

// Letters, digits and F1 to F12 form contiguous ranges in both numberings, so an offset maps them:
// Qt::Key_C gives 'A' + 2 = 'C', uppercase whatever the Shift state. Keys past F12 get 0.
Word VirtualKeyFromQt(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<Word>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<Word>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<Word>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; it is reported as Tab, with Shift in the shift state.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

void NoteInputEvent(const QInputEvent& event)
{
    InputSnapshot& s = snapshot();
    s.modifiers = event.modifiers();
    // A key press of Shift itself may or may not carry the Shift flag,
    // depending on the platform; the key's own press counts as held.
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
        // Key events are checked first, so they never reach the button update below.
        const auto& key = static_cast<const QKeyEvent&>(event);
        const bool down = event.type() == QEvent::KeyPress;
        Qt::KeyboardModifier own = Qt::NoModifier;
        if (key.key() == Qt::Key_Shift)
            own = Qt::ShiftModifier;
        else if (key.key() == Qt::Key_Control)
            own = Qt::ControlModifier;
        else if (key.key() == Qt::Key_Alt)
            own = Qt::AltModifier;
        // Pressing Shift sets its flag and releasing it clears it, whatever the event's own
        // modifiers said.
        if (own != Qt::NoModifier)
            s.modifiers.setFlag(own, down);
        return;
    }
    // Only single-point events carry button state; other input events leave the buttons as last
    // seen.
    if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(&event))
        s.buttons = pointer->buttons();
}

TShiftState CurrentShiftState()
{
    return ShiftStateFromQt(snapshot().modifiers, snapshot().buttons);
}

short GetKeyState(int VirtualKey)
{
    const InputSnapshot& s = snapshot();
    bool down = false;
    switch (VirtualKey) {
    case VK_SHIFT: down = s.modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = s.modifiers & Qt::ControlModifier; break;
    case VK_MENU: down = s.modifiers & Qt::AltModifier; break;
    case VK_LBUTTON: down = s.buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = s.buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = s.buttons & Qt::MiddleButton; break;
    default: break;
    }
    // 0x8000 as a short sets the top bit, so a held key reads as negative.
    return down ? static_cast<short>(0x8000) : 0;
}

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    // crDefault, crArrow and any unlisted id fall to the arrow; crNoDrop and crNo share the
    // forbidden shape.
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}
