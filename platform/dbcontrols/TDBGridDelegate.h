#pragma once
// The cell editor of the data grid.
//
// Call flow. The first change typed into an editor puts the dataset into
// edit state (BeginEdit), as any data-aware editor does, so that the
// dataset asks for the text (the model's OnUpdateData -> CommitOpenEditor)
// before it posts or moves, whoever makes it do so: Enter, another row, a
// navigator button. The text is written through SetCellText so that a
// failure is seen: on Enter the message goes to the user and the editor
// opens again on the same cell with the text as typed; when the dataset
// asked, the failure goes back to whoever made it ask, and the editor stays
// open. An editor holding typed text is never overwritten by a
// notification, and one with nothing typed writes nothing.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QLineEdit;
class TDBGridModel;

class TDBGridDelegate : public QStyledItemDelegate {
public:
    TDBGridDelegate(QAbstractItemView* view, TDBGridModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Writes the open editor's typed text into its field; raises when the
    // field refuses it (the editor keeps the text).
    void CommitOpenEditor();

private:
    // Writes the editor's text when something was typed; raises on failure.
    void Write(QLineEdit* edit, const QModelIndex& index) const;

    QAbstractItemView* view_;
    TDBGridModel* model_;
    mutable QPointer<QLineEdit> openEditor_;
    mutable QPersistentModelIndex openIndex_;
    // The cell whose write failed, and what was typed into it.
    mutable QPersistentModelIndex retryIndex_;
    mutable QString retryText_;
};
