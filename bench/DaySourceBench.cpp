// Loading a three-day span of a 100,000-record table into a data-bound
// planner, against opening the table and against a bare SQLite scan of
// the same rows (the load walks every record, as the day source does).
#include "bench/support/BenchTable.h"
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

using namespace benchtable;

// A day source on the benchmark table, showing a day in its middle.
void SetUpSource(TDBDaySource& source, TDataSource& data)
{
    source.SetStartTimeField(QStringLiteral("STARTTIME"));
    source.SetEndTimeField(QStringLiteral("ENDTIME"));
    source.SetKeyField(QStringLiteral("PLANNERKEY"));
    source.SetSubjectField(QStringLiteral("SUBJECT"));
    source.SetNotesField(QStringLiteral("NOTES"));
    source.SetDay(FirstDay() + 1000);
    source.SetDataSource(&data);
}

// The rows a load walks, read straight from SQLite, and opening the table.
void BM_BareSqliteScan(benchmark::State& state) { benchtable::BareSqliteScan(state); }
BENCHMARK(BM_BareSqliteScan)->Unit(benchmark::kMillisecond);
void BM_OpenTable(benchmark::State& state) { benchtable::OpenTable(state); }
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// A planner showing three days in the middle of the table, reloaded: the
// day source walks all records and makes items of the 150 in the span.
void BM_LoadThreeDaySpan(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    TDataSource data;
    data.SetDataSet(&table);
    TDBDaySource source;
    SetUpSource(source, data);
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

// One arrow key on the selected item of a shown data-bound planner over the
// 100,000-record table, end to end: the key event, the move, the record
// written back (locate, edit, post), the notifications and the repaint of
// what changed. Down and Up alternate, so the item stays where it was.
void BM_KeyMoveOnBoundPlanner(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    TDataSource data;
    data.SetDataSet(&table);
    TDBDaySource source;
    SetUpSource(source, data);
    TDEZevorar planner;
    planner.setAttribute(Qt::WA_DontShowOnScreen);
    planner.resize(800, 600);
    planner.SetItemSource(&source);
    table.Open();
    planner.show();
    QApplication::processEvents();
    TPlannerItem* item = planner.Items()->SelectNext();
    if (!item) {
        state.SkipWithError("no item to move");
        return;
    }
    bool down = true;
    for (auto _ : state) {
        const int key = down ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(planner.Grid(), &press);
        QApplication::processEvents();
        down = !down;
    }
    // The item is still selected after its record was written back.
    state.counters["still_selected"] = planner.Items()->SelectedItem() ? 1 : 0;
}
BENCHMARK(BM_KeyMoveOnBoundPlanner)->Unit(benchmark::kMillisecond);

} // namespace
