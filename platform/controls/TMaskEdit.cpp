/*
 * Implements the in-place masked edit on QLineEdit. EditMaskToQt translates the classic mask once
 * into a Qt input mask with per-position literal flags. Text and SetText convert between that
 * layout and the caller's form. Escape and focus loss go to the hooks through FireEditorHook.
 */
#include "platform/controls/TMaskEdit.h"

#include "platform/controls/InplaceEditorLook.h"

#include "platform/controls/ExceptionGuard.h"

#include <QKeyEvent>
#include <QPointer>

TMaskEdit::TMaskEdit(QWidget* AParent) : QLineEdit(AParent)
{
    setFrame(false);
    SetColor(color_);
    SetFont(font_);
}

void TMaskEdit::Fire(const TNotifyEvent& hook)
{
    FireEditorHook(*this, hook);
}

void TMaskEdit::SetEditMask(const QString& value)
{
    editMask_ = value;
    // The text is read under the old mask, before it is replaced, so it survives the change. The
    // modified flag is saved around setText, which would otherwise clear it.
    const QString text = Text();
    mask_ = EditMaskToQt(value);
    // An unusable mask gives an empty Qt mask, so the edit then works as plain text.
    setInputMask(mask_.Valid ? mask_.InputMask : QString());
    const bool modified = isModified();
    setText(text);
    setModified(modified);
}

QString TMaskEdit::Text() const
{
    return mask_.Valid ? MaskedText(mask_, displayText()) : text();
}

void TMaskEdit::SetText(const QString& value)
{
    if (!mask_.Valid) {
        setText(value);
    } else {
        // Spaces stand for unfilled positions in Text(); Qt reads the blank
        // character as one. Only a text laid out like Text() has them.
        QString text = value;
        const auto positions = static_cast<qsizetype>(mask_.Literal.size());
        qsizetype inputs = 0;
        for (bool literal : mask_.Literal)
            inputs += literal ? 0 : 1;
        // Example: a mask of 5 positions, 2 of them literals, gives positions 5 and inputs 3. A
        // 5-character text is mapped position by position; a 3-character one is mapped only when
        // literals are not saved.
        if (text.size() == positions) {
            for (qsizetype i = 0; i < positions; ++i)
                if (!mask_.Literal[static_cast<size_t>(i)] && text[i] == QLatin1Char(' '))
                    text[i] = mask_.Blank;
        } else if (!mask_.SaveLiterals && text.size() == inputs) {
            text.replace(QLatin1Char(' '), mask_.Blank);
        }
        setText(text);
    }
    setModified(false);
}

QString TMaskEdit::EditText() const
{
    return mask_.Valid ? displayText() : text();
}

void TMaskEdit::SetColor(TColor value)
{
    color_ = value;
    SetEditorColor(*this, value);
}

void TMaskEdit::SetFont(const TFont& value)
{
    font_.Assign(value);
    SetEditorFont(*this, font_);
}

void TMaskEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        Fire(OnEscape);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TMaskEdit::focusOutEvent(QFocusEvent* e)
{
    QPointer<QWidget> self(this);
    QLineEdit::focusOutEvent(e);
    // The edit's own context menu takes the focus for a moment.
    if (self && e->reason() != Qt::PopupFocusReason)
        Fire(OnExit);
}
