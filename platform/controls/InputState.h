#pragma once
// Translation of Qt input into the control layer's terms, and the key state
// as of the input event being handled.
//
// Call flow: TCustomControl calls NoteInputEvent for every mouse and key
// event it receives, before any handler runs; handlers then ask
// GetKeyState / CurrentShiftState about the keys and buttons held when that
// event was generated (not at the moment of the call), so a handler sees a
// consistent picture even when the user has since let go.
#include "platform/controls/Controls.h"

#include <Qt>

class QInputEvent;
class QKeyEvent;

// Shift state from Qt's modifier and button flags.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The key code of a key event (0 when the key has no code of ours).
Word VirtualKeyFromQt(const QKeyEvent& event);

// Remembers the modifiers and buttons of an input event as the current state.
void NoteInputEvent(const QInputEvent& event);

// Shift state of the input event being handled.
TShiftState CurrentShiftState();

// Negative (top bit set) when the key or mouse button was down at the time
// of the current input event, else 0. Knows VK_SHIFT, VK_CONTROL, VK_MENU,
// VK_LBUTTON, VK_RBUTTON and VK_MBUTTON; other codes give 0.
short GetKeyState(int VirtualKey);

// Qt's cursor shape for a cursor identifier; unknown ids give the arrow.
Qt::CursorShape CursorShapeOf(TCursor cursor);
