// Planner painting at 1280 x 800, offscreen raster:
// - FullPaint: the whole planner, 7 positions x 48 slots in view, 300
//   items with markup captions, a third of them overlapping another. The
//   paint times of all iterations give the p50 and p95 counters.
// - FullPaintWithHiddenItems: the same view with 100,000 more items in the
//   slots below it, which a paint must not pay for.
// - MovedItemRepaint: a shown planner after one item moves a slot: only
//   the damaged region is painted (time of the event processing that
//   paints it), against a repaint of the whole grid.
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/core/TStringList.h"
#include "platform/text/TDateTime.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Positions = 7;
constexpr int ShownSlots = 48;
constexpr int VisibleItems = 300;
constexpr int Width = 1280;
constexpr int Height = 800;

struct TPlace {
    int Begin, End, Pos;
};

// 300 items of one or two slots in the 48 shown slots of 7 positions; one in
// six starts where the one before it starts, and the rest follow each
// other, so that about a third share slots with another (counter
// "overlapping").
std::vector<TPlace> visiblePlaces()
{
    std::mt19937 rng(7);
    std::vector<TPlace> places;
    const int perPosition = (VisibleItems + Positions - 1) / Positions;
    for (int pos = 0; pos < Positions && int(places.size()) < VisibleItems; ++pos) {
        int cursor = 0;
        for (int i = 0; i < perPosition && int(places.size()) < VisibleItems; ++i) {
            const int length = rng() % 5 == 0 ? 2 : 1;
            int begin = cursor;
            if (i > 0 && rng() % 6 == 0)
                begin = places.back().Begin;
            if (begin + length > ShownSlots)
                begin = int(rng() % (ShownSlots - length));
            places.push_back({begin, begin + length, pos});
            cursor = std::max(cursor, begin + length) % ShownSlots;
        }
    }
    return places;
}

// A day-period planner whose first 48 days fill the view; `hidden` more
// items lie one or two days long in the days after them.
std::unique_ptr<TPlanner> makePlanner(int hidden, int extraDays = -1)
{
    auto planner = std::make_unique<TPlanner>();
    planner->resize(Width, Height);
    planner->SetPositions(Positions);
    planner->Mode()->SetPlannerType(plDayPeriod);
    const int hiddenDays = extraDays >= 0 ? extraDays : hidden / Positions + 2;
    const TDateTime start = EncodeDate(2030, 1, 1);
    planner->Mode()->SetPeriod(start, start + ShownSlots + hiddenDays - 1);
    planner->Display()->SetDisplayScale(14); // 48 x 14 = 672 pixels: all shown
    TPlannerItems* items = planner->Items();
    items->BeginUpdate();
    int n = 0;
    for (const TPlace& p : visiblePlaces()) {
        TPlannerItem* item = items->Add();
        item->SetPlace(p.Begin, p.End, p.Pos);
        item->SetCaptionType(ctText);
        item->SetCaptionText(QString("<b>Item</b> %1").arg(n++));
        item->Text()->SetText("Body <i>text</i>");
    }
    std::mt19937 rng(11);
    for (int i = 0; i < hidden; ++i) {
        const int begin = ShownSlots + 1 + i / Positions;
        TPlannerItem* item = items->Add();
        item->SetPlace(begin, begin + 1 + int(rng() % 2), i % Positions);
        item->SetCaptionType(ctText);
        item->SetCaptionText("<b>Hidden</b>");
    }
    items->EndUpdate();
    return planner;
}

double overlappingShare(TPlanner& planner)
{
    TPlannerItems* items = planner.Items();
    int overlapping = 0, shown = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const TPlannerItem* item = items->Items(i);
        if (item->ItemBegin() >= ShownSlots)
            continue;
        ++shown;
        overlapping += item->Conflicts > 1;
    }
    return shown ? double(overlapping) / shown : 0;
}

void setPercentiles(benchmark::State& state, std::vector<double>& ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void runFullPaint(benchmark::State& state, int hidden, int extraDays = -1)
{
    auto planner = makePlanner(hidden, extraDays);
    planner->setAttribute(Qt::WA_DontShowOnScreen);
    planner->show();
    QApplication::processEvents();
    QImage image(planner->size(), QImage::Format_ARGB32_Premultiplied);
    planner->render(&image); // first paint: texts parsed, caches filled
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        planner->render(&image);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    setPercentiles(state, ms);
    state.counters["items"] = planner->Items()->Count();
    state.counters["overlapping"] = overlappingShare(*planner);
}

void BM_FullPaint(benchmark::State& state) { runFullPaint(state, 0); }
void BM_FullPaintWithHiddenItems(benchmark::State& state) { runFullPaint(state, 100000); }
// The same long period without the hidden items: what the days alone cost.
void BM_FullPaintLongPeriodOnly(benchmark::State& state) { runFullPaint(state, 0, 100000 / Positions + 2); }

void BM_MovedItemRepaint(benchmark::State& state)
{
    auto planner = makePlanner(0);
    planner->setAttribute(Qt::WA_DontShowOnScreen);
    planner->show();
    QApplication::processEvents();
    TPlannerItem* item = planner->Items()->Items(VisibleItems / 2);
    const int begin = item->ItemBegin(), end = item->ItemEnd(), pos = item->ItemPos();
    std::vector<double> ms;
    int step = 0;
    for (auto _ : state) {
        const int shift = step++ % 2;
        const auto t0 = std::chrono::steady_clock::now();
        item->SetPlace(begin + shift, end + shift, pos);
        QApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    setPercentiles(state, ms);
}

void BM_WholeGridRepaint(benchmark::State& state)
{
    auto planner = makePlanner(0);
    planner->setAttribute(Qt::WA_DontShowOnScreen);
    planner->show();
    QApplication::processEvents();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        planner->Grid()->repaint();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    setPercentiles(state, ms);
}

} // namespace

BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullPaintWithHiddenItems)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullPaintLongPeriodOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MovedItemRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_WholeGridRepaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
