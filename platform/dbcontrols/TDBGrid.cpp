/*
 * Sets up a table view over TDBGridModel with TDBGridDelegate as editor, and ties the view's
 * current row to the dataset's cursor both ways. The model's OnCurrentRowChanged moves the cell
 * through FollowDataSet; the view's currentRowChanged moves the dataset through CurrentRowMoved.
 * The following_ flag and the model's Changing() keep either direction from echoing back into the
 * other. OnUpdateData lets the dataset pull an open editor's text before it posts or moves.
 */
#include "platform/dbcontrols/TDBGrid.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/TDateTime.h"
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
    // One font line plus 6 pixels of room.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);

    model_->OnCurrentRowChanged = [this](int Row) { FollowDataSet(Row); };
    model_->OnUpdateData = [this] { delegate_->CommitOpenEditor(); };
    // Runs after every reset; SizeColumns itself skips when the column titles are unchanged.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { SizeColumns(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // Moves made while following the dataset, or by the model's own row changes, are
                // not the user's and must not move the dataset.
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
    // Deleted here rather than by QObject's cleanup of children, which runs only after this body.
    delete model_;
}

void TDBGrid::SizeColumns()
{
    QStringList names;
    for (int c = 0; c < model_->columnCount(); ++c)
        names << model_->headerData(c, Qt::Horizontal).toString();
    // sizedFor_ stays unset while there is no dataset, so the widths are computed once one is
    // open.
    if (names == sizedFor_ || !model_->DataSet())
        return;
    sizedFor_ = names;
    const QFontMetrics fm = fontMetrics();
    const int padding = 2 * fm.horizontalAdvance(u' ') + 8;
    for (int c = 0; c < model_->columnCount(); ++c) {
        // The widest text the column's type usually shows.
        QString sample = QStringLiteral("00000000");
        if (const TField* field = model_->ColumnField(c)) {
            switch (field->DataType()) {
            case ftDateTime: sample = DateTimeToStr(EncodeDate(2000, 12, 28) + EncodeTime(23, 58, 58, 0)); break;
            case ftBoolean: sample = QStringLiteral("False"); break;
            // The field's size clamped to 4..20 characters, 20 when it has none: Size 2 gives 4,
            // Size 50 gives 20.
            case ftString: sample = QString(std::clamp(field->Size() > 0 ? field->Size() : 20, 4, 20), u'n'); break;
            default: break;
            }
        }
        const int title = fm.horizontalAdvance(names[c]);
        setColumnWidth(c, std::max(title, fm.horizontalAdvance(sample)) + padding);
    }
}

void TDBGrid::FollowDataSet(int Row)
{
    if (following_)
        return;
    following_ = true;
    const QModelIndex current = currentIndex();
    // Row -1 means no open dataset or no record: no cell is current.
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
    // On failure the cell is set back to the row the dataset stayed on.
    if (Guarded([&] { model_->GoToRow(Row); }))
        return;
    // The record could not be left (its post failed): the cell goes back to it.
    FollowDataSet(model_->CurrentRow());
}

void TDBGrid::keyPressEvent(QKeyEvent* e)
{
    // With an editor open, Escape goes to the view, which closes the editor instead.
    if (e->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState) {
        if (TDataSet* ds = model_->DataSet()) {
            if (ds->State() == dsEdit || ds->State() == dsInsert) {
                // The key is consumed even when the cancel fails; the failure is reported.
                Guarded([&] { ds->Cancel(); });
                e->accept();
                return;
            }
        }
    }
    QTableView::keyPressEvent(e);
}
