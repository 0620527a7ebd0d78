// Overlap layout: the production layout against the reference transcription,
// one drag step in a planner, and the memory an item costs.
//
// Workloads, 7 positions, items of 1 to 6 slots in random index order:
// - Week: 48 slots per position, everything shown. At these counts nearly
//   every item shares slots with dozens of others.
// - Spread: 48-slot days one after the other, as many as it takes for about
//   a third of the items to share a slot with another (counter "overlapping").
#include "planner/layout/TOverlapLayout.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/view/TItemDrag.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "planner/view/TPlannerMouse.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "tests/planner/oracle/OverlapOracle.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

constexpr int Positions = 7;
constexpr int DaySlots = 48;

// Slots per position, in whole days: about 0.07 items per slot and
// position, at which a third of the items share a slot with another.
int spreadSlots(int count)
{
    const int slotCount = count * 3 / 2;
    return std::max(1, (slotCount + DaySlots - 1) / DaySlots) * DaySlots;
}

std::vector<TLayoutRecord> workload(int count, bool spread, unsigned seed = 1)
{
    std::mt19937 rng(seed);
    const int slotCount = spread ? spreadSlots(count) : DaySlots;
    std::uniform_int_distribution<int> pos(0, Positions - 1);
    std::uniform_int_distribution<int> span(1, 6);
    std::vector<TLayoutRecord> records(static_cast<size_t>(count));
    for (TLayoutRecord& r : records) {
        const int length = span(rng);
        r.Pos = pos(rng);
        r.Begin = std::uniform_int_distribution<int>(0, slotCount - length)(rng);
        r.End = r.Begin + length;
        r.Shown = true;
    }
    return records;
}

double overlappingShare(const std::vector<TLayoutRecord>& records)
{
    std::vector<TLayoutRecord> copy = records;
    TOverlapLayout().Run(copy);
    int overlapping = 0;
    for (const TLayoutRecord& r : copy)
        overlapping += r.ConflictBegin != r.Begin || r.ConflictEnd != r.End;
    return records.empty() ? 0 : double(overlapping) / double(records.size());
}

