/*
 * Keeps one field of the linked dataset resolved by name and tracks whether the control holds an
 * unsaved change. It turns the base link's notifications into the control's callbacks.
 */
#include "platform/data/TFieldDataLink.h"

#include "platform/core/Events.h"
#include "platform/data/TDataSet.h"

void TFieldDataLink::SetFieldName(const QString& value)
{
    if (value == fieldName_)
        return;
    fieldName_ = value;
    UpdateField();
    modified_ = false;
    fire(OnDataChange);
}

bool TFieldDataLink::CanModify() const
{
    return field_ && field_->DataSet()->CanModify();
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    fire(OnDataChange);
}

void TFieldDataLink::UpdateField()
{
    TDataSet* ds = DataSet();
    // Resolved afresh on every call: nullptr when inactive, without a dataset, with an empty name
    // or with a name the dataset lacks.
    field_ = Active() && ds && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    modified_ = false;
    fire(OnActiveChange);
    fire(OnDataChange);
}

void TFieldDataLink::EditingChanged()
{
    fire(OnEditingChange);
}

void TFieldDataLink::LayoutChanged()
{
    UpdateField();
    TDataLink::LayoutChanged();
}

void TFieldDataLink::RecordChanged(TField* Field)
{
    // A null Field means the whole record changed; a change to another field is ignored.
    if (Field && Field != field_)
        return;
    modified_ = false;
    fire(OnDataChange);
}

void TFieldDataLink::UpdateData()
{
    if (!modified_)
        return;
    fire(OnUpdateData);
    // Cleared only after the handler returns, so a handler that raises leaves the change pending.
    modified_ = false;
}
