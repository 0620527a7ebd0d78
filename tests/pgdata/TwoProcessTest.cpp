// Two processes, each with a data-bound planner on the same shared table:
// what the user does in one shows in the other by itself, and an item
// moved in both is kept as the first write left it, with the second told.
#include "tests/data/Engines.h"
#include "tests/pgdata/BoundPlanner.h"

#include "planner/view/TPlannerGrid.h"
#include "platform/core/Exceptions.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

const TDateTime Day0 = EncodeDate(2026, 12, 14);

class PostgresTwoPlanners : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ServerConnInfo().isEmpty())
            GTEST_SKIP() << NoServerMessage();
        engine = std::make_unique<PostgresEngine>();
        // 09:00 to 10:00 of the first day: slots 18 to 20 at position 0.
        engine->AddRow(QStringLiteral("K"), Day0 + 9.0 / 24, QStringLiteral("meeting"));
        engine->AddRow(QStringLiteral("L"), Day0 + 1 + 14.0 / 24, QStringLiteral("lunch"));
        local = std::make_unique<BoundPlanner>(engine->Where(), Day0);
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(QStringLiteral(PLANNER_PEER_PATH), {engine->Where(), QString::number(Day0, 'g', 17)});
        ASSERT_EQ(Read(), QStringLiteral("ready"));
    }
    void TearDown() override
    {
        if (peer.state() != QProcess::NotRunning) {
            peer.write("quit\n");
            if (!peer.waitForFinished(5000))
                peer.kill();
        }
        local.reset();
    }
    QString Read(int ms = 15000)
    {
        while (!peer.canReadLine())
            if (!peer.waitForReadyRead(ms))
                return QStringLiteral("(no answer)");
        return QString::fromUtf8(peer.readLine()).trimmed();
    }
    QString Ask(const QString& command)
    {
        peer.write(command.toUtf8() + '\n');
        return Read();
    }
    // The peer's answer to a wait; the time it took goes into the report.
    void ExpectShown(const QString& command, const char* what)
    {
        const QString answer = Ask(command);
        EXPECT_TRUE(answer.startsWith(QLatin1String("ok"))) << what << ": " << answer.toStdString();
        RecordProperty(what, answer.toStdString());
    }

    std::unique_ptr<PostgresEngine> engine;
    std::unique_ptr<BoundPlanner> local;
    QProcess peer;
};

} // namespace

TEST_F(PostgresTwoPlanners, MovesInsertsAndDeletesShowInTheOtherProcess)
{
    ASSERT_EQ(Ask(QStringLiteral("state K")), QStringLiteral("item 18 20 0"));
    local->Move(QStringLiteral("K"), 26, 1);
    ExpectShown(QStringLiteral("wait K 26 1 5000"), "move");

    local->planner.Grid()->SetSelection(TGridRect{3, 30, 3, 31}); // position 2, 15:00 to 16:00
    TPlannerItem* added = local->planner.AddItemAtSelection();
    ASSERT_NE(added, nullptr);
    const QString key = added->RecordKey;
    ExpectShown(QStringLiteral("wait %1 30 2 5000").arg(key), "insert");

    local->planner.RemoveItem(local->Item(QStringLiteral("L")));
    ExpectShown(QStringLiteral("waitgone L 5000"), "delete");
    EXPECT_EQ(Ask(QStringLiteral("state %1").arg(key)), QStringLiteral("item 30 32 2"));
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT COUNT(*) FROM %T")), QStringLiteral("2"));
}

TEST_F(PostgresTwoPlanners, AnItemMovedInBothKeepsTheFirstMoveAndTellsTheSecond)
{
    // The peer writes first; this process has not seen it when it moves
    // the same item.
    ASSERT_EQ(Ask(QStringLiteral("move K 22 0")), QStringLiteral("done"));
    try {
        local->Move(QStringLiteral("K"), 30, 2);
        FAIL() << "the second move overwrote the first";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("another user changed it"))) << e.Message().toStdString();
    }
    // The loser's item goes back in line with the record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return local->Item(QStringLiteral("K"))->ItemBegin() == 22; }, 5000));
    EXPECT_EQ(local->Item(QStringLiteral("K"))->ItemPos(), 0);
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT to_char(\"STARTTIME\", 'YYYY-MM-DD HH24:MI') FROM %T WHERE \"PLANNERKEY\" = 'K'")),
              QStringLiteral("2026-12-14 11:00"));
    EXPECT_EQ(Ask(QStringLiteral("state K")), QStringLiteral("item 22 24 0"));
    // Moved again, now knowingly, the item goes where this user wants it.
    local->Move(QStringLiteral("K"), 30, 2);
    ExpectShown(QStringLiteral("wait K 30 2 5000"), "move after the conflict");
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT COUNT(*) FROM %T")), QStringLiteral("2"));
}
