#include "platform/dbcontrols/TDBGridModel.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFields.h"

namespace {

// What a cell shows when its stored value cannot be read (a date-time out
// of range, say): painting must go on, and the tool tip says why.
const QString UnreadableText = QStringLiteral("####");

bool Editing(int state)
{
    return state == dsEdit || state == dsInsert;
}

} // namespace

TDBGridModel::TDBGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    link_.OnActiveChanged = [this] { Reset(); };
    link_.OnLayoutChanged = [this] { Reset(); };
    link_.OnDataSetChanged = [this] { DataSetChanged(); };
    link_.OnDataSetScrolled = [this](int) { Scrolled(); };
    link_.OnUpdateData = [this] {
        if (OnUpdateData)
            OnUpdateData();
    };
    link_.OnRecordChanged = [this](TField* Field) {
        // Edit and field writes concern the active record only.
        int column = -1;
        if (Field) {
            for (size_t c = 0; c < fields_.size(); ++c)
                if (fields_[c] == Field)
                    column = static_cast<int>(c);
            if (column < 0)
                return;
        }
        RowChanged(currentRow_, column);
    };
    // The rows follow the state at the dataset change that comes after it
    // (the insert row, a delete); only the row marker changes now.
    link_.OnEditingChanged = [this] { MarkerChanged(currentRow_); };
}

TDBGridModel::~TDBGridModel()
{
    // A model being destroyed tells its views nothing more: the link goes
    // quietly.
    link_.OnActiveChanged = nullptr;
    link_.OnLayoutChanged = nullptr;
    link_.OnDataSetChanged = nullptr;
    link_.OnDataSetScrolled = nullptr;
    link_.OnRecordChanged = nullptr;
    link_.OnEditingChanged = nullptr;
    link_.OnUpdateData = nullptr;
    OnCurrentRowChanged = nullptr;
    OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBGridModel::SetDataSource(TDataSource* value)
{
    if (value == link_.DataSource())
        return;
    link_.SetDataSource(value);
    // An inactive link hears nothing of the switch: start over either way.
    Reset();
}

TDataSet* TDBGridModel::DataSet() const
{
    return link_.Active() ? link_.DataSet() : nullptr;
}

void TDBGridModel::SetColumns(const QStringList& value)
{
    if (value == columns_)
        return;
    columns_ = value;
    Reset();
}

void TDBGridModel::SetReadOnly(bool value)
{
    if (value == readOnly_)
        return;
    readOnly_ = value;
    if (rows_ > 0 && !fields_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(fields_.size()) - 1), {});
}

TField* TDBGridModel::ColumnField(int Column) const
{
    if (Column < 0 || Column >= static_cast<int>(fields_.size()))
        return nullptr;
    return fields_[static_cast<size_t>(Column)];
}

void TDBGridModel::ResolveColumns()
{
    fields_.clear();
    const TDataSet* ds = DataSet();
    if (columns_.isEmpty()) {
        if (ds)
            for (int i = 0; i < ds->Fields()->Count(); ++i)
                fields_.push_back(ds->Fields()->Fields(i));
        return;
    }
    for (const QString& name : columns_)
        fields_.push_back(ds ? ds->FindField(name) : nullptr);
}

int TDBGridModel::LiveState() const
{
    const TDataSet* ds = DataSet();
    return ds ? ds->State() : dsInactive;
}

int TDBGridModel::RowsOf(const TDataSet* ds) const
{
    if (!ds)
        return 0;
    return ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0);
}

int TDBGridModel::ActiveRow() const
{
    const TDataSet* ds = DataSet();
    if (!ds)
        return -1;
    if (ds->State() == dsInsert)
        return ds->RecordCount();
    return ds->IsEmpty() ? -1 : ds->RecNo() - 1;
}

void TDBGridModel::Reset()
{
    changing_ = true;
    beginResetModel();
    ResolveColumns();
    const TDataSet* ds = DataSet();
    rows_ = RowsOf(ds);
    state_ = ds ? ds->State() : dsInactive;
    version_ = ds ? ds->ViewVersion() : 0;
    currentRow_ = ActiveRow();
    currentBookmark_ = ds ? ds->GetBookmark() : TBookmark();
    endResetModel();
    changing_ = false;
    if (OnCurrentRowChanged)
        OnCurrentRowChanged(currentRow_);
}

