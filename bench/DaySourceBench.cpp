// Loading a three-day span of a 100,000-record table into a data-bound
// planner, against opening the table and against a bare SQLite scan of
// the same rows (the load walks every record, as the day source does).
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/TPlannerItems.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int RecordCount = 100000;
constexpr int RecordsPerDay = 50;

// One file for all benchmarks, written once in a single transaction with
// the demo table's columns.
class BenchFile {
public:
    BenchFile()
    {
        sqlite3* db = nullptr;
        sqlite3_open(Path().toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE plandb (PLANNERKEY VARCHAR(38) UNIQUE, STARTTIME DATETIME, ENDTIME DATETIME,"
                     " SUBJECT VARCHAR(100), NOTES TEXT, COLOR INTEGER, IMAGE INTEGER, CAPTION BOOLEAN);"
                     "BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO plandb VALUES (?,?,?,?,?,?,?,?)", -1, &stmt, nullptr);
        for (int i = 0; i < RecordCount; ++i) {
            const double start = FirstDay + i / RecordsPerDay + (16 + i % 20) / 48.0;
            const QByteArray key = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
            sqlite3_bind_text(stmt, 1, key.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 2, start);
            sqlite3_bind_double(stmt, 3, start + 1.0 / 24);
            sqlite3_bind_text(stmt, 4, "Team meeting", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 5, "Item created at runtime on 09:30 12/12/2026", -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 6, 0x00FFFF);
            sqlite3_bind_int(stmt, 7, i % 5);
            sqlite3_bind_int(stmt, 8, i % 2);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QString Dir() const { return dir_.path(); }
    QString Path() const { return dir_.filePath(QStringLiteral("plandb.db")); }

    static inline const double FirstDay = EncodeDate(2024, 1, 1);

private:
    QTemporaryDir dir_;
};

const BenchFile& File()
{
    static const BenchFile file;
    return file;
}

void SetUpTable(TTable& table)
{
    table.SetDatabaseName(File().Dir());
    table.SetTableName(QStringLiteral("plandb.db"));
}

void BM_OpenTable(benchmark::State& state)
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
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// The rows a load walks, read straight from SQLite: every column of every
// record, as the table reads them.
void BM_BareSqliteScan(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION FROM plandb", -1,
                       &stmt, nullptr);
    for (auto _ : state) {
        double sum = 0;
        qint64 bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            bytes += sqlite3_column_bytes(stmt, 0) + sqlite3_column_bytes(stmt, 3) + sqlite3_column_bytes(stmt, 4);
            sum += sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 2);
            bytes += sqlite3_column_int(stmt, 5) + sqlite3_column_int(stmt, 6) + sqlite3_column_int(stmt, 7);
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_BareSqliteScan)->Unit(benchmark::kMillisecond);

// A planner showing three days in the middle of the table, reloaded: the
// day source walks all records and makes items of the 150 in the span.
void BM_LoadThreeDaySpan(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    TDataSource data;
    data.SetDataSet(&table);
    TDBDaySource source;
    source.SetStartTimeField(QStringLiteral("STARTTIME"));
    source.SetEndTimeField(QStringLiteral("ENDTIME"));
    source.SetKeyField(QStringLiteral("PLANNERKEY"));
    source.SetSubjectField(QStringLiteral("SUBJECT"));
    source.SetNotesField(QStringLiteral("NOTES"));
    source.SetDay(BenchFile::FirstDay + 1000);
    source.SetDataSource(&data);
    TDEZevorar planner;
    planner.resize(500, 450);
    planner.SetItemSource(&source);
    table.Open();
    if (planner.Items()->Count() != 3 * RecordsPerDay)
        state.SkipWithError("the span did not load 150 items");
    for (auto _ : state) {
        planner.ReloadItems();
        benchmark::DoNotOptimize(planner.Items()->Count());
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
    state.counters["items"] = planner.Items()->Count();
}
BENCHMARK(BM_LoadThreeDaySpan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A planner is a widget: it needs an application, and no display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
