// Writes reach the file at once, and failed writes keep the user's edit.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace datatest;

namespace {

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"));
        table.AddRow(QStringLiteral("B"), 46001.5, QStringLiteral("second"));
        t = table.Open();
    }
    QString Sql(const char* sql) const { return QuerySql(table.Path(), QString::fromUtf8(sql)); }

    TempTable table;
    std::unique_ptr<TTable> t;
};

} // namespace

TEST_F(PersistenceTest, PostAndDeleteAreInTheFileWhenTheyReturn)
{
    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("changed"));
    EXPECT_EQ(Sql("SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'"), "first"); // not before Post
    t->Post();
    EXPECT_EQ(Sql("SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'"), "changed");

    t->Append();
    t->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("C"));
    t->FieldByName("CAPTION")->SetAsBoolean(false);
    t->Post();
    EXPECT_EQ(Sql("SELECT count(*) FROM plandb WHERE PLANNERKEY='C' AND CAPTION=0"), "1");
    EXPECT_EQ(t->FieldByName("PLANNERKEY")->AsString(), "C"); // the new record is current

    t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B"));
    t->Delete();
    EXPECT_EQ(Sql("SELECT group_concat(PLANNERKEY) FROM plandb"), "A,C");
    EXPECT_EQ(Sql("PRAGMA journal_mode"), "wal");
}

TEST_F(PersistenceTest, OnlyChangedColumnsAreWritten)
{
    // Another connection changes NOTES; our edit of SUBJECT must not undo it.
    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("mine"));
    table.Exec(QStringLiteral("UPDATE plandb SET NOTES='theirs' WHERE PLANNERKEY='A'"));
    t->Post();
    EXPECT_EQ(Sql("SELECT SUBJECT || '/' || NOTES FROM plandb WHERE PLANNERKEY='A'"), "mine/theirs");
}

TEST_F(PersistenceTest, AppendTakesColumnDefaults)
{
    TempTable withDefault("CREATE TABLE plandb (PLANNERKEY VARCHAR(38), COLOR INTEGER DEFAULT 65535)");
    auto d = withDefault.Open();
    d->Append();
    d->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("K"));
    d->Post();
    EXPECT_EQ(d->FieldByName("COLOR")->AsInteger(), 65535);
}

TEST_F(PersistenceTest, ConstraintFailureKeepsTheEditAndItsValues)
{
    struct Case {
        const char* name;
        std::function<void(TTable&)> start;
    };
    const Case cases[] = {
        {"edit", [](TTable& d) { d.First(); d.Edit(); }},
        {"insert", [](TTable& d) { d.Append(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(*t);
        const TDataSetState state = t->State();
        t->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("B")); // taken
        t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("kept"));
        try {
            t->Post();
            ADD_FAILURE() << "posted a duplicate key";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("UNIQUE constraint failed")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(table.Path())) << e.Message().toStdString();
        }
        EXPECT_EQ(t->State(), state);
        EXPECT_EQ(t->FieldByName("PLANNERKEY")->AsString(), "B");
        EXPECT_EQ(t->FieldByName("SUBJECT")->AsString(), "kept");
        EXPECT_TRUE(t->Modified());
        // Fixing the value lets the same edit go through.
        t->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("unique-") + c.name);
        t->Post();
        EXPECT_EQ(t->State(), dsBrowse);
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM plandb WHERE SUBJECT='kept'"), "2");
    EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(PersistenceTest, LockedFileFailsTheWriteAndKeepsTheEdit)
{
    t->SetBusyTimeout(50);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(table.Path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("waiting"));
    try {
        t->Post();
        ADD_FAILURE() << "posted into a locked file";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("locked")) << e.Message().toStdString();
    }
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(t->FieldByName("SUBJECT")->AsString(), "waiting");

    t->Cancel();
    EXPECT_THROW(t->Delete(), EDatabaseError);
    EXPECT_EQ(t->RecordCount(), 2); // the record is still there, in memory and file

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("waiting"));
    t->Post();
    EXPECT_EQ(Sql("SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'"), "waiting");
}

TEST_F(PersistenceTest, EditOfARecordDeletedElsewhereRaises)
{
    table.Exec(QStringLiteral("DELETE FROM plandb WHERE PLANNERKEY='A'"));
    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("lost?"));
    try {
        t->Post();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("deleted by another connection")) << e.Message().toStdString();
    }
    EXPECT_EQ(t->State(), dsEdit);
    t->Cancel();
    t->Delete(); // deleting what is already gone just drops it
    EXPECT_EQ(Keys(*t), QStringList({"B"}));
}

TEST_F(PersistenceTest, ReusedRowIdIsNotTakenForTheDeletedRecord)
{
    // SQLite gives the next new row the id of a deleted last row.
    t->Last();
    const TBookmark b = t->GetBookmark();
    t->Delete();
    t->Append();
    t->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("N"));
    t->Post();
    EXPECT_EQ(Sql("SELECT rowid FROM plandb WHERE PLANNERKEY='N'"), QString::number(b.Id()));
    EXPECT_THROW(t->GotoBookmark(b), EDatabaseError);
    EXPECT_EQ(t->FieldByName("PLANNERKEY")->AsString(), "N");
}

TEST_F(PersistenceTest, ReadOnlyFileOpensReadOnly)
{
    t->Close();
    QFile::setPermissions(table.Path(), QFileDevice::ReadOwner);
    if (QFileInfo(table.Path()).isWritable())
        GTEST_SKIP() << "running as a user who can write any file";
    t->Open();
    EXPECT_FALSE(t->CanModify());
    EXPECT_THROW(t->Edit(), EDatabaseError);
}
