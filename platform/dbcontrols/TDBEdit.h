#pragma once
// A single-line editor bound to one field of a dataset.
//
// It shows the field of the current record; typing puts the dataset into
// edit state; leaving the edit or pressing Enter writes the text into the
// field (the record is posted later, by a navigator, a grid or a move);
// Escape brings the field's value back. A text the field cannot take (a
// date that does not parse) is reported in a message box and stays in the
// edit, which keeps the focus; the field keeps its value, nothing else is
// stored in its place. The edit is read-only while the field is missing or
// its dataset cannot be modified.
#include "platform/core/TComponent.h"

#include <QLineEdit>
#include <memory>

class TDataSource;
class TField;
class TFieldTextBinding;

class TDBEdit : public QLineEdit, public TComponent {
public:
    explicit TDBEdit(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TDBEdit() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    const QString& DataField() const;
    void SetDataField(const QString& value);
    // The bound field while its dataset is open, else nullptr.
    TField* Field() const;
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    // The text typed but not yet written into the field.
    bool Modified() const;
    // Writes a pending text into the field now; raises when the field
    // refuses it (the text stays).
    void UpdateRecord();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Writes on leaving; a refusal is reported and the edit takes the focus back.
    void WriteOnExit();

    std::unique_ptr<TFieldTextBinding> binding_;
};
