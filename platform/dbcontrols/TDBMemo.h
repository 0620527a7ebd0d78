#pragma once
// A multi-line plain-text editor bound to one field of a dataset (a notes
// field). As the data edit (TDBEdit.h), except that Enter starts a new line:
// the text is written into the field when the memo is left or the dataset
// posts. Escape brings the field's value back.
#include "platform/core/TComponent.h"

#include <QPlainTextEdit>
#include <memory>

class TDataSource;
class TField;
class TFieldTextBinding;

class TDBMemo : public QPlainTextEdit, public TComponent {
public:
    explicit TDBMemo(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TDBMemo() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    const QString& DataField() const;
    void SetDataField(const QString& value);
    TField* Field() const;
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    QString Text() const { return toPlainText(); }
    bool Modified() const;
    void UpdateRecord();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    std::unique_ptr<TFieldTextBinding> binding_;
};
