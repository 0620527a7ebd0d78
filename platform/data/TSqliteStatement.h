#pragma once
// A prepared SQLite statement that is finalized on every path; a failed
// step becomes an EDatabaseError with SQLite's message.
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class TSqliteStatement {
public:
    TSqliteStatement(sqlite3* db, const QString& sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    sqlite3_stmt* Handle() const { return stmt_; }
    // One step: true while a row is available, false when done; raises on error.
    bool Step();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};
