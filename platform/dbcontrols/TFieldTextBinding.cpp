/*
 * Moves text between one field and a control through a field data link. A data change shows the
 * field, an active change recomputes read-only, and the link's UpdateData hook writes the
 * control's text into the field with SetAsString. The entering_ and showing_ flags keep the
 * binding's own actions from echoing back into it.
 */
#include "platform/dbcontrols/TFieldTextBinding.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

TFieldTextBinding::TFieldTextBinding(Control control) : control_(std::move(control))
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnActiveChange = [this] { UpdateReadOnly(); };
    link_.OnUpdateData = [this] {
        if (TField* field = link_.Field())
            field->SetAsString(control_.Text());
    };
}

TFieldTextBinding::~TFieldTextBinding()
{
    // The hooks are cleared before detaching, so no callback reaches a binding being destroyed.
    link_.OnDataChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

void TFieldTextBinding::SetReadOnly(bool value)
{
    readOnly_ = value;
    UpdateReadOnly();
}

void TFieldTextBinding::UpdateReadOnly()
{
    // The control is read-only when its own flag is set or when the link cannot modify the field.
    control_.SetReadOnly(readOnly_ || !link_.CanModify());
}

void TFieldTextBinding::ShowField()
{
    // Edit, started from UserChanged, reports a data change; showing the field then would wipe the
    // text just typed.
    if (entering_)
        return;
    UpdateReadOnly();
    QString text;
    if (const TField* field = link_.Field()) {
        try {
            text = field->DisplayText();
        } catch (const std::exception&) {
            // A stored value that cannot be shown (a date out of range)
            // shows as nothing; it is only replaced if the user types.
        }
    }
    // Lets UserChanged tell this change of text from one made by the user.
    showing_ = true;
    control_.SetText(text);
    showing_ = false;
}

void TFieldTextBinding::UserChanged()
{
    // Without a field, typing is not marked as a change at all.
    if (showing_ || !link_.Field())
        return;
    if (!link_.Editing()) {
        entering_ = true;
        bool editing = false;
        try {
            // If Edit throws, the flag is cleared and the field is shown again before rethrowing.
            // If Edit returns false, the field is shown again as well. Either way the typed text
            // is dropped.
            editing = link_.Edit();
        } catch (...) {
            entering_ = false;
            ShowField();
            throw;
        }
        entering_ = false;
        if (!editing) {
            ShowField();
            return;
        }
    }
    link_.SetModified();
}

void TFieldTextBinding::UpdateRecord()
{
    // A write happens only when there is both a pending change and a field.
    if (link_.Modified() && link_.Field())
        link_.UpdateRecord();
}

void TFieldTextBinding::Reset()
{
    link_.Reset();
}
