/*
 * A line edit tied to one dataset field through a TFieldTextBinding, which the constructor gives
 * three callbacks: read the text, show a value, set read-only. User typing tells the binding the
 * text changed; Enter or losing the focus writes it through WriteOnExit, and Escape resets a
 * modified text from the field. The property accessors forward to the binding and its link.
 */
#include "platform/dbcontrols/TDBEdit.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/dbcontrols/TFieldTextBinding.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>

TDBEdit::TDBEdit(TComponent* AOwner, QWidget* AParent)
    : QLineEdit(AParent)
    , TComponent(AOwner)
{
    binding_ = std::make_unique<TFieldTextBinding>(TFieldTextBinding::Control{
        [this] { return text(); },
        [this](const QString& value) {
            setText(value);
            // setText leaves the cursor at the end; moving it to 0 shows a long value from its
            // start.
            setCursorPosition(0);
        },
        [this](bool value) { setReadOnly(value); },
    });
    // textEdited fires only for user input, not for setText, so showing a field never counts as a
    // user change.
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) { Guarded([&] { binding_->UserChanged(); }); });
    binding_->ShowField();
}

TDBEdit::~TDBEdit()
{
    Destroying();
}

TDataSource* TDBEdit::DataSource() const { return binding_->Link().DataSource(); }
// The new source's field is shown at once.
void TDBEdit::SetDataSource(TDataSource* value) { binding_->Link().SetDataSource(value); binding_->ShowField(); }
const QString& TDBEdit::DataField() const { return binding_->Link().FieldName(); }
void TDBEdit::SetDataField(const QString& value) { binding_->Link().SetFieldName(value); }
TField* TDBEdit::Field() const { return binding_->Link().Field(); }
bool TDBEdit::ReadOnly() const { return binding_->ReadOnly(); }
void TDBEdit::SetReadOnly(bool value) { binding_->SetReadOnly(value); }
bool TDBEdit::Modified() const { return binding_->Link().Modified(); }
void TDBEdit::UpdateRecord() { binding_->UpdateRecord(); }

void TDBEdit::WriteOnExit()
{
    // Guarded is true when the write raised nothing; a refusal has already been reported by then.
    if (Guarded([&] { binding_->UpdateRecord(); }))
        return;
    // Back to the text that was refused, once the focus has settled.
    QPointer<TDBEdit> self(this);
    // Queued so that the focus change under way finishes first; the guarded pointer skips the call
    // if the edit was freed meanwhile.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->setFocus();
            self->selectAll();
        },
        Qt::QueuedConnection);
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        WriteOnExit();
        e->accept();
        return;
    case Qt::Key_Escape:
        // Escape is taken only when there is unwritten text; otherwise the base class gets it.
        if (Modified()) {
            binding_->Reset();
            selectAll();
            e->accept();
            return;
        }
        break;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Its own context menu takes the focus for a moment; that is no exit.
    if (e->reason() != Qt::PopupFocusReason)
        WriteOnExit();
}
