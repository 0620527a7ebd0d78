#pragma once
// The table the data benchmarks read: 100,000 records with the demo
// table's columns, 50 a day over 2,000 days from 1 January 2024, written
// once per run into a temporary folder.
#include "platform/text/TDateTime.h"

#include <QString>

namespace benchmark {
class State;
}
class TTable;

namespace benchtable {

constexpr int RecordCount = 100000;
constexpr int RecordsPerDay = 50;
TDateTime FirstDay();

// The folder and file of the table, created on first use.
QString Dir();
QString Path();

// Points a table component at the benchmark table.
void SetUpTable(TTable& table);

// Benchmark bodies shared by the programs that compare against them:
// opening the table, and reading every column of every row straight from
// SQLite.
void OpenTable(benchmark::State& state);
void BareSqliteScan(benchmark::State& state);

} // namespace benchtable
