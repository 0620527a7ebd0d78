#pragma once
// A thin owner of one SQLite connection, so that the handle is released on
// every path and every SQLite failure becomes an EDatabaseError carrying
// SQLite's own message.
#include <QString>
#include <QtGlobal>

struct sqlite3;

class TSqliteDatabase {
public:
    // Opens an existing file; raises EDatabaseError naming Path otherwise.
    TSqliteDatabase(const QString& Path, bool ReadOnly, int BusyTimeoutMs);
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    sqlite3* Handle() const { return db_; }
    bool IsReadOnly() const;
    void Exec(const QString& sql);
    QString LastError() const;
    qint64 LastInsertRowId() const;
    int Changes() const;
    static QString QuoteIdentifier(const QString& name);

private:
    sqlite3* db_ = nullptr;
};
