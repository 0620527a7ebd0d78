// States of a dataset, the transitions between them, and opening errors.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace datatest;

namespace {

// One row of the state table: the state to start from, the action, the state expected afterwards
// and whether EDatabaseError is expected.
struct Transition {
    const char* name;
    TDataSetState from;
    std::function<void(TTable&)> act;
    TDataSetState to;
    bool raises;
};

// Inactive needs nothing. Every other state opens the table first, then Edit or Append moves it
// from browsing into editing or inserting.
void Reach(TTable& t, TDataSetState state)
{
    if (state == dsInactive)
        return;
    t.Open();
    if (state == dsEdit)
        t.Edit();
    if (state == dsInsert)
        t.Append();
}

// Two records, so that Edit has a current record and Next has somewhere to go.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.AddRow(QStringLiteral("A"), 46000.5);
        table.AddRow(QStringLiteral("B"), 46001.5);
    }
    TempTable table;
};

} // namespace

TEST_F(StateTest, TransitionsFollowTheTable)
{
    const std::vector<Transition> cases = {
        {"inactive Open", dsInactive, [](TTable& t) { t.Open(); }, dsBrowse, false},
        {"inactive Close", dsInactive, [](TTable& t) { t.Close(); }, dsInactive, false},
        {"inactive Edit", dsInactive, [](TTable& t) { t.Edit(); }, dsInactive, true},
        {"inactive Append", dsInactive, [](TTable& t) { t.Append(); }, dsInactive, true},
        {"inactive First", dsInactive, [](TTable& t) { t.First(); }, dsInactive, true},
        {"inactive Delete", dsInactive, [](TTable& t) { t.Delete(); }, dsInactive, true},
        {"browse Open", dsBrowse, [](TTable& t) { t.Open(); }, dsBrowse, false},
        {"browse Edit", dsBrowse, [](TTable& t) { t.Edit(); }, dsEdit, false},
        {"browse Append", dsBrowse, [](TTable& t) { t.Append(); }, dsInsert, false},
        {"browse Post", dsBrowse, [](TTable& t) { t.Post(); }, dsBrowse, false},
        {"browse Cancel", dsBrowse, [](TTable& t) { t.Cancel(); }, dsBrowse, false},
        {"browse Delete", dsBrowse, [](TTable& t) { t.Delete(); }, dsBrowse, false},
        {"browse Close", dsBrowse, [](TTable& t) { t.Close(); }, dsInactive, false},
        {"browse write field", dsBrowse, [](TTable& t) { t.FieldByName("SUBJECT")->SetAsString("x"); }, dsBrowse, true},
        {"edit Edit", dsEdit, [](TTable& t) { t.Edit(); }, dsEdit, false},
        {"edit Append posts first", dsEdit, [](TTable& t) { t.Append(); }, dsInsert, false},
        {"edit Post", dsEdit, [](TTable& t) { t.Post(); }, dsBrowse, false},
        {"edit Cancel", dsEdit, [](TTable& t) { t.Cancel(); }, dsBrowse, false},
        {"edit Next", dsEdit, [](TTable& t) { t.Next(); }, dsBrowse, false},
        {"edit Delete", dsEdit, [](TTable& t) { t.Delete(); }, dsBrowse, false},
        {"edit Close", dsEdit, [](TTable& t) { t.Close(); }, dsInactive, false},
        {"insert Post", dsInsert, [](TTable& t) { t.Post(); }, dsBrowse, false},
        {"insert Cancel", dsInsert, [](TTable& t) { t.Cancel(); }, dsBrowse, false},
        {"insert Delete cancels", dsInsert, [](TTable& t) { t.Delete(); }, dsBrowse, false},
        {"insert First", dsInsert, [](TTable& t) { t.First(); }, dsBrowse, false},
        {"insert Close", dsInsert, [](TTable& t) { t.Close(); }, dsInactive, false},
    };
    for (const Transition& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh file, so a Delete or Post in one case does not change the next
        // one's records.
        TempTable fresh; // each case starts from the same two records
        fresh.AddRow(QStringLiteral("A"), 46000.5);
        fresh.AddRow(QStringLiteral("B"), 46001.5);
        // Table gives an unopened dataset; Reach opens it when the case needs that.
        auto t = fresh.Table();
        Reach(*t, c.from);
        // If the start state is not reached, the case stops here rather than checking a wrong
        // transition.
        ASSERT_EQ(t->State(), c.from);
        if (c.raises)
            EXPECT_THROW(c.act(*t), EDatabaseError);
        else
            EXPECT_NO_THROW(c.act(*t));
        EXPECT_EQ(t->State(), c.to);
        // Active is true for every state but dsInactive, thrown or not.
        EXPECT_EQ(t->Active(), c.to != dsInactive);
    }
}

