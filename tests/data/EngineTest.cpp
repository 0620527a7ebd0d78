// The dataset behaviours that do not depend on the storage, run on every
// engine: a SQLite file and a shared table on a PostgreSQL server.
#include "tests/data/DataTestSupport.h"
#include "tests/data/Engines.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace enginetest;
using datatest::RecordingLink;

namespace {

// Each test gets a fresh engine holding three records, A, B and C. They start one day apart and
// have colours 1, 2 and 3, so Locate, filter and ordering results can be predicted exactly.
class DataSetEngineTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override
    {
        // Skips before MakeEngine, because the PostgresEngine constructor connects to the server
        // and would throw when there is none.
        if (GetParam() == EngineKind::Postgres && ServerConnInfo().isEmpty())
            GTEST_SKIP() << NoServerMessage();
        engine = MakeEngine(GetParam());
        // 46000.5 is midday of a day in TDateTime days. AddRow sets each end one hour later, at
        // 46000.5 + 1/24.
        engine->AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"), 1);
        engine->AddRow(QStringLiteral("B"), 46001.5, QStringLiteral("second"), 2);
        engine->AddRow(QStringLiteral("C"), 46002.5, QStringLiteral("third"), 3);
    }
    static TField* F(TDataSet& t, const char* name) { return t.FieldByName(QString::fromLatin1(name)); }
    static QString Key(TDataSet& t) { return F(t, "PLANNERKEY")->AsString(); }

    std::unique_ptr<Engine> engine;
};

// Gives the instances readable suffixes, Sqlite and Postgres, instead of 0 and 1.
std::string EngineParamName(const ::testing::TestParamInfo<EngineKind>& info)
{
    return EngineName(info.param);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, DataSetEngineTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), EngineParamName);

TEST_P(DataSetEngineTest, OpensTheDemoFieldsWithTheRecordsInInsertionOrder)
{
    auto t = engine->Open();
    struct Expected {
        const char* name;
        TFieldType type;
        int size;
    };
    const Expected fields[] = {
        {"PLANNERKEY", ftString, 38}, {"STARTTIME", ftDateTime, 0}, {"ENDTIME", ftDateTime, 0},
        {"SUBJECT", ftString, 100},   {"NOTES", ftString, 0},       {"COLOR", ftInteger, 0},
        {"IMAGE", ftInteger, 0},      {"CAPTION", ftBoolean, 0},
    };
    ASSERT_EQ(t->Fields()->Count(), 8); // the row id and version are no fields
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(t->Fields()->Fields(i)->FieldName(), QLatin1String(fields[i].name));
        EXPECT_EQ(t->Fields()->Fields(i)->DataType(), fields[i].type);
        EXPECT_EQ(t->Fields()->Fields(i)->Size(), fields[i].size);
    }
    // Keys walks the records with First/Next, so this checks that the storage returns them in
    // insertion order.
    EXPECT_EQ(datatest::Keys(*t), QStringList({"A", "B", "C"}));
    t->First();
    EXPECT_DOUBLE_EQ(F(*t, "STARTTIME")->AsDateTime(), 46000.5);
    EXPECT_DOUBLE_EQ(F(*t, "ENDTIME")->AsDateTime(), 46000.5 + 1.0 / 24);
    EXPECT_EQ(F(*t, "COLOR")->AsInteger(), 1);
    EXPECT_TRUE(F(*t, "CAPTION")->AsBoolean());
    // AddRow never writes NOTES, so the column reads as null rather than as an empty string.
    EXPECT_TRUE(F(*t, "NOTES")->IsNull());
    EXPECT_TRUE(t->CanModify());
}

TEST_P(DataSetEngineTest, LocateFindsExactValuesOrStaysPut)
{
    auto t = engine->Open();
    // RecNo counts from 1, so B, the second record, is 2.
    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
    EXPECT_EQ(t->RecNo(), 2);
    // Locate compares exact values: the lowercase key and the prefix "thir" both fail. A failed
    // Locate leaves the cursor where it was, which is still B.
    EXPECT_FALSE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("b")));
    EXPECT_FALSE(t->Locate(QStringLiteral("SUBJECT"), QStringLiteral("thir")));
    EXPECT_EQ(Key(*t), QStringLiteral("B"));
    // An integer value is matched against the integer COLOR column, which finds C through its
    // colour 3.
    ASSERT_TRUE(t->Locate(QStringLiteral("COLOR"), 3));
    EXPECT_EQ(Key(*t), QStringLiteral("C"));
}

