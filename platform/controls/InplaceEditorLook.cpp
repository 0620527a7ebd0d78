/*
 * Sets an inplace editor's background, text colour and font through its palette, and runs an
 * editor hook with exceptions contained, reporting whether the editor survived it.
 */
#include "platform/controls/InplaceEditorLook.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/graphics/TFont.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

void SetEditorColor(QWidget& editor, TColor color)
{
    QPalette p = editor.palette();
    const QColor c = ToQColor(color);
    // An invalid colour leaves Base and Window as they were; the palette is still set back
    // unchanged.
    if (c.isValid()) {
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Window, c);
    }
    editor.setPalette(p);
}

void SetEditorFont(QWidget& editor, const TFont& font)
{
    editor.setFont(font.ToQFont());
    QPalette p = editor.palette();
    const QColor c = ToQColor(font.Color());
    if (c.isValid())
        p.setColor(QPalette::Text, c);
    editor.setPalette(p);
}

bool FireEditorHook(QWidget& editor, const TNotifyEvent& hook)
{
    if (!hook)
        return true;
    // The QPointer turns null if the hook destroys the editor, which the result tells the caller.
    QPointer<QWidget> self(&editor);
    const TNotifyEvent handler = hook;
    Guarded([&] { handler(&editor); });
    return !self.isNull();
}
