// Opening and scanning a table of 100,000 records, against a bare SQLite
// scan of the same rows; plus the filtered scan and Locate that a day view
// uses to load its span, and the cost of one durable Post.
#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"
#include "platform/text/TFormatSettings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int RecordCount = 100000;

// One file for all benchmarks, written once in a single transaction.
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
            // 50 records a day over 2,000 days, from 1 January 2024.
            const double start = FirstDay + i / 50 + (16 + i % 20) / 48.0;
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

void BM_TableOpen(benchmark::State& state)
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
BENCHMARK(BM_TableOpen)->Unit(benchmark::kMillisecond);

// Walks the open table the way a day view loads: fields looked up by name
// on every record.
double ScanByName(TTable& table)
{
    double sum = 0;
    qsizetype chars = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        sum += table.FieldByName(QStringLiteral("STARTTIME"))->AsDateTime();
        chars += table.FieldByName(QStringLiteral("PLANNERKEY"))->AsString().size();
    }
    return sum + static_cast<double>(chars);
}

void BM_TableOpenAndScan(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    for (auto _ : state) {
        table.Open();
        benchmark::DoNotOptimize(ScanByName(table));
        table.Close();
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_TableOpenAndScan)->Unit(benchmark::kMillisecond);

void BM_TableScanOnly(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    table.Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanByName(table));
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_TableScanOnly)->Unit(benchmark::kMillisecond);

// The same rows and columns through sqlite3_step alone, text as UTF-8
// bytes, nothing kept.
void BM_BareSqliteScan(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid, PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION"
                               " FROM plandb ORDER BY rowid", -1, &stmt, nullptr);
        double sum = 0;
        long long bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3);
            for (int c : {1, 4, 5}) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += sqlite3_column_bytes(stmt, c);
            }
            bytes += sqlite3_column_int64(stmt, 6) + sqlite3_column_int64(stmt, 7) + sqlite3_column_int64(stmt, 8);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum + static_cast<double>(bytes));
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_BareSqliteScan)->Unit(benchmark::kMillisecond);

// Applying a four-day date filter (as the demo's filter switch does) and
// walking what it leaves.
void BM_FilteredSpanScan(benchmark::State& state)
{
    FormatSettings() = TFormatSettings(); // m/d/yyyy
    TTable table;
    SetUpTable(table);
    table.Open();
    for (auto _ : state) {
        table.SetFilter(QStringLiteral("STARTTIME > '6/1/2025' AND ENDTIME < '6/5/2025'"));
        table.SetFiltered(true);
        benchmark::DoNotOptimize(ScanByName(table));
        table.SetFiltered(false);
    }
    state.counters["records"] = 200;
}
BENCHMARK(BM_FilteredSpanScan)->Unit(benchmark::kMillisecond);

void BM_LocateLastKey(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    table.Open();
    const QString key = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(RecordCount - 1, 8, 10, QLatin1Char('0'));
    for (auto _ : state) {
        if (!table.Locate(QStringLiteral("PLANNERKEY"), key))
            state.SkipWithError("not found");
        table.First();
    }
}
BENCHMARK(BM_LocateLastKey)->Unit(benchmark::kMicrosecond);

// One durable single-row write (WAL, full sync).
void BM_EditPost(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    table.Open();
    int i = 0;
    for (auto _ : state) {
        table.Edit();
        table.FieldByName(QStringLiteral("COLOR"))->SetAsInteger(++i);
        table.Post();
    }
}
BENCHMARK(BM_EditPost)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
