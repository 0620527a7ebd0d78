// The shared table on a PostgreSQL server (PLANNER_TEST_POSTGRES; run it
// through scripts/with-postgres): opening a data-bound planner on a
// 100,000-record table and loading a three-day span, against a bare libpq
// scan of the same rows; and the time from a move posted by one client to
// the other client's item showing it (median and 95th percentile).
#include "tests/pgdata/BoundPlanner.h"

#include "platform/pgdata/TPgTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <vector>

namespace {

constexpr int RecordCount = 100000;
const TDateTime FirstDay = EncodeDate(2024, 1, 1);

QString ConnInfo()
{
    return QString::fromLocal8Bit(qgetenv("PLANNER_TEST_POSTGRES"));
}

QString Where()
{
    return ConnInfo() + (ConnInfo().contains(u'?') ? u'&' : u'?') + QStringLiteral("table=bench_plandb");
}

// The table, made once per run by the table tool's code and filled by the
// server: 50 records a day over 2,000 days, as the SQLite benchmarks have.
bool MakeTable()
{
    static const bool made = [] {
        if (ConnInfo().isEmpty())
            return false;
        demotable::Create(Where(), true);
        PGconn* c = PQconnectdb(ConnInfo().toUtf8().constData());
        PGresult* r = PQexec(c, "INSERT INTO bench_plandb (\"PLANNERKEY\", \"STARTTIME\", \"ENDTIME\", \"SUBJECT\", \"NOTES\", \"COLOR\", \"IMAGE\", \"CAPTION\")"
                                " SELECT format('{%s-0000-0000-0000-000000000000}', lpad(i::text, 8, '0')),"
                                " timestamp '2024-01-01' + (i / 50) * interval '1 day' + (16 + i % 20) * interval '30 minutes',"
                                " timestamp '2024-01-01' + (i / 50) * interval '1 day' + (18 + i % 20) * interval '30 minutes',"
                                " 'Team meeting', 'Item created at runtime on 09:30 12/12/2026', 65535, i % 5, i % 2 = 1"
                                " FROM generate_series(0, 99999) AS i");
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        r = PQexec(c, "VACUUM ANALYZE bench_plandb");
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(c);
        return ok;
    }();
    return made;
}

bool Ready(benchmark::State& state)
{
    if (MakeTable())
        return true;
    state.SkipWithError("no server: run through scripts/with-postgres (PLANNER_TEST_POSTGRES)");
    return false;
}

// Every column of every row, as the table reads them, straight from libpq.
void BM_BareLibpqScan(benchmark::State& state)
{
    if (!Ready(state))
        return;
    PGconn* c = PQconnectdb(ConnInfo().toUtf8().constData());
    const char* sql = "SELECT \"row_id\", \"row_version\", \"PLANNERKEY\", \"STARTTIME\", \"ENDTIME\", \"SUBJECT\", \"NOTES\","
                      " \"COLOR\", \"IMAGE\", \"CAPTION\" FROM \"bench_plandb\" ORDER BY \"row_id\"";
    for (auto _ : state) {
        PGresult* r = PQexecParams(c, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
        size_t bytes = 0;
        for (int row = 0; row < PQntuples(r); ++row)
            for (int col = 0; col < 10; ++col)
                bytes += size_t(PQgetlength(r, row, col)) + size_t(*PQgetvalue(r, row, col));
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
    PQfinish(c);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_BareLibpqScan)->Unit(benchmark::kMillisecond);

// Open: read the 100,000 records, then the day source walks them and makes
// the 150 items of the span.
void BM_OpenAndLoadThreeDaySpan(benchmark::State& state)
{
    if (!Ready(state))
        return;
    BoundPlanner p(Where(), FirstDay + 1000);
    for (auto _ : state) {
        p.table->Close();
        p.table->Open();
        benchmark::DoNotOptimize(p.planner.Items()->Count());
    }
    state.counters["items"] = p.planner.Items()->Count();
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_OpenAndLoadThreeDaySpan)->Unit(benchmark::kMillisecond);

// The span again from the records in memory (next day, previous day).
void BM_ReloadThreeDaySpan(benchmark::State& state)
{
    if (!Ready(state))
        return;
    BoundPlanner p(Where(), FirstDay + 1000);
    for (auto _ : state) {
        p.planner.ReloadItems();
        benchmark::DoNotOptimize(p.planner.Items()->Count());
    }
    state.counters["items"] = p.planner.Items()->Count();
}
BENCHMARK(BM_ReloadThreeDaySpan)->Unit(benchmark::kMillisecond);

// A move in one client until the other client's item shows it, through
// the event loop as an application has it; 200 moves up and down.
void BM_PostToOtherClientItem(benchmark::State& state)
{
    if (!Ready(state))
        return;
    BoundPlanner a(Where(), FirstDay + 1000);
    BoundPlanner b(Where(), FirstDay + 1000);
    const QString key = a.planner.Items()->Items(0)->RecordKey;
    std::vector<double> ms;
    int begin = a.Item(key)->ItemBegin();
    const int pos = a.Item(key)->ItemPos();
    for (auto _ : state) {
        begin = begin == 10 ? 12 : 10;
        QElapsedTimer clock;
        clock.start();
        a.Move(key, begin, pos);
        while (b.Item(key)->ItemBegin() != begin && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (b.Item(key)->ItemBegin() != begin) {
            state.SkipWithError("the other client never saw the move");
            return;
        }
        const double elapsed = clock.nsecsElapsed() / 1e6;
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_PostToOtherClientItem)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