// Leaving a record whose field was set posts it: the change is in the file
// at once, and the dataset is where the move was meant to take it. (Leaving
// an unchanged record cancels; the transitions above cover that branch.)
TEST_F(StateTest, LeavingAModifiedRecordPostsIt)
{
    // One way of leaving a changed record: where it starts, the move, an SQL check on the file,
    // and where the dataset must end up.
    struct Case {
        const char* name;
        TDataSetState from;
        const char* startOn;     // the record edited, or current at the Append
        std::function<void(TTable&)> leave;
        const char* fileQuery;   // SQL whose answer shows the posted change
        const char* fileAnswer;
        TDataSetState to;
        const char* currentKey;  // "" for the new record of an Append
    };
    const std::vector<Case> cases = {
        {"edit Next", dsEdit, "A", [](TTable& t) { t.Next(); },
         "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'", "changed", dsBrowse, "B"},
        {"edit Append", dsEdit, "A", [](TTable& t) { t.Append(); },
         "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'", "changed", dsInsert, ""},
        {"edit First", dsEdit, "B", [](TTable& t) { t.First(); },
         "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='B'", "changed", dsBrowse, "A"},
        {"insert First", dsInsert, "B", [](TTable& t) { t.First(); },
         "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='C'", "changed", dsBrowse, "A"},
        {"insert Next", dsInsert, "A", [](TTable& t) { t.Next(); },
         "SELECT count(*) FROM plandb", "3", dsBrowse, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTable fresh;
        // The third value fills SUBJECT, so each record starts with a text that is then changed.
        fresh.AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"));
        fresh.AddRow(QStringLiteral("B"), 46001.5, QStringLiteral("second"));
        auto t = fresh.Open();
        // For an edit this is the record changed; for an insert it is the record current when
        // Append runs.
        ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QString::fromLatin1(c.startOn)));
        if (c.from == dsEdit) {
            t->Edit();
        } else {
            t->Append();
            // The new record gets key C, so the file query and the later Locate can find it.
            t->FieldByName("PLANNERKEY")->SetAsString("C");
        }
        t->FieldByName("SUBJECT")->SetAsString("changed");
        EXPECT_NO_THROW(c.leave(*t));
        // The file is read through separate SQL, so the check sees what reached the database, not
        // what the dataset holds in memory.
        EXPECT_EQ(QuerySql(fresh.Path(), QString::fromLatin1(c.fileQuery)).toStdString(), c.fileAnswer);
        EXPECT_EQ(t->State(), c.to);
        // Next from A lands on B, Append on the new empty record, First on A, and Next from an
        // insert on the posted C.
        EXPECT_EQ(t->FieldByName("PLANNERKEY")->AsString().toStdString(), c.currentKey);
        // The posted change is what the dataset shows too.
        EXPECT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), c.from == dsEdit ? QString::fromLatin1(c.startOn) : QStringLiteral("C")));
        // Located again, the record shows the posted text.
        EXPECT_EQ(t->FieldByName("SUBJECT")->AsString().toStdString(), "changed");
    }
}

TEST_F(StateTest, FieldsExistWhileOpen)
{
    auto t = table.Table();
    // Fields exist only while the table is open: none before, eight once open, the first
    // PLANNERKEY and the last boolean, and index 8 gives null.
    EXPECT_EQ(t->Fields()->Count(), 0);
    t->Open();
    ASSERT_EQ(t->Fields()->Count(), 8);
    EXPECT_EQ(t->Fields()->Fields(0)->FieldName(), "PLANNERKEY");
    EXPECT_EQ(t->Fields()->Fields(7)->DataType(), ftBoolean);
    EXPECT_EQ(t->Fields()->Fields(8), nullptr);
    t->Close();
    EXPECT_EQ(t->Fields()->Count(), 0);
}

