#pragma once
// The demo's appointment table: creating it, filling it with sample
// records, and the dataset that shows it, on either engine. Creation is
// explicit, never a side effect of opening.
//
// Where names the table:
//   a file path ("plandb.db", "/data/plandb.db")   a SQLite file
//   "postgresql://..." or "postgres://..."        a table on a PostgreSQL
//       server, as a libpq URI; an extra parameter table=NAME names the
//       table (default "plandb") and is not passed on to libpq, e.g.
//       postgresql://planner@db.example/office?table=plandb
#include "platform/text/TDateTime.h"

#include <QString>
#include <functional>
#include <memory>

class TDataSet;

namespace demotable {

// The table's name inside the file and its columns (SQLite).
inline const char* const TableName = "plandb";
extern const char* const CreateSql;

// True when Where names a PostgreSQL table rather than a file.
bool IsServerTable(const QString& Where);

// A server Where taken apart: the libpq connection string and the table.
struct ServerTable {
    QString ConnInfo;
    QString Table;
};
ServerTable SplitServerTable(const QString& Where);

// Creates the empty table; raises EDatabaseError when it exists already
// (unless Replace, which drops it first) or cannot be created. On a
// server the table also gets its row id and version columns and the
// triggers that raise the version on every update and notify every
// change on the channel named after the table, for live follow.
void Create(const QString& Where, bool Replace);

// Appends Count sample appointments on the days around Day (from three
// days before to six days after), in one transaction, and returns how many
// were written.
int FillSamples(const QString& Where, TDateTime Day, int Count);

// The dataset showing the table at Where, configured and still closed
// (a TTable for a file, a TPgTable for a server): attach data sources,
// then Open it. OnMessage, when given, receives what the shared table
// has to tell the user while it runs (a lost connection, and its return);
// a program with windows passes ShowMessage.
std::unique_ptr<TDataSet> PlannerTable(const QString& Where,
                                       std::function<void(const QString&)> OnMessage = {});

} // namespace demotable
