// The day-view benchmark: the same events as other planners are measured
// on, drawn by ours.
//
//   dayview                       the six standard sets (100, 1,000 and
//                                 5,000 events on 3 and 7 positions)
//   dayview --events FILE         one events file
//           [--png FILE]          also writes its first full paint
//   dayview --generate COUNT POSITIONS FILE
//                                 writes a set of the standard shape
//
// Prints one JSON object per set: renderMs, the median over 5 fresh
// planners of the time from adding the first item to the end of the first
// full paint of the whole widget; stepMs, the median time of moving one
// item half an hour later (or back) until the grid has repainted what
// changed; heapDeltaMB, the heap the planner and its items hold after the
// first paint (the window's backing store of 1280 x 900 pixels, 4.4 MB,
// included).
#include "bench/dayview/DayEvents.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 900;
constexpr int SlotMinutes = 30;
constexpr int SlotPixels = 16; // the whole day, 48 slots, in view
constexpr int Runs = 5;
constexpr int StepPairs = 20;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Heap in use, large blocks (which malloc maps apart) included.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Counts the paints a widget receives, to be sure a step repainted.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

std::unique_ptr<TPlanner> emptyPlanner(int positions)
{
    auto planner = std::make_unique<TPlanner>();
    planner->setAttribute(Qt::WA_DontShowOnScreen);
    planner->resize(Width, Height);
    planner->SetPositions(positions);
    planner->Display()->SetDisplayUnit(SlotMinutes);
    planner->Display()->SetDisplayStart(0);
    planner->Display()->SetDisplayEnd(24 * 60 / SlotMinutes - 1);
    planner->Display()->SetDisplayScale(SlotPixels);
    planner->show();
    QApplication::processEvents();
    return planner;
}

void addEvents(TPlanner& planner, const TDayEvents& events)
{
    TPlannerItems* items = planner.Items();
    items->BeginUpdate();
    for (const TDayEvent& e : events.Events) {
        TPlannerItem* item = items->Add();
        item->SetPlace(e.StartMin / SlotMinutes, (e.EndMin + SlotMinutes - 1) / SlotMinutes, e.Resource);
        item->SetCaptionType(ctTimeText);
        item->SetCaptionText(QString::fromStdString(e.Id));
    }
    items->EndUpdate();
}

struct TResult {
    double RenderMs = 0;
    double StepMs = 0;
    double HeapDeltaMB = 0;
    int PaintsPerStep = 0;
};

// Moves the middle item half an hour and back, StepPairs times.
std::vector<double> steps(TPlanner& planner, int& paints)
{
    std::vector<double> ms;
    TPlannerItems* items = planner.Items();
    if (items->Count() == 0)
        return ms;
    TPlannerItem* item = items->Items(items->Count() / 2);
    const int begin = item->ItemBegin(), end = item->ItemEnd(), pos = item->ItemPos();
    const int shift = end < planner.Display()->SlotCount() ? 1 : -1;
    TPaintCounter counter;
    planner.Grid()->installEventFilter(&counter);
    for (int i = 0; i < 2 * StepPairs; ++i) {
        const int by = i % 2 == 0 ? shift : 0;
        const Clock::time_point t0 = Clock::now();
        item->SetPlace(begin + by, end + by, pos);
        QApplication::processEvents();
        ms.push_back(msSince(t0));
    }
    planner.Grid()->removeEventFilter(&counter);
    paints = counter.Paints;
    return ms;
}

TResult run(const TDayEvents& events, const QString& png)
{
    TResult result;
    std::vector<double> renders;
    std::unique_ptr<TPlanner> planner;
    for (int i = 0; i < Runs; ++i) {
        planner.reset();
        QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
        const size_t heapBefore = heapInUse();
        planner = emptyPlanner(events.Resources);
        const Clock::time_point t0 = Clock::now();
        addEvents(*planner, events);
        planner->render(&image);
        renders.push_back(msSince(t0));
        if (i == 0) {
            result.HeapDeltaMB = (double(heapInUse()) - double(heapBefore)) / (1024.0 * 1024.0);
            if (!png.isEmpty() && !image.save(png))
                throw std::runtime_error("cannot write " + png.toStdString());
        }
    }
    result.RenderMs = median(renders);
    int paints = 0;
    const std::vector<double> stepTimes = steps(*planner, paints);
    result.StepMs = median(stepTimes);
    result.PaintsPerStep = stepTimes.empty() ? 0 : paints / int(stepTimes.size());
    return result;
}

void print(const char* name, const TDayEvents& events, int skipped, const TResult& r)
{
    std::printf("{\"set\":\"%s\",\"events\":%zu,\"positions\":%d,\"skipped\":%d,\"renderMs\":%.3f,"
                "\"stepMs\":%.3f,\"heapDeltaMB\":%.3f,\"paintsPerStep\":%d}\n",
                name, events.Events.size(), events.Resources, skipped, r.RenderMs, r.StepMs, r.HeapDeltaMB,
                r.PaintsPerStep);
    std::fflush(stdout);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int usage()
{
    std::fprintf(stderr, "usage: dayview [--events FILE [--png FILE]] | --generate COUNT POSITIONS FILE\n");
    return 2;
}

int runMain(const QStringList& args)
{
    const qsizetype generate = args.indexOf("--generate");
    if (generate >= 0) {
        if (generate + 3 >= args.size())
            return usage();
        bool countOk = false, positionsOk = false;
        const int count = args[generate + 1].toInt(&countOk);
        const int positions = args[generate + 2].toInt(&positionsOk);
        if (!countOk || !positionsOk || count < 0 || positions < 1 || positions > 1000)
            return usage();
        std::ofstream out(args[generate + 3].toStdString());
        out << DayEventsToJson(GenerateDayEvents(count, positions));
        return out ? 0 : 1;
    }
    const qsizetype eventsArg = args.indexOf("--events");
    const qsizetype pngArg = args.indexOf("--png");
    if ((eventsArg >= 0 && eventsArg + 1 >= args.size()) || (pngArg >= 0 && pngArg + 1 >= args.size()))
        return usage();
    const QString png = pngArg >= 0 ? args[pngArg + 1] : QString();
    if (eventsArg >= 0) {
        const std::string path = args[eventsArg + 1].toStdString();
        int skipped = 0;
        const TDayEvents events = ParseDayEvents(readFile(path), skipped);
        print(path.c_str(), events, skipped, run(events, png));
        return 0;
    }
    for (int count : {100, 1000, 5000})
        for (int positions : {3, 7}) {
            const TDayEvents events = GenerateDayEvents(count, positions);
            const std::string name = std::to_string(count) + "x" + std::to_string(positions);
            print(name.c_str(), events, 0, run(events, QString()));
        }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    try {
        return runMain(app.arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dayview: %s\n", e.what());
        return 1;
    }
}
