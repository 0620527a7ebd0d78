#pragma once
// The table model of a data grid: the rows of a dataset's view, read by
// position when the view asks for them, never copied.
//
// Call flow. The model follows its data source through a data link:
//   open, close, layout    -> reset (columns resolved again)
//   dataset change         -> the view version (TDataSet::ViewVersion)
//                             tells what happened: the same list means
//                             values changed (a post, a cancel) or the
//                             insert row came or went; a delete of the
//                             current record removes its row; an appended
//                             record posted at the end keeps the list;
//                             anything else (filter, refresh) resets. Short
//                             of a reset the view only repaints what it
//                             shows.
//   record or field change -> the current row only
//   scroll                 -> the row markers of the old and new current row
// While the dataset is inserting, the record being inserted is shown as an
// extra last row (records keep row-id order, so a new one goes at the end).
//
// Writing a cell (SetCellText, or setData from a view) moves the dataset to
// the row, puts it into edit state and stores the text in the field; the
// record is posted when the cursor leaves the row (the grid does that).
// OnCurrentRowChanged tells the grid where the dataset's cursor went, so
// that the view's current cell follows the dataset.
#include "platform/dbcontrols/TDataLinkHooks.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

class TDataSource;
class TDataSet;
class TField;

class TDBGridModel : public QAbstractTableModel {
public:
    explicit TDBGridModel(QObject* parent = nullptr);
    ~TDBGridModel() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* value);
    // The dataset while the link is active, else nullptr.
    TDataSet* DataSet() const;

    // Field names shown, in order; empty shows every field of the dataset.
    // A name the dataset lacks gives an empty, read-only column.
    const QStringList& Columns() const { return columns_; }
    void SetColumns(const QStringList& value);
    // The field of a column, or nullptr.
    TField* ColumnField(int Column) const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);

    // The model row of the dataset's active record (the insert row while
    // inserting), -1 when there is none.
    int CurrentRow() const { return currentRow_; }
    // Moves the dataset to a model row, posting a pending edit on the way;
    // raises what the post raises (the cursor stays then).
    void GoToRow(int Row);
    // Writes Text into the field of Column on Row: moves there, edits,
    // stores. Raises EConvertError for text the field cannot take (nothing
    // is stored then) and EDatabaseError when the dataset cannot be edited.
    void SetCellText(int Row, int Column, const QString& Text);
    // The user started typing into a cell of Row: the dataset goes into
    // edit state when Row is its record. Raises when it cannot be edited.
    void BeginEdit(int Row);

    // True while rows are being inserted, removed or reset: a view's own
    // moves of its current cell then are not the user's.
    bool Changing() const { return changing_; }

    // The dataset's cursor is now on this model row (-1: none).
    std::function<void(int Row)> OnCurrentRowChanged;
    // The dataset is about to post or move: a cell editor writes its text
    // now (raising when the field refuses it).
    std::function<void()> OnUpdateData;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Reports a failure to the user (message box) and returns false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void Reset();
    void ResolveColumns();
    void DataSetChanged();
    void Scrolled();
    void RowChanged(int Row, int Column = -1);
    void MarkerChanged(int Row);
    // The row the dataset's active record has in the model.
    int ActiveRow() const;
    int RowsOf(const TDataSet* ds) const;
    int LiveState() const;
    void SetCurrentRow(int Row);
    QString CellText(int Row, int Column) const;

    TDataLinkHooks link_;
    QStringList columns_;
    std::vector<TField*> fields_; // per shown column; nullptr when missing
    bool readOnly_ = false;
    bool changing_ = false;

    // What the view was last told: rows, current row, the state they were
    // counted in (inserting or not), view version.
    int rows_ = 0;
    int currentRow_ = -1;
    TBookmark currentBookmark_; // the record of currentRow_, to recognise its delete
    int state_ = 0;
    quint64 version_ = 0;
};