TEST_P(DataSetEngineTest, EditsAppendsAndDeletesReachTheStorage)
{
    {
        // The inner scope destroys the dataset before the back door counts rows, so every edit
        // must already have reached the storage.
        auto t = engine->Open();
        ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
        t->Edit();
        F(*t, "SUBJECT")->SetAsString(QStringLiteral("changed"));
        t->Post();
        t->Append();
        F(*t, "PLANNERKEY")->SetAsString(QStringLiteral("D"));
        F(*t, "STARTTIME")->SetAsDateTime(46003.25);
        t->Post();
        EXPECT_EQ(Key(*t), QStringLiteral("D"));
        t->First();
        // Deleting A, the first record, makes B current.
        t->Delete();
        EXPECT_EQ(Key(*t), QStringLiteral("B")); // the successor is current
    }
    // Three rows remain: the three originals plus D, minus A.
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT COUNT(*) FROM %T")), QStringLiteral("3"));
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT \"SUBJECT\" FROM %T WHERE \"PLANNERKEY\" = 'B'")), QStringLiteral("changed"));
    auto again = engine->Open();
    EXPECT_EQ(datatest::Keys(*again), QStringList({"B", "C", "D"}));
    again->Last();
    EXPECT_DOUBLE_EQ(F(*again, "STARTTIME")->AsDateTime(), 46003.25);
}

// Each case appends one record, writes a single value, then reopens the table and reads back the
// raw stored variant.
TEST_P(DataSetEngineTest, ValuesComeBackAsTheyWereWritten)
{
    struct Case {
        const char* name;
        const char* field;
        TFieldValue value;
    };
    const std::vector<Case> cases = {
        {"quotes and SQL", "SUBJECT", QStringLiteral("O'Brien \"x\"; DROP TABLE plandb; --")},
        {"non-Latin text", "NOTES", QStringLiteral("Zoë → 日本語\r\nsecond line")},
        {"empty text is not null", "NOTES", QString()},
        {"null text", "SUBJECT", std::monostate{}},
        {"largest integer", "COLOR", qint64(2147483647)},
        {"negative integer", "IMAGE", qint64(-5)},
        {"false", "CAPTION", false},
        {"milliseconds", "STARTTIME", 46000.5 + 123.0 / 86400000},
        {"before 1899", "STARTTIME", -1.25},
        {"null date", "ENDTIME", std::monostate{}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Keys V0, V1 and so on keep the records apart, since PLANNERKEY is unique.
        const QString key = QStringLiteral("V%1").arg(i);
        {
            auto t = engine->Open();
            t->Append();
            F(*t, "PLANNERKEY")->SetAsString(key);
            F(*t, c.field)->SetValue(c.value);
            t->Post();
        }
        auto t = engine->Open();
        ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), key));
        // ActiveValue returns the TFieldValue variant itself, so a null (monostate) and an empty
        // QString can be told apart.
        const TFieldValue& stored = t->ActiveValue(F(*t, c.field)->Index());
        if (const double* d = std::get_if<double>(&c.value)) {
            ASSERT_TRUE(std::holds_alternative<double>(stored));
            EXPECT_NEAR(std::get<double>(stored), *d, 1e-9); // within a microsecond
        } else if (std::holds_alternative<QString>(c.value) && std::get<QString>(c.value).isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<QString>(stored)) << "stored as null";
            EXPECT_TRUE(std::get<QString>(stored).isEmpty());
        } else {
            // Variant equality compares the alternative too. 2147483647 must come back as qint64,
            // and false as bool.
            EXPECT_TRUE(stored == c.value);
        }
    }
}

