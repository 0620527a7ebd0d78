#include "platform/dbcontrols/TDBGrid.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/data/TDataSet.h"
#include "platform/dbcontrols/TDBGridDelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

TDBGrid::TDBGrid(TComponent* AOwner, QWidget* AParent)
    : QTableView(AParent)
    , TComponent(AOwner)
    , model_(new TDBGridModel(this))
    , delegate_(new TDBGridDelegate(this, model_))
{
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // Every row is one line high: the view never measures rows, so a
    // reset or a scroll over 100,000 records touches only what shows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);

    model_->OnCurrentRowChanged = [this](int Row) { FollowDataSet(Row); };
    model_->OnUpdateData = [this] { delegate_->CommitOpenEditor(); };
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!following_ && !model_->Changing() && current.isValid())
                    CurrentRowMoved(current.row());
            });
}

TDBGrid::~TDBGrid()
{
    Destroying();
    // The model goes first, with its link, while the view is whole: no
    // notification reaches a grid that is being torn down.
    setModel(nullptr);
    delete model_;
}

void TDBGrid::FollowDataSet(int Row)
{
    if (following_)
        return;
    following_ = true;
    const QModelIndex current = currentIndex();
    if (Row < 0) {
        selectionModel()->clearCurrentIndex();
    } else if (!current.isValid() || current.row() != Row) {
        const int column = current.isValid() ? current.column() : 0;
        if (model_->columnCount() > 0) {
            const QModelIndex target = model_->index(Row, column);
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
            scrollTo(target);
        }
    }
    following_ = false;
}

void TDBGrid::CurrentRowMoved(int Row)
{
    if (Row == model_->CurrentRow())
        return;
    if (Guarded([&] { model_->GoToRow(Row); }))
        return;
    // The record could not be left (its post failed): the cell goes back to it.
    FollowDataSet(model_->CurrentRow());
}

void TDBGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState) {
        if (TDataSet* ds = model_->DataSet()) {
            if (ds->State() == dsEdit || ds->State() == dsInsert) {
                Guarded([&] { ds->Cancel(); });
                e->accept();
                return;
            }
        }
    }
    QTableView::keyPressEvent(e);
}