TEST_F(StateTest, EditOfEmptyTableAppends)
{
    // Removes every row through SQL before opening, so the dataset opens empty.
    table.Exec(QStringLiteral("DELETE FROM plandb"));
    auto t = table.Open();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_TRUE(t->Eof());
    // Edit on an empty dataset has no record to change, so it begins an insert instead.
    t->Edit();
    EXPECT_EQ(t->State(), dsInsert);
    // A TempTable with no rows added opens empty, and Delete on it throws.
    EXPECT_THROW(TempTable().Open()->Delete(), EDatabaseError); // empty dataset
}

TEST_F(StateTest, ReadOnlyTableRefusesChanges)
{
    auto t = table.Table();
    // Read-only is set before opening; each change below is refused, the state stays dsBrowse and
    // both rows remain.
    t->SetReadOnly(true);
    t->Open();
    EXPECT_FALSE(t->CanModify());
    EXPECT_THROW(t->Edit(), EDatabaseError);
    EXPECT_THROW(t->Append(), EDatabaseError);
    EXPECT_THROW(t->Delete(), EDatabaseError);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->RecordCount(), 2);
}

TEST_F(StateTest, PropertiesOfAnOpenTableCannotChange)
{
    auto t = table.Open();
    EXPECT_TRUE(t->CanModify());
    // Renaming the table or its directory while open throws, and the name stays as it was.
    EXPECT_THROW(t->SetTableName(QStringLiteral("other.db")), EDatabaseError);
    EXPECT_THROW(t->SetDatabaseName(QStringLiteral("/tmp")), EDatabaseError);
    EXPECT_EQ(t->TableName(), "plandb.db");
}

TEST(TableOpenError, NamesTheProblemAndThePath)
{
    TempTable table;
    {
        // 4096 bytes of 'x' give a file that is not an SQLite database.
        QFile f(table.Dir() + "/garbage.db");
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'x'));
    }
    // Setting user_version creates a database file that holds no table.
    ExecSql(table.Dir() + "/empty.db", QStringLiteral("PRAGMA user_version=1"));
    ExecSql(table.Dir() + "/blob.db", QStringLiteral("CREATE TABLE blob (DATA BLOB)"));
    ExecSql(table.Dir() + "/two.db", QStringLiteral("CREATE TABLE a (X INTEGER); CREATE TABLE b (Y INTEGER)"));
    // SQLite keeps the text 'abc' in an INTEGER column, so the file is written and the value is
    // refused only on open.
    ExecSql(table.Dir() + "/badvalue.db", QStringLiteral("CREATE TABLE t (N INTEGER); INSERT INTO t VALUES ('abc')"));

    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"missing.db", "does not exist"},
        {"garbage.db", "not a database"},
        {"empty.db", "holds no table"},
        {"blob.db", "column 'DATA' has the type 'BLOB'"},
        {"two.db", "holds several tables (a, b)"},
        {"badvalue.db", "row 1 holds 'abc' in column 'N', which is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TTable t;
        t.SetDatabaseName(table.Dir());
        t.SetTableName(QString::fromUtf8(c.file));
        try {
            t.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            // Each message must name both the full path of the file and the problem.
            EXPECT_TRUE(e.Message().contains(table.Dir() + "/" + c.file)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        // After a failed open the table stays inactive and holds no fields.
        EXPECT_FALSE(t.Active());
        EXPECT_EQ(t.Fields()->Count(), 0);
    }
    // The failed open of a missing file leaves no file behind.
    EXPECT_FALSE(QFile::exists(table.Dir() + "/missing.db")); // nothing is created
}

TEST(TableOpenError, NeedsATableName)
{
    // A table with no name set refuses to open.
    TTable t;
    EXPECT_THROW(t.Open(), EDatabaseError);
}

TEST(TableOpenError, TableNamedAfterTheFileIsChosen)
{
    TempTable table;
    // A second table is added to the file, and the one named after the file, plandb for plandb.db,
    // is still the one opened.
    table.Exec(QStringLiteral("CREATE TABLE other (X INTEGER)"));
    auto t = table.Open();
    EXPECT_EQ(t->SqlTableName(), "plandb");
}
