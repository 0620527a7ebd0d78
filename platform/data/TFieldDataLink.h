#pragma once
// The data link of a control that edits one field (an edit box, a memo).
//
// Call flow: the control sets FieldName and DataSource. When the dataset
// shows another record, or the field's value changes, OnDataChange asks the
// control to show Field()'s value. When the user types, the control calls
// Edit() (to put the dataset into edit state) and SetModified(); when the
// dataset posts, it asks every link to write pending values and
// OnUpdateData lets the control store its text into Field(). A field name
// that the dataset lacks leaves Field() nullptr and the control read-only.
#include "platform/data/TDataLink.h"

#include <QString>
#include <functional>

class TFieldDataLink : public TDataLink {
public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& value);
    // The bound field while the link is active, else nullptr.
    TField* Field() const { return field_; }
    // The field exists and its dataset can be modified.
    bool CanModify() const;

    // The control holds a change that is not yet in the field.
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Drops the control's change: it shows the field's value again.
    void Reset();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnEditingChange;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

private:
    void UpdateField();

    QString fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};
