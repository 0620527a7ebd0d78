// The server restarted under an open client: the client says once that it
// cannot connect, refuses writes meanwhile without losing the user's edit,
// connects again by itself when the server is back and reads the table
// again. It restarts the test run's server, so it runs alone.
#include "tests/data/Engines.h"

#include "platform/core/Exceptions.h"
#include "platform/pgdata/TPgTable.h"

#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

bool Control(const char* action)
{
    const QByteArray command = qgetenv("PLANNER_TEST_POSTGRES_CTL") + " -w -t 60 " + action + " >/dev/null 2>&1";
    return std::system(command.constData()) == 0;
}

} // namespace

TEST(PostgresRestart, AClientConnectsAgainAndRereadsTheTable)
{
    if (ServerConnInfo().isEmpty() || qgetenv("PLANNER_TEST_POSTGRES_CTL").isEmpty())
        GTEST_SKIP() << NoServerMessage();
    PostgresEngine engine;
    engine.AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"));
    engine.AddRow(QStringLiteral("C"), 46002.5, QStringLiteral("third"));
    QStringList messages;
    auto b = std::unique_ptr<TPgTable>(static_cast<TPgTable*>(demotable::PlannerTable(engine.Where()).release()));
    b->OnMessage = [&](TPgTable*, const QString& text) { messages << text; };
    b->SetRetryInterval(200);
    b->Open();
    ASSERT_TRUE(b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("A")));
    b->Edit();
    b->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("unposted"));

    ASSERT_TRUE(Control("-m fast stop"));
    // The event loop notices the loss and tries again, in vain.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
    EXPECT_FALSE(b->Connected());
    EXPECT_TRUE(messages.front().contains(QLatin1String("cannot be made again"))) << messages.front().toStdString();
    try {
        b->Post();
        FAIL() << "a write succeeded without a server";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("connection"))) << e.Message().toStdString();
    }
    EXPECT_EQ(b->State(), dsEdit);
    EXPECT_EQ(b->FieldByName(QStringLiteral("SUBJECT"))->AsString(), QStringLiteral("unposted"));
    QTest::qWait(500);
    EXPECT_EQ(messages.size(), 1) << "told once per loss";

    ASSERT_TRUE(Control("start"));
    PgBackdoor after;
    after.Exec(QStringLiteral("UPDATE \"%1\" SET \"SUBJECT\" = 'after restart' WHERE \"PLANNERKEY\" = 'C'").arg(engine.TableName()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->Connected(); }, 10000));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(QLatin1String("is back")));
    EXPECT_EQ(b->State(), dsEdit) << "the edit survived the restart";
    b->Post();
    EXPECT_EQ(after.Query(QStringLiteral("SELECT \"SUBJECT\" FROM \"%1\" WHERE \"PLANNERKEY\" = 'A'").arg(engine.TableName())),
              QStringLiteral("unposted"));
    // What changed while the client was away is shown once it browses.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("C"))
            && b->FieldByName(QStringLiteral("SUBJECT"))->AsString() == u"after restart";
    }, 5000));
    after.Exec(QStringLiteral("DROP TABLE \"%1\"").arg(engine.TableName()));
}
