#pragma once
// The cell editor of the data grid. It writes through the model's
// SetCellText so that it sees a failure: the message goes to the user and
// the editor opens again on the same cell with the text as typed, so a
// date that does not parse is corrected, not retyped.
#include <QPersistentModelIndex>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;
class TDBGridModel;

class TDBGridDelegate : public QStyledItemDelegate {
public:
    TDBGridDelegate(QAbstractItemView* view, TDBGridModel* model);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
    TDBGridModel* model_;
    // The cell whose write failed, and what was typed into it.
    mutable QPersistentModelIndex retryIndex_;
    mutable QString retryText_;
};