void TDBGridModel::DataSetChanged()
{
    const TDataSet* ds = DataSet();
    if (!ds) {
        Reset();
        return;
    }
    const int rows = RowsOf(ds);
    const int state = ds->State();
    const quint64 version = ds->ViewVersion();
    const int oldRow = currentRow_;
    const int oldState = state_;
    // Views move their current cell off removed rows on their own; that
    // is no move of the user's (the cursor is set right below).
    changing_ = true;
    if (version == version_) {
        // The same records: at most the insert row came or went.
        if (rows == rows_ + 1 && state == dsInsert) {
            beginInsertRows(QModelIndex(), rows_, rows_);
            rows_ = rows;
            state_ = state;
            endInsertRows();
        } else if (rows == rows_ - 1 && oldState == dsInsert) {
            beginRemoveRows(QModelIndex(), rows, rows);
            rows_ = rows;
            state_ = state;
            endRemoveRows();
        } else if (rows != rows_) {
            changing_ = false;
            Reset();
            return;
        }
    } else if (version == version_ + 1 && oldState != dsInsert && state != dsInsert && rows == rows_ - 1 && oldRow >= 0
               && !currentBookmark_.IsNull() && !ds->BookmarkValid(currentBookmark_)) {
        // A delete of the record the cursor was on: it left, and the others
        // kept their order (one step of the version is one record).
        beginRemoveRows(QModelIndex(), oldRow, oldRow);
        rows_ = rows;
        version_ = version;
        state_ = state;
        endRemoveRows();
    } else if (version == version_ + 1 && oldState == dsInsert && state != dsInsert && rows == rows_
               && ActiveRow() == rows - 1) {
        // An appended record posted: it took the insert row's place at the
        // end, the others are where they were.
        version_ = version;
    } else {
        changing_ = false;
        Reset();
        return;
    }
    changing_ = false;
    state_ = state;
    // A post or a cancel changed the values of the active row; a batch run
    // with controls disabled ends with this same notification and may have
    // changed any row. Either way the list stayed: the view repaints what
    // it shows, and fetches nothing else.
    if (rows_ > 0 && !fields_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(fields_.size()) - 1),
                         {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    MarkerChanged(oldRow);
    SetCurrentRow(ActiveRow());
}

void TDBGridModel::Scrolled()
{
    SetCurrentRow(ActiveRow());
}

void TDBGridModel::SetCurrentRow(int Row)
{
    const int old = currentRow_;
    currentRow_ = Row;
    const TDataSet* ds = DataSet();
    currentBookmark_ = ds ? ds->GetBookmark() : TBookmark();
    if (old != Row) {
        if (old >= 0 && old < rows_)
            MarkerChanged(old);
        MarkerChanged(Row);
    }
    if (OnCurrentRowChanged)
        OnCurrentRowChanged(currentRow_);
}

void TDBGridModel::RowChanged(int Row, int Column)
{
    if (Row < 0 || Row >= rows_ || fields_.empty())
        return;
    const int first = Column < 0 ? 0 : Column;
    const int last = Column < 0 ? static_cast<int>(fields_.size()) - 1 : Column;
    emit dataChanged(index(Row, first), index(Row, last), {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    MarkerChanged(Row);
}

void TDBGridModel::MarkerChanged(int Row)
{
    if (Row >= 0 && Row < rows_)
        emit headerDataChanged(Qt::Vertical, Row, Row);
}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QString TDBGridModel::CellText(int Row, int Column) const
{
    const TField* field = ColumnField(Column);
    if (!field)
        return QString();
    // The active record shows the edit buffer; every other row its stored
    // values, read in place by position.
    if (Row == currentRow_ && Editing(LiveState()))
        return field->DisplayText();
    return field->DisplayTextAt(Row);
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        try {
            const QString text = CellText(index.row(), index.column());
            return role == Qt::ToolTipRole ? QVariant() : QVariant(text);
        } catch (const std::exception& e) {
            return role == Qt::ToolTipRole ? QVariant(QString::fromUtf8(e.what())) : QVariant(UnreadableText);
        }
    case Qt::TextAlignmentRole: {
        const TField* field = ColumnField(index.column());
        const bool number = field && (field->DataType() == ftInteger || field->DataType() == ftFloat);
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default: return QVariant();
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return QVariant();
        if (const TField* field = ColumnField(section))
            return field->FieldName();
        return section < columns_.size() ? columns_[section] : QString();
    }
    // The row marker: where the cursor is, and whether it edits or inserts.
    if (section != currentRow_)
        return QString();
    switch (LiveState()) {
    case dsEdit: return QStringLiteral("\u270E");   // pencil
    case dsInsert: return QStringLiteral("\u2731"); // heavy asterisk
    default: return QStringLiteral("\u25B6");       // pointer
    }
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TField* field = ColumnField(index.column());
    if (!readOnly_ && field && field->DataSet()->CanModify())
        f |= Qt::ItemIsEditable;
    return f;
}

void TDBGridModel::GoToRow(int Row)
{
    TDataSet* ds = DataSet();
    if (!ds || Row < 0 || Row >= rows_ || Row == currentRow_)
        return;
    // The insert row is only ever current while inserting; rows above it
    // are records of the view.
    ds->SetRecNo(Row + 1);
}

void TDBGridModel::SetCellText(int Row, int Column, const QString& Text)
{
    TDataSet* ds = DataSet();
    if (!ds)
        throw EDatabaseError(QStringLiteral("The grid has no open dataset to write to"));
    TField* field = ColumnField(Column);
    if (!field)
        throw EDatabaseError(QStringLiteral("Column %1 has no field to write to").arg(Column + 1));
    if (readOnly_)
        throw EDatabaseError(QStringLiteral("The grid is read-only"));
    GoToRow(Row);
    if (Row != currentRow_)
        return;
    // Nothing typed differs: no needless edit state.
    if (!Editing(ds->State()) && field->DisplayText() == Text)
        return;
    if (!link_.Edit())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    field->SetAsString(Text);
}

void TDBGridModel::BeginEdit(int Row)
{
    TDataSet* ds = DataSet();
    if (!ds || Row != currentRow_ || Editing(ds->State()))
        return;
    if (readOnly_)
        throw EDatabaseError(QStringLiteral("The grid is read-only"));
    if (!link_.Edit())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return Guarded([&] { SetCellText(index.row(), index.column(), value.toString()); });
}
