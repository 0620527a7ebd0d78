#pragma once
// A dataset over one table of a SQLite database file.
//
// DatabaseName is a directory and TableName a file in it ("plandb.db"); the
// file holds the table (the one named after the file without extension,
// else its only table). Nothing is created: a missing file or table fails
// to open with an EDatabaseError that names the path.
//
// Column types: DATETIME, TIMESTAMP, DATE and TIME give date-time fields,
// stored as the TDateTime double (REAL), which sorts and round-trips
// exactly; a column whose stored values are ISO text (written by other
// programs) is read as such and written back as ISO text of the same form;
// VARCHAR(n) and CHAR(n) give string fields of size n, TEXT unbounded ones;
// INTEGER (INT, BIGINT, ...) integer fields; BOOLEAN Boolean fields (0/1);
// REAL, DOUBLE, FLOAT and NUMERIC float fields. Other types refuse to open.
//
// Records are read into memory at Open, in row-id order (insertion order),
// so browsing costs no SQL. Each Post and Delete is one single-row
// statement, committed on its own in WAL mode with full sync, so a record
// whose Post returned survives the program being killed. A write that fails
// (locked file, constraint) raises EDatabaseError naming the file and the
// cause, and the dataset keeps its edit state and values.
#include "platform/data/TDataSet.h"

#include <QString>
#include <memory>
#include <vector>

class TSqliteDatabase;
struct sqlite3_stmt;

class TTable : public TDataSet {
public:
    explicit TTable(TComponent* AOwner = nullptr);
    ~TTable() override;

    const QString& DatabaseName() const { return databaseName_; }
    // Only while the table is closed.
    void SetDatabaseName(const QString& value);
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // How long a write waits for another connection's lock before it fails.
    int BusyTimeout() const { return busyTimeout_; }
    void SetBusyTimeout(int milliseconds);

    // DatabaseName joined with TableName.
    QString FilePath() const;
    // The table's name inside the file, while open.
    const QString& SqlTableName() const { return sqlTable_; }

    bool CanModify() const override;

protected:
    TFieldDefs InternalOpen(std::vector<std::unique_ptr<TDataRecord>>& Records) override;
    void InternalClose() override;
    void InternalRefresh(std::vector<std::unique_ptr<TDataRecord>>& Records) override;
    TDataRecord InternalInsert(const TRecordValues& Values, const std::vector<bool>& Assigned) override;
    void InternalUpdate(qint64 Id, const TRecordValues& Values, const std::vector<bool>& Changed) override;
    void InternalDelete(qint64 Id) override;

private:
    [[noreturn]] void TableError(const QString& what) const;
    QString ChooseTable() const;
    TFieldDefs ReadColumns();
    QString ChooseRowIdName() const;
    void ReadRecords(std::vector<std::unique_ptr<TDataRecord>>& Records, qint64 OnlyId = -1);
    QString SelectList() const;
    void BindColumn(sqlite3_stmt* Stmt, int Index, size_t Column, const TFieldValue& Value) const;

    QString databaseName_;
    QString tableName_;
    bool readOnly_ = false;
    int busyTimeout_ = 2000;

    std::unique_ptr<TSqliteDatabase> db_;
    QString sqlTable_;
    QString rowId_;
    TFieldDefs columns_;
    // Per column: the ISO text format of a date-time column that stores
    // text, empty for one that stores the TDateTime double.
    std::vector<QString> dateFormats_;
    bool writable_ = false;
};
