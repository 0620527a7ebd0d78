// Live follow between clients of one shared table: another client's change
// reaches the data links as a local change would, one's own is not applied
// twice, changes wait while the user edits, a conflicting write is refused
// without losing anything, and a dropped connection comes back.
#include "tests/data/DataTestSupport.h"
#include "tests/data/Engines.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"
#include "platform/pgdata/TPgTable.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// Logs each notification with the key of the record current at that moment.
class KeyLink : public TDataLink {
public:
    // One entry per notification: "changed K" or "scrolled N K", where K is the key current at
    // that moment.
    QStringList log;

protected:
    void DataSetChanged() override { log << "changed " + Key(); }
    void DataSetScrolled(int Distance) override { log << QStringLiteral("scrolled %1 ").arg(Distance) + Key(); }

private:
    // Reads the current record of the linked data set, so the key is only meaningful while the
    // link is attached to a source.
    QString Key() const { return DataSet()->FieldByName(QStringLiteral("PLANNERKEY"))->AsString(); }
};

// Two TPgTable clients, a and b, share one server table seeded with rows A, B and C; the link
// watches b through source unless a test rebinds it.
class PostgresFollow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without server connection info, every test in the fixture is skipped before anything is
        // created.
        if (ServerConnInfo().isEmpty())
            GTEST_SKIP() << NoServerMessage();
        engine = std::make_unique<PostgresEngine>();
        // The rows are added before either client opens, so both start with the same three
        // records.
        engine->AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"), 1);
        engine->AddRow(QStringLiteral("B"), 46001.5, QStringLiteral("second"), 2);
        engine->AddRow(QStringLiteral("C"), 46002.5, QStringLiteral("third"), 3);
        a = Open();
        b = Open();
        source.SetDataSet(b.get());
        link.SetDataSource(&source);
        // AfterDelete writes into the same log so its order relative to the link notifications can
        // be checked.
        b->AfterDelete = [this](TDataSet*) { link.log << QStringLiteral("AfterDelete"); };
    }
    std::unique_ptr<TPgTable> Open()
    {
        // The demo table is cast to TPgTable; this relies on PlannerTable building one for the
        // engine's Where string.
        auto t = std::unique_ptr<TPgTable>(static_cast<TPgTable*>(demotable::PlannerTable(engine->Where()).release()));
        // Messages are collected so tests can require that nothing was reported.
        t->OnMessage = [this](TPgTable*, const QString& text) { messages << text; };
        t->Open();
        return t;
    }
    // A value of the record with this key, read without moving the cursor
    // (a move would itself notify the links).
    static QString Value(TDataSet& t, const QString& key, const char* field = "SUBJECT")
    {
        // Reads raw record values by column index instead of moving the cursor; a missing key
        // yields "(none)" and a non-string value yields an empty string.
        const int keyIndex = t.FieldByName(QStringLiteral("PLANNERKEY"))->Index();
        const int index = t.FieldByName(QString::fromLatin1(field))->Index();
        for (int r = 0; r < t.RecordCount(); ++r) {
            const auto* k = std::get_if<QString>(&t.RecordValue(r, keyIndex));
            if (k && *k == key) {
                const auto* v = std::get_if<QString>(&t.RecordValue(r, index));
                return v ? *v : QString();
            }
        }
        return QStringLiteral("(none)");
    }
    static void SetSubject(TDataSet& t, const QString& key, const QString& subject)
    {
        // An ASSERT in a void helper aborts only the helper, and the calling test carries on.
        ASSERT_TRUE(t.Locate(QStringLiteral("PLANNERKEY"), key));
        t.Edit();
        t.FieldByName(QStringLiteral("SUBJECT"))->SetAsString(subject);
        t.Post();
    }
    // Polls until Done holds; live follow is asynchronous, so this waits.
    template <typename F>
    static bool PollUntil(TPgTable& t, F done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition is tested before any poll, so one that already holds returns at once; the
        // time limit is only checked between polls, so the wait can exceed ms by one poll.
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            t.Poll(50);
        }
        return true;
    }

    std::unique_ptr<PostgresEngine> engine;
    std::unique_ptr<TPgTable> a, b;
    TDataSource source;
    KeyLink link;
    QStringList messages;
};

} // namespace

