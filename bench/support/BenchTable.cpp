/*
 * Writes a SQLite file of RecordCount planner rows into a temporary folder on first use and
 * provides two benchmark bodies over it. File() holds one BenchFile as a function-local static, so
 * the file is written once per process however often Dir() or Path() are called, and the folder
 * goes away at exit. OpenTable times a TTable opening and counting the rows; BareSqliteScan reads
 * the same rows through the SQLite C API for comparison.
 */
#include "bench/support/BenchTable.h"

#include "platform/data/TTable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace benchtable {
namespace {

// One file for all benchmarks, written once in a single transaction.
class BenchFile {
public:
    // dir_ is built before this body runs, so FilePath() is already valid here; the trailing BEGIN
    // wraps every insert in one transaction, committed after the loop.
    BenchFile()
    {
        sqlite3* db = nullptr;
        sqlite3_open(FilePath().toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE plandb (PLANNERKEY VARCHAR(38) UNIQUE, STARTTIME DATETIME, ENDTIME DATETIME,"
                     " SUBJECT VARCHAR(100), NOTES TEXT, COLOR INTEGER, IMAGE INTEGER, CAPTION BOOLEAN);"
                     "BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO plandb VALUES (?,?,?,?,?,?,?,?)", -1, &stmt, nullptr);
        for (int i = 0; i < RecordCount; ++i) {
            // i / RecordsPerDay is integer division and gives the day; i % 20 picks one of 20
            // half-hour slots starting at slot 16. For i = 123: day 2, slot 19, so start is
            // FirstDay() + 2 + 19/48, and the end is one hour later.
            const double start = FirstDay() + i / RecordsPerDay + (16 + i % 20) / 48.0;
            const QByteArray key =
                QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
            // The key buffer is destroyed each iteration, so SQLite must copy it; the literals
            // below live for the whole run and can be bound static.
            sqlite3_bind_text(stmt, 1, key.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 2, start);
            sqlite3_bind_double(stmt, 3, start + 1.0 / 24);
            sqlite3_bind_text(stmt, 4, "Team meeting", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 5, "Item created at runtime on 09:30 12/12/2026", -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 6, 0x00FFFF);
            sqlite3_bind_int(stmt, 7, i % 5);
            sqlite3_bind_int(stmt, 8, i % 2);
            sqlite3_step(stmt);
            // Reset lets the single prepared statement be rebound for the next row.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QString FolderPath() const { return dir_.path(); }
    QString FilePath() const { return dir_.filePath(QStringLiteral("plandb.db")); }

private:
    QTemporaryDir dir_;
};

const BenchFile& File()
{
    static const BenchFile file;
    return file;
}

} // namespace

TDateTime FirstDay()
{
    return EncodeDate(2024, 1, 1);
}

QString Dir()
{
    return File().FolderPath();
}

QString Path()
{
    return File().FilePath();
}

void SetUpTable(TTable& table)
{
    table.SetDatabaseName(Dir());
    table.SetTableName(QStringLiteral("plandb.db"));
}

void OpenTable(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    for (auto _ : state) {
        table.Open();
        benchmark::DoNotOptimize(table.RecordCount());
        table.Close();
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

void BareSqliteScan(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION FROM plandb", -1,
                       &stmt, nullptr);
    for (auto _ : state) {
        double sum = 0;
        qint64 bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Every column of every row is read and fed to DoNotOptimize or a running total, so no
            // read can be dropped.
            for (int c : {0, 3, 4}) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += sqlite3_column_bytes(stmt, c);
            }
            sum += sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 2);
            bytes += sqlite3_column_int(stmt, 5) + sqlite3_column_int(stmt, 6) + sqlite3_column_int(stmt, 7);
        }
        // Rewinds the statement so the next timed iteration scans from the first row again.
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

} // namespace benchtable