TEST_P(DataSetEngineTest, AFailedPostKeepsTheEditStateAndTheValues)
{
    auto t = engine->Open();
    // A second record with a key that exists: the storage refuses it.
    t->Append();
    // Key A already exists, and the unique PLANNERKEY column refuses the duplicate.
    F(*t, "PLANNERKEY")->SetAsString(QStringLiteral("A"));
    F(*t, "SUBJECT")->SetAsString(QStringLiteral("typed"));
    try {
        t->Post();
        FAIL() << "a duplicate key was posted";
    } catch (const EDatabaseError& e) {
        // Either wording is accepted, "insert" or a case-insensitive "UNIQUE".
        EXPECT_TRUE(e.Message().contains(QLatin1String("insert")) || e.Message().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
            << e.Message().toStdString();
    }
    EXPECT_EQ(t->State(), dsInsert);
    EXPECT_EQ(F(*t, "SUBJECT")->AsString(), QStringLiteral("typed"));
    F(*t, "PLANNERKEY")->SetAsString(QStringLiteral("Z"));
    t->Post();
    // After the key is corrected the same insert succeeds: three records plus Z give 4.
    EXPECT_EQ(t->RecordCount(), 4);

    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
    t->Edit();
    F(*t, "PLANNERKEY")->SetAsString(QStringLiteral("C"));
    // In an edit, renaming B to C breaks uniqueness too. The dataset stays in dsEdit showing C
    // until Cancel brings back B. The storage still holds exactly one C.
    EXPECT_THROW(t->Post(), EDatabaseError);
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(Key(*t), QStringLiteral("C"));
    t->Cancel();
    EXPECT_EQ(Key(*t), QStringLiteral("B"));
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT COUNT(*) FROM %T WHERE \"PLANNERKEY\" = 'C'")), QStringLiteral("1"));
}

TEST_P(DataSetEngineTest, BookmarksFollowTheirRecordAndReportItsDeletion)
{
    auto t = engine->Open();
    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("C")));
    const TBookmark c = t->GetBookmark();
    t->First();
    const TBookmark a = t->GetBookmark();
    // Both bookmarks were taken before the delete and the append, so the test checks that each one
    // is tied to its record, not to a position.
    t->Delete();
    t->Append();
    F(*t, "PLANNERKEY")->SetAsString(QStringLiteral("D"));
    t->Post();
    t->GotoBookmark(c);
    EXPECT_EQ(Key(*t), QStringLiteral("C"));
    // A's record is gone: BookmarkValid reports it, GotoBookmark throws, and the cursor stays on
    // C.
    EXPECT_FALSE(t->BookmarkValid(a));
    EXPECT_THROW(t->GotoBookmark(a), EDatabaseError);
    EXPECT_EQ(Key(*t), QStringLiteral("C"));
}

TEST_P(DataSetEngineTest, AFilterShowsMatchingRecordsAndAMalformedOneChangesNothing)
{
    auto t = engine->Open();
    // The filter compares COLOR against a quoted value. Only colours 2 and 3 pass, which are B and
    // C.
    t->SetFilter(QStringLiteral("COLOR > '1'"));
    t->SetFiltered(true);
    EXPECT_EQ(datatest::Keys(*t), QStringList({"B", "C"}));
    // The unterminated quote throws, and both the old filter text and the filtered view are kept.
    EXPECT_THROW(t->SetFilter(QStringLiteral("COLOR > '")), EDatabaseError);
    EXPECT_EQ(t->Filter(), QStringLiteral("COLOR > '1'"));
    EXPECT_EQ(datatest::Keys(*t), QStringList({"B", "C"}));
}

TEST_P(DataSetEngineTest, RefreshReadsWhatAnotherProgramWroteAndStaysOnTheRecord)
{
    auto t = engine->Open();
    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
    const TBookmark b = t->GetBookmark();
    // These changes go through the back door's own connection, as another program's would.
    engine->AddRow(QStringLiteral("D"), 46003.5, QStringLiteral("fourth"));
    engine->Exec(QStringLiteral("UPDATE %T SET \"SUBJECT\" = 'renamed' WHERE \"PLANNERKEY\" = 'C'"));
    engine->Exec(QStringLiteral("DELETE FROM %T WHERE \"PLANNERKEY\" = 'A'"));
    // Refresh re-reads the storage: A is gone, D is added and C is renamed. The cursor and
    // bookmark stay on B.
    t->Refresh();
    EXPECT_EQ(Key(*t), QStringLiteral("B"));
    EXPECT_TRUE(t->BookmarkValid(b));
    EXPECT_EQ(datatest::Keys(*t), QStringList({"B", "C", "D"}));
    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("C")));
    EXPECT_EQ(F(*t, "SUBJECT")->AsString(), QStringLiteral("renamed"));
}

