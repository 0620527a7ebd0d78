#include "platform/dbcontrols/TDBGridDelegate.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/dbcontrols/TDBGridModel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMetaObject>

TDBGridDelegate::TDBGridDelegate(QAbstractItemView* view, TDBGridModel* model)
    : QStyledItemDelegate(view)
    , view_(view)
    , model_(model)
{
}

QWidget* TDBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        openEditor_ = edit;
        openIndex_ = QPersistentModelIndex(index);
        const QPersistentModelIndex cell(index);
        connect(edit, &QLineEdit::textEdited, edit, [this, cell] {
            if (cell.isValid())
                Guarded([&] { model_->BeginEdit(cell.row()); });
        });
    }
    return editor;
}

void TDBGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == openEditor_) {
        openEditor_ = nullptr;
        openIndex_ = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TDBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit && retryIndex_.isValid() && retryIndex_ == index) {
        edit->setText(retryText_);
        edit->setModified(true);
        retryIndex_ = QPersistentModelIndex();
        return;
    }
    // Typed text is the user's: a change of the record elsewhere (or the
    // edit state that typing started) does not overwrite it.
    if (edit && edit->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void TDBGridDelegate::Write(QLineEdit* edit, const QModelIndex& index) const
{
    // Only the record the dataset is on takes the text: a cell of another
    // row would move the dataset from inside its own notification.
    if (!edit->isModified() || index.row() != model_->CurrentRow())
        return;
    model_->SetCellText(index.row(), index.column(), edit->text());
    edit->setModified(false);
}

void TDBGridDelegate::CommitOpenEditor()
{
    if (openEditor_ && openIndex_.isValid())
        Write(openEditor_, openIndex_);
}

void TDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || model != model_) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = edit->text();
    if (Guarded([&] { Write(edit, index); }))
        return;
    // The editor is closing; open it again once Qt has finished with it.
    retryIndex_ = QPersistentModelIndex(index);
    retryText_ = text;
    QPointer<QAbstractItemView> view(view_);
    const QPersistentModelIndex again(index);
    QMetaObject::invokeMethod(
        view_,
        [view, again] {
            if (!view || !again.isValid())
                return;
            view->setCurrentIndex(again);
            view->edit(again);
        },
        Qt::QueuedConnection);
}