void runLayout(benchmark::State& state, bool spread, bool oracle)
{
    const std::vector<TLayoutRecord> input = workload(static_cast<int>(state.range(0)), spread);
    std::vector<TLayoutRecord> records = input;
    TOverlapLayout layout;
    for (auto _ : state) {
        if (oracle)
            RunOverlapOracle(records);
        else
            layout.Run(records);
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["overlapping"] = overlappingShare(input);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LayoutWeek(benchmark::State& state) { runLayout(state, false, false); }
void BM_OracleWeek(benchmark::State& state) { runLayout(state, false, true); }
void BM_LayoutSpread(benchmark::State& state) { runLayout(state, true, false); }
void BM_OracleSpread(benchmark::State& state) { runLayout(state, true, true); }

BENCHMARK(BM_LayoutWeek)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// The reference is quadratic: at 100,000 items one run takes about 20 s.
BENCHMARK(BM_OracleWeek)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OracleSpread)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A planner holding the workload's items, added in one update bracket.
std::unique_ptr<TPlanner> makePlanner(const std::vector<TLayoutRecord>& records)
{
    auto planner = std::make_unique<TPlanner>();
    planner->SetPositions(Positions);
    TPlannerItems* items = planner->Items();
    items->BeginUpdate();
    for (const TLayoutRecord& r : records) {
        TPlannerItem* item = items->Add();
        item->SetItemPos(r.Pos);
        item->SetItemBegin(r.Begin);
        item->SetItemEnd(r.End);
    }
    items->EndUpdate();
    return planner;
}

void runUpdateConflicts(benchmark::State& state, bool spread)
{
    auto planner = makePlanner(workload(static_cast<int>(state.range(0)), spread));
    for (auto _ : state)
        planner->Items()->UpdateConflicts();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UpdateConflictsWeek(benchmark::State& state) { runUpdateConflicts(state, false); }
void BM_UpdateConflictsSpread(benchmark::State& state) { runUpdateConflicts(state, true); }
BENCHMARK(BM_UpdateConflictsWeek)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateConflictsSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One step of a mouse move of the selected item: the blocking test of the
// target, then one combined place change, as the grid does it; no painting.
// The counter says how many layouts a step ran.
void runDragStep(benchmark::State& state, bool spread)
{
    auto planner = makePlanner(workload(static_cast<int>(state.range(0)), spread));
    TPlannerItems* items = planner->Items();
    TPlannerItem* item = items->Items(items->Count() / 2);
    items->SetSelectedItem(item);
    const int runsBefore = items->LayoutRuns();
    int step = 0;
    for (auto _ : state) {
        const int shift = step % 2 == 0 ? 1 : -1;
        const int pos = (item->ItemPos() + (step % 4 < 2 ? 1 : Positions - 1)) % Positions;
        const int begin = item->ItemBegin() + shift;
        const int end = item->ItemEnd() + shift;
        benchmark::DoNotOptimize(items->IsBlocked(begin, end, pos));
        item->SetPlace(begin, end, pos);
        ++step;
    }
    state.counters["layouts_per_step"] = double(items->LayoutRuns() - runsBefore) / double(std::max(step, 1));
}

void BM_DragStepWeek(benchmark::State& state) { runDragStep(state, false); }
void BM_DragStepSpread(benchmark::State& state) { runDragStep(state, true); }
BENCHMARK(BM_DragStepWeek)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepSpread)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same step through the grid's own mouse drag: the target cell under
// the mouse, the bounds and blocking tests, the veto event, the clipped
// move and the scrolling along, alternating one slot and one position
// forth and back. No painting and no time hint (a window).
void runMouseDragStep(benchmark::State& state, bool spread)
{
    auto planner = makePlanner(workload(static_cast<int>(state.range(0)), spread));
    planner->resize(1400, 900);
    planner->Display()->SetDisplayScale(16);
    planner->SetHintOnItemChange(false);
    TPlannerItems* items = planner->Items();
    TPlannerItem* item = items->Items(items->Count() / 2);
    item->SetPlace(10, 12, 2);
    items->SetSelectedItem(item);
    TPlannerGrid* grid = planner->Grid();
    const TCellIndex cell = planner->Geometry().CellOf({10, 2});
    const TRect r = grid->CellRect(cell.Col, cell.Row);
    const TPoint down(r.Left + 2, r.Top + 2);
    const TPoint there(down.X + grid->ColWidths(cell.Col), down.Y + grid->DefaultRowHeight());
    TItemDrag& drag = grid->Mouse().Drag();
    drag.Begin(TDragKind::Move, item, down);
    const int runsBefore = items->LayoutRuns();
    int step = 0;
    for (auto _ : state) {
        drag.Step(step % 2 == 0 ? there : down);
        ++step;
    }
    state.counters["layouts_per_step"] = double(items->LayoutRuns() - runsBefore) / double(std::max(step, 1));
    state.counters["moved"] = item->ItemPos() == 2 || item->ItemPos() == 3 ? 1 : 0;
    drag.Cancel();
}

void BM_MouseDragStepWeek(benchmark::State& state) { runMouseDragStep(state, false); }
void BM_MouseDragStepSpread(benchmark::State& state) { runMouseDragStep(state, true); }
BENCHMARK(BM_MouseDragStepWeek)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MouseDragStepSpread)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Heap bytes per item: a planner with default settings, before and after
// adding the items.
void BM_MemoryPerItem(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<TLayoutRecord> records = workload(count, true);
    double perItem = 0;
    for (auto _ : state) {
        auto planner = std::make_unique<TPlanner>();
        const size_t before = mallinfo2().uordblks;
        TPlannerItems* items = planner->Items();
        items->BeginUpdate();
        for (const TLayoutRecord& r : records) {
            TPlannerItem* item = items->Add();
            item->SetItemBegin(r.Begin);
            item->SetItemEnd(r.End);
        }
        items->EndUpdate();
        const size_t after = mallinfo2().uordblks;
        perItem = double(after - before) / count;
    }
    state.counters["bytes_per_item"] = perItem;
}
BENCHMARK(BM_MemoryPerItem)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
