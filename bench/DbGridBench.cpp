// The data grid over the 100,000-record table: opening it, scrolling a
// page, stepping the cursor and changing one record, each with the repaint
// that follows, against opening the table alone. The grid reads rows by
// position as it paints them, so every figure but the open should not
// depend on the number of records: the argument is the number of records
// in the dataset's view, all of them or the first 1,000 (a filter).
#include "bench/support/BenchTable.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TTable.h"
#include "platform/dbcontrols/TDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace benchtable;

// A grid of the demo window's size and columns, shown off screen, on the
// benchmark table.
struct GridOnTable {
    TTable table;
    TDataSource data;
    TDBGrid grid;
    int resets = 0;

    GridOnTable()
    {
        SetUpTable(table);
        data.SetDataSet(&table);
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.resize(329, 241);
        grid.SetColumns({"STARTTIME", "ENDTIME", "SUBJECT", "CAPTION", "COLOR"});
        grid.SetDataSource(&data);
        grid.show();
        QObject::connect(grid.Model(), &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    // Opens the table, limited to its first Rows records when fewer than all.
    void Open(int Rows)
    {
        if (Rows < RecordCount) {
            table.SetFilter(QStringLiteral("PLANNERKEY < '{%1'").arg(Rows, 8, 10, QLatin1Char('0')));
            table.SetFiltered(true);
        }
        table.Open();
    }
    void Paint()
    {
        grid.viewport()->repaint();
        grid.verticalHeader()->viewport()->repaint();
    }
};

// Opening the table alone, its close left out of the timing as below.
void BM_OpenTableAlone(benchmark::State& state)
{
    TTable table;
    SetUpTable(table);
    for (auto _ : state) {
        table.Open();
        state.PauseTiming();
        table.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTableAlone)->Unit(benchmark::kMillisecond);

// Opening the table with the grid on it: the table's open, one model reset
// and the first paint.
void BM_OpenTableWithGrid(benchmark::State& state)
{
    GridOnTable g;
    for (auto _ : state) {
        g.table.Open();
        g.Paint();
        state.PauseTiming();
        g.table.Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = RecordCount;
}
BENCHMARK(BM_OpenTableWithGrid)->Unit(benchmark::kMillisecond);

// A page down (wrapping at the end) and its repaint.
void BM_ScrollPage(benchmark::State& state)
{
    GridOnTable g;
    g.Open(static_cast<int>(state.range(0)));
    if (g.table.RecordCount() != state.range(0))
        state.SkipWithError("the view does not hold the records asked for");
    g.Paint();
    QScrollBar* bar = g.grid.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        g.Paint();
    }
    state.counters["resets"] = g.resets - 1;
}
BENCHMARK(BM_ScrollPage)->Arg(RecordCount)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The dataset's cursor moves by one record in the middle of the table; the
// current cell follows and the view repaints.
void BM_CursorStep(benchmark::State& state)
{
    GridOnTable g;
    g.Open(static_cast<int>(state.range(0)));
    if (g.table.RecordCount() != state.range(0))
        state.SkipWithError("the view does not hold the records asked for");
    g.table.SetRecNo(g.table.RecordCount() / 2);
    g.Paint();
    bool down = true;
    for (auto _ : state) {
        if (down)
            g.table.Next();
        else
            g.table.Prior();
        down = !down;
        g.Paint();
    }
    state.counters["resets"] = g.resets - 1;
}
BENCHMARK(BM_CursorStep)->Arg(RecordCount)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One record in the middle changed and posted (a single-row write to the
// file, committed with full sync), then the repaint: no reset, one row.
void BM_ChangeOneRecord(benchmark::State& state)
{
    GridOnTable g;
    g.Open(static_cast<int>(state.range(0)));
    if (g.table.RecordCount() != state.range(0))
        state.SkipWithError("the view does not hold the records asked for");
    g.table.SetRecNo(g.table.RecordCount() / 2);
    g.Paint();
    TField* subject = g.table.FieldByName("SUBJECT");
    int n = 0;
    for (auto _ : state) {
        g.table.Edit();
        subject->SetAsString(QStringLiteral("changed %1").arg(n++ % 2));
        g.table.Post();
        g.Paint();
    }
    state.counters["resets"] = g.resets - 1;
}
BENCHMARK(BM_ChangeOneRecord)->Arg(RecordCount)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same change without the post: Edit and a field write, which redraw
// the current row only.
void BM_EditOneField(benchmark::State& state)
{
    GridOnTable g;
    g.Open(static_cast<int>(state.range(0)));
    if (g.table.RecordCount() != state.range(0))
        state.SkipWithError("the view does not hold the records asked for");
    g.table.SetRecNo(g.table.RecordCount() / 2);
    g.table.Edit();
    g.Paint();
    TField* subject = g.table.FieldByName("SUBJECT");
    int n = 0;
    for (auto _ : state) {
        subject->SetAsString(QStringLiteral("typed %1").arg(n++ % 2));
        g.Paint();
    }
    g.table.Cancel();
    state.counters["resets"] = g.resets - 1;
}
BENCHMARK(BM_EditOneField)->Arg(RecordCount)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
