#include "platform/dbcontrols/TDBGridDelegate.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/dbcontrols/TDBGridModel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

TDBGridDelegate::TDBGridDelegate(QAbstractItemView* view, TDBGridModel* model)
    : QStyledItemDelegate(view)
    , view_(view)
    , model_(model)
{
}

void TDBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (retryIndex_.isValid() && retryIndex_ == index) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(retryText_);
            retryIndex_ = QPersistentModelIndex();
            return;
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || model != model_) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = edit->text();
    if (Guarded([&] { model_->SetCellText(index.row(), index.column(), text); }))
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
