#pragma once
// A data grid: the records of a dataset in rows, its fields in columns, on
// a QTableView over TDBGridModel (rows are read by position as they are
// painted, so a grid over 100,000 records costs what it shows).
//
// Call flow. The grid and the dataset share one cursor: moving the current
// cell to another row moves the dataset there (posting a pending edit
// first), and a dataset that moves (a navigator, a program) moves the
// current cell. Typing into a cell puts the dataset into edit state and
// writes the field; leaving the row posts. Escape cancels the record's
// pending changes when no cell editor is open. A failure (a text the field
// cannot take, a post the table refuses) is shown in a message box
// (MessageBox.h); the typed text comes back in the cell and the edit state
// and values stay, so nothing typed is lost.
#include "platform/core/TComponent.h"
#include "platform/dbcontrols/TDBGridModel.h"

#include <QStringList>
#include <QTableView>

class TDataSource;
class TDBGridDelegate;

class TDBGrid : public QTableView, public TComponent {
public:
    explicit TDBGrid(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(TDataSource* value) { model_->SetDataSource(value); }
    // Field names of the columns, in order; empty shows every field.
    const QStringList& Columns() const { return model_->Columns(); }
    void SetColumns(const QStringList& value) { model_->SetColumns(value); }
    bool ReadOnly() const { return model_->ReadOnly(); }
    void SetReadOnly(bool value) { model_->SetReadOnly(value); }

    TDBGridModel* Model() const { return model_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The dataset's cursor moved: the current cell follows, keeping its column.
    void FollowDataSet(int Row);
    // The user moved the current cell: the dataset follows, or the cell
    // goes back when the dataset cannot leave its record.
    void CurrentRowMoved(int Row);

    // Starting widths from the fields' types, once per set of columns, so
    // that a refresh or a filter keeps what the user dragged.
    void SizeColumns();

    TDBGridModel* model_;
    TDBGridDelegate* delegate_;
    bool following_ = false;
    QStringList sizedFor_;
};