TEST_F(PostgresFollow, AnotherClientsChangeReachesTheLinksThroughTheEventLoop)
{
    b->First(); // the user's record stays A
    link.log.clear();
    SetSubject(*a, QStringLiteral("C"), QStringLiteral("changed"));
    // No explicit poll: the socket notifier picks the change up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Value(*b, QStringLiteral("C")) == u"changed"; }, 5000));
    // b had moved from C, at index 2, back to A, at index 0, giving the scroll distance -2.
    EXPECT_EQ(link.log.join(", "), QStringLiteral("changed C, scrolled -2 A"))
        << "the changed record is current for its notification, then the cursor goes back";
    EXPECT_EQ(b->FieldByName(QStringLiteral("PLANNERKEY"))->AsString(), QStringLiteral("A"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PostgresFollow, InsertsAndDeletesOfAnotherClientFollow)
{
    ASSERT_TRUE(b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("A")));
    // The version is captured before the insert so the check below shows that following the insert
    // bumped it.
    const quint64 version = b->ViewVersion();
    a->Append();
    a->FieldByName(QStringLiteral("PLANNERKEY"))->SetAsString(QStringLiteral("D"));
    a->Post();
    link.log.clear();
    ASSERT_TRUE(PollUntil(*b, [&] { return b->RecordCount() == 4; }));
    EXPECT_EQ(datatest::Keys(*b), QStringList({"A", "B", "C", "D"}));
    EXPECT_GT(b->ViewVersion(), version);
    b->First();
    link.log.clear();

    // The user's current record is deleted elsewhere: the cursor moves on.
    ASSERT_TRUE(a->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("A")));
    // b's cursor is on A after First, so this deletes b's current record from the other client.
    a->Delete();
    ASSERT_TRUE(PollUntil(*b, [&] { return b->RecordCount() == 3; }));
    // The cursor lands on B and its change notification comes before AfterDelete.
    EXPECT_EQ(link.log.join(", "), QStringLiteral("changed B, AfterDelete"));
    EXPECT_EQ(b->FieldByName(QStringLiteral("PLANNERKEY"))->AsString(), QStringLiteral("B"));
}

TEST_F(PostgresFollow, OwnChangesAreNotAppliedTwice)
{
    // The link is rebound to a, the writer, to see whether a's own change notifies again.
    source.SetDataSet(a.get());
    SetSubject(*a, QStringLiteral("B"), QStringLiteral("mine"));
    link.log.clear();
    // A result of 0 means a's own write is not taken up a second time when it comes back.
    EXPECT_EQ(a->Poll(300), 0);
    QTest::qWait(100);
    EXPECT_TRUE(link.log.isEmpty()) << link.log.join(", ").toStdString();
    // The other client does take it, once.
    ASSERT_TRUE(PollUntil(*b, [&] { return Value(*b, QStringLiteral("B")) == u"mine"; }));
    // b already applied the change in PollUntil, so a further poll finds nothing left to apply.
    EXPECT_EQ(b->Poll(200), 0);
}

TEST_F(PostgresFollow, ChangesWaitWhileTheUserEdits)
{
    ASSERT_TRUE(b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("A")));
    b->Edit();
    b->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("typing"));
    SetSubject(*a, QStringLiteral("B"), QStringLiteral("elsewhere"));
    // While b is in edit state, polling applies nothing and leaves the pending field value in
    // place.
    EXPECT_EQ(b->Poll(500), 0);
    EXPECT_EQ(b->State(), dsEdit);
    EXPECT_EQ(b->FieldByName(QStringLiteral("SUBJECT"))->AsString(), QStringLiteral("typing"));
    b->Post();
    // After the post, the change that waited arrives.
    ASSERT_TRUE(PollUntil(*b, [&] { return Value(*b, QStringLiteral("B")) == u"elsewhere"; }));
    // b's own edit to A reached the server despite the change from a arriving meanwhile.
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT \"SUBJECT\" FROM %T WHERE \"PLANNERKEY\" = 'A'")), QStringLiteral("typing"));
}

