#pragma once
// What the inplace editors (memo, masked edit, rich-text edit) share: their
// background and text colour through the widget's palette, and calling a
// hook that may free the editor.
#include "platform/core/Events.h"
#include "platform/graphics/TColor.h"

class QWidget;
class TFont;

// Background colour; clNone keeps the palette's.
void SetEditorColor(QWidget& editor, TColor color);
// The font and its colour.
void SetEditorFont(QWidget& editor, const TFont& font);
// Calls the hook (a copy: the hook may reassign itself) with exceptions
// contained; false when the hook freed the editor.
bool FireEditorHook(QWidget& editor, const TNotifyEvent& hook);
