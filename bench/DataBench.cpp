// Opening and scanning a table of 100,000 records, against a bare SQLite
// scan of the same rows; plus the filtered scan and Locate that a day view
// uses to load its span, and the cost of one durable Post.
#include "bench/support/BenchTable.h"
#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"
#include "platform/text/TFormatSettings.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchtable;

void BM_TableOpen(benchmark::State& state) { OpenTable(state); }
BENCHMARK(BM_TableOpen)->Unit(benchmark::kMillisecond);

double ScanByName(TTable& table, int* records = nullptr)
{
    double sum = 0;
    qsizetype chars = 0;
    int count = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        sum += table.FieldByName(QStringLiteral("STARTTIME"))->AsDateTime();
        chars += table.FieldByName(QStringLiteral("PLANNERKEY"))->AsString().size();
        ++count;
    }
    if (records)
        *records = count;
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

// The same rows and columns through sqlite3_step alone.
void BM_BareSqliteScan(benchmark::State& state) { benchtable::BareSqliteScan(state); }
BENCHMARK(BM_BareSqliteScan)->Unit(benchmark::kMillisecond);

// Applying a four-day date filter (as the demo's filter switch does) and
// walking what it leaves.
void BM_FilteredSpanScan(benchmark::State& state)
{
    FormatSettings() = TFormatSettings(); // m/d/yyyy
    TTable table;
    SetUpTable(table);
    table.Open();
    int records = 0;
    for (auto _ : state) {
        table.SetFilter(QStringLiteral("STARTTIME > '6/1/2025' AND ENDTIME < '6/5/2025'"));
        table.SetFiltered(true);
        benchmark::DoNotOptimize(ScanByName(table, &records));
        table.SetFiltered(false);
    }
    // What the filter left, as walked; a filter that leaves nothing
    // measures nothing.
    if (records == 0)
        state.SkipWithError("the filter left no records");
    state.counters["records"] = records;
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