TEST_P(DataSetEngineTest, ARecordDeletedElsewhereFailsAPostAndIsGoneForADelete)
{
    auto t = engine->Open();
    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
    // B and C are deleted elsewhere while the dataset still shows B.
    engine->Exec(QStringLiteral("DELETE FROM %T WHERE \"PLANNERKEY\" IN ('B', 'C')"));
    t->Edit();
    F(*t, "SUBJECT")->SetAsString(QStringLiteral("lost?"));
    try {
        // Posting an edit to the vanished B must fail with a message containing "deleted". It
        // keeps dsEdit and the typed value, so nothing is lost.
        t->Post();
        FAIL() << "a deleted record was posted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("deleted"))) << e.Message().toStdString();
    }
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(F(*t, "SUBJECT")->AsString(), QStringLiteral("lost?"));
    t->Cancel();
    ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("C")));
    // Only A remains in the storage, so the count is 1.
    t->Delete(); // gone already: that is what the delete wanted
    EXPECT_EQ(engine->Query(QStringLiteral("SELECT COUNT(*) FROM %T")), QStringLiteral("1"));
}

// Each step clears the log and compares the exact sequence of link notifications and After events
// it caused.
TEST_P(DataSetEngineTest, LinksHearEachOperationInTheSameOrder)
{
    // Table rather than Open, so the link is attached before the open and hears ActiveChanged.
    auto t = engine->Table();
    QStringList log;
    RecordingLink link(&log);
    TDataSource source;
    source.SetDataSet(t.get());
    link.SetDataSource(&source);
    t->AfterPost = [&](TDataSet*) { log << QStringLiteral("AfterPost"); };
    t->AfterDelete = [&](TDataSet*) { log << QStringLiteral("AfterDelete"); };
    const QString changed = QStringLiteral("DataSetChanged");
    const QString recordNil = QStringLiteral("RecordChanged(nil)");
    struct Step {
        const char* name;
        std::function<void(TDataSet&)> act;
        QStringList expected;
    };
    // Locate moves from A to B, one record, hence DataSetScrolled(1). On Post the link's
    // UpdateData comes first, so an editor could still write its value. Then the state change, the
    // data change and the AfterPost handler follow.
    const std::vector<Step> steps = {
        {"open", [](TDataSet& d) { d.Open(); }, {"ActiveChanged"}},
        {"locate", [](TDataSet& d) { d.Locate("PLANNERKEY", "B"); }, {"DataSetScrolled(1)", changed, recordNil}},
        {"edit", [](TDataSet& d) { d.Edit(); }, {"EditingChanged", recordNil}},
        {"field", [](TDataSet& d) { d.FieldByName("SUBJECT")->SetAsString("x"); }, {"RecordChanged(SUBJECT)"}},
        {"post", [](TDataSet& d) { d.Post(); }, {"UpdateData", "EditingChanged", changed, recordNil, "AfterPost"}},
        {"delete", [](TDataSet& d) { d.Delete(); }, {changed, recordNil, "AfterDelete"}},
        {"close", [](TDataSet& d) { d.Close(); }, {"ActiveChanged"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        log.clear();
        s.act(*t);
        EXPECT_EQ(log, s.expected);
    }
}

TEST_P(DataSetEngineTest, AMissingTableFailsToOpenWithItsName)
{
    // Drops the table through the back door. The error must name the SQLite file, or the engine's
    // unique table name on PostgreSQL.
    engine->Exec(QStringLiteral("DROP TABLE %T"));
    auto t = engine->Table();
    try {
        t->Open();
        FAIL() << "a missing table opened";
    } catch (const EDatabaseError& e) {
        const QString name = GetParam() == EngineKind::Sqlite ? QStringLiteral("plandb.db")
                                                              : static_cast<PostgresEngine&>(*engine).TableName();
        EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
    }
    // A failed Open leaves the dataset inactive.
    EXPECT_FALSE(t->Active());
}