TEST_F(PostgresFollow, TheLaterOfTwoEditsIsRefusedAndNothingIsLost)
{
    ASSERT_TRUE(a->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
    ASSERT_TRUE(b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
    a->Edit();
    b->Edit();
    a->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("first wins"));
    b->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("second"));
    a->Post();
    try {
        // b edited from the same starting row as a, so after a's post its write is stale and must
        // throw.
        b->Post();
        FAIL() << "the later edit overwrote a change it never saw";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("another user changed it"))) << e.Message().toStdString();
    }
    EXPECT_EQ(b->State(), dsEdit) << "the loser keeps its edit";
    EXPECT_EQ(b->FieldByName(QStringLiteral("SUBJECT"))->AsString(), QStringLiteral("second"));
    EXPECT_THROW(b->Post(), EDatabaseError) << "posting again does not overwrite either";
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT \"SUBJECT\" FROM %T WHERE \"PLANNERKEY\" = 'B'")), QStringLiteral("first wins"));
    // Cancelling drops the refused edit so b can take in a's version.
    b->Cancel();
    ASSERT_TRUE(PollUntil(*b, [&] { return b->FieldByName(QStringLiteral("SUBJECT"))->AsString() == u"first wins"; }));
    // Having seen the change, the second client may write over it.
    b->Edit();
    b->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("second, knowingly"));
    b->Post();
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT \"SUBJECT\" FROM %T WHERE \"PLANNERKEY\" = 'B'")),
              QStringLiteral("second, knowingly"));
    // 3 is two accepted writes, a's and b's last, on top of the version the row started with; the
    // refused posts added nothing.
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT row_version FROM %T WHERE \"PLANNERKEY\" = 'B'")), QStringLiteral("3"));
}

TEST_F(PostgresFollow, ADeleteOfARecordChangedElsewhereIsRefused)
{
    // a's change leaves b holding a stale copy of C.
    SetSubject(*a, QStringLiteral("C"), QStringLiteral("still wanted"));
    ASSERT_TRUE(b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("C")));
    EXPECT_THROW(b->Delete(), EDatabaseError);
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT COUNT(*) FROM %T WHERE \"PLANNERKEY\" = 'C'")), QStringLiteral("1"));
    // The refused delete still lets b take in the change that caused the refusal.
    ASSERT_TRUE(PollUntil(*b, [&] { return Value(*b, QStringLiteral("C")) == u"still wanted"; }));
}

TEST_F(PostgresFollow, ADroppedConnectionComesBackWithoutLosingTheEdit)
{
    ASSERT_TRUE(b->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("A")));
    b->Edit();
    b->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("unposted"));
    // Both clients' connections are cut, as by a network failure.
    a.reset();
    // Ends every server session whose query text mentions the table, except the one running this
    // statement.
    engine->Exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
                                " AND query LIKE '%%' || '%1' || '%%'")
                     .arg(engine->TableName()));
    // C changes while b is cut off, so b can only see it after reconnecting.
    engine->Exec(QStringLiteral("UPDATE %T SET \"SUBJECT\" = 'while away' WHERE \"PLANNERKEY\" = 'C'"));
    // The loss is noticed and the connection made again meanwhile.
    for (int i = 0; i < 10; ++i)
        b->Poll(20);
    EXPECT_EQ(b->State(), dsEdit);
    EXPECT_EQ(b->FieldByName(QStringLiteral("SUBJECT"))->AsString(), QStringLiteral("unposted"));
    b->Post(); // reconnects if it has not yet
    EXPECT_TRUE(b->Connected());
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT \"SUBJECT\" FROM %T WHERE \"PLANNERKEY\" = 'A'")), QStringLiteral("unposted"));
    // The change made while b was away still reaches b after the reconnect.
    ASSERT_TRUE(PollUntil(*b, [&] { return Value(*b, QStringLiteral("C")) == u"while away"; }));
    EXPECT_TRUE(messages.isEmpty()) << "a connection made again at once needs no word: " << messages.join(" | ").toStdString();
}
