/*
 * Binds a multi-line plain-text editor to one dataset field through a TFieldTextBinding, which
 * owns the field link; the memo only supplies callbacks that read its text, write its text and set
 * its read-only flag. Every text change goes to the binding's UserChanged. Escape with a pending
 * change calls Reset, and leaving the memo writes the text through UpdateRecord. Failures from
 * either the change or the write are caught by Guarded.
 */
#include "platform/dbcontrols/TDBMemo.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/dbcontrols/TFieldTextBinding.h"

#include <QFocusEvent>
#include <QKeyEvent>

TDBMemo::TDBMemo(TComponent* AOwner, QWidget* AParent)
    : QPlainTextEdit(AParent)
    , TComponent(AOwner)
{
    // Tab moves the focus instead of inserting a tab character, so the keyboard can leave the
    // memo, and leaving is what writes the text.
    setTabChangesFocus(true);
    binding_ = std::make_unique<TFieldTextBinding>(TFieldTextBinding::Control{
        [this] { return toPlainText(); },
        [this](const QString& value) { setPlainText(value); },
        [this](bool value) { setReadOnly(value); },
    });
    // Text set by the binding itself is told apart inside UserChanged.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Guarded([&] { binding_->UserChanged(); }); });
    // The binding must exist before this first display of the field's value.
    binding_->ShowField();
}

TDBMemo::~TDBMemo()
{
    Destroying();
    // No change reports from a memo being torn down.
    disconnect(this, &QPlainTextEdit::textChanged, this, nullptr);
}

TDataSource* TDBMemo::DataSource() const { return binding_->Link().DataSource(); }
// The field is shown again at once for the new source.
void TDBMemo::SetDataSource(TDataSource* value) { binding_->Link().SetDataSource(value); binding_->ShowField(); }
const QString& TDBMemo::DataField() const { return binding_->Link().FieldName(); }
void TDBMemo::SetDataField(const QString& value) { binding_->Link().SetFieldName(value); }
TField* TDBMemo::Field() const { return binding_->Link().Field(); }
bool TDBMemo::ReadOnly() const { return binding_->ReadOnly(); }
void TDBMemo::SetReadOnly(bool value) { binding_->SetReadOnly(value); }
bool TDBMemo::Modified() const { return binding_->Link().Modified(); }
void TDBMemo::UpdateRecord() { binding_->UpdateRecord(); }

void TDBMemo::keyPressEvent(QKeyEvent* e)
{
    // Escape only drops a pending change; without one the key goes to the base editor.
    if (e->key() == Qt::Key_Escape && Modified()) {
        binding_->Reset();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TDBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    // Focus lost to a popup such as the context menu does not count as leaving, so the text is not
    // written yet.
    if (e->reason() != Qt::PopupFocusReason)
        Guarded([&] { binding_->UpdateRecord(); });
}
