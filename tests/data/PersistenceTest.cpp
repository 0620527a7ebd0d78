// Writes reach the file at once, and failed writes keep the user's edit.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// Opens a table file the process cannot write; "" when it opens read-only
// and refuses changes, else what went wrong.
std::string OpenReadOnlyFile(TTable& t, const QString& path)
{
    if (QFileInfo(path).isWritable())
        return "the file is still writable";
    try {
        t.Open();
    } catch (const EDatabaseError& e) {
        return "it does not open: " + e.Message().toStdString();
    }
    if (t.CanModify())
        return "CanModify() is true";
    try {
        t.Edit();
        return "Edit() did not raise";
    } catch (const EDatabaseError&) {
    }
    if (t.State() != dsBrowse)
        return "the table left browse mode";
    if (t.RecordCount() != 2)
        return "the records are not all there";
    return {};
}

// Runs Check in a child process with the rights of an ordinary user, so
// that file permissions apply to it as they do to a user (root writes a
// read-only file anyway). The child reports through a pipe.
std::string AsOrdinaryUser(const std::function<std::string()>& Check)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        close(fds[0]);
        alarm(60);
        std::string result;
        const gid_t nogroup = 65534;
        if (setgroups(1, &nogroup) != 0 || setgid(65534) != 0 || setuid(65534) != 0 || getuid() == 0) {
            result = "cannot drop root rights";
        } else {
            // Nothing may leave the child but its answer: an exception
            // would carry on with the parent's test run.
            try {
                result = Check();
            } catch (...) {
                result = "the check raised";
            }
        }
        if (result.empty())
            result = "ok";
        (void)!write(fds[1], result.data(), result.size());
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string answer;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed: " + answer;
    return answer == "ok" ? std::string() : answer;
}

} // namespace

TEST_F(PersistenceTest, ReadOnlyFileOpensReadOnly)
{
    t->Close();
    const QString path = table.Path();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (geteuid() != 0) {
        EXPECT_EQ(OpenReadOnlyFile(*t, path), "");
        return;
    }
    // As root (how CI runs) the check runs as nobody, who owns the folder,
    // as a user owns a folder of theirs, but cannot write the file in it.
    ASSERT_EQ(chown(table.Dir().toLocal8Bit().constData(), 65534, 65534), 0);
    EXPECT_EQ(AsOrdinaryUser([&] { return OpenReadOnlyFile(*t, path); }), "");
    // And root itself, who can write the file, gets a writable table.
    t->Open();
    EXPECT_TRUE(t->CanModify());
}

// Other programs keep dates as ISO text. An edited row must keep the form
// its column uses, or it changes type and sorts apart from the others in
// every ORDER BY outside; a table that holds doubles keeps doubles.
TEST_F(PersistenceTest, DatesAreWrittenBackInTheFormTheirColumnUses)
{
    struct Case {
        const char* stored;   // the STARTTIME values of the file, as SQL
        const char* written;  // typeof() and value after an edit
    };
    const Case cases[] = {
        {"'2026-12-14 09:30:00'", "text 2026-12-15 10:45:00"},
        {"'2026-12-14T09:30:00.250'", "text 2026-12-15T10:45:00.000"},
        {"'2026-12-14T09:30'", "text 2026-12-15T10:45"},
        {"'2026-12-14'", "text 2026-12-15 10:45:00"},
        {"46370.5", "real 46371.4479166667"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempTable file;
        file.Exec(QStringLiteral("INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT) VALUES ('A', %1, %1, 'a'),"
                                 " ('B', %1, %1, 'b')")
                      .arg(QString::fromLatin1(c.stored)));
        auto t = file.Open();
        ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
        t->Edit();
        t->FieldByName(QStringLiteral("STARTTIME"))->SetAsDateTime(EncodeDate(2026, 12, 15) + EncodeTime(10, 45, 0, 0));
        t->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("edited"));
        t->Post();
        const QString row = QuerySql(file.Path(), QStringLiteral("SELECT typeof(STARTTIME) || ' ' || STARTTIME FROM plandb WHERE PLANNERKEY = 'B'"));
        EXPECT_EQ(row.left(QString::fromLatin1(c.written).size()), QString::fromLatin1(c.written));
        EXPECT_EQ(QuerySql(file.Path(), QStringLiteral("SELECT typeof(ENDTIME) FROM plandb WHERE PLANNERKEY = 'B'")),
                  QString::fromLatin1(c.written).section(u' ', 0, 0))
            << "an unchanged column is not written at all";

        // What was written reads back as what was meant.
        t->Close();
        t->Open();
        ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("B")));
        EXPECT_NEAR(t->FieldByName(QStringLiteral("STARTTIME"))->AsDateTime(), EncodeDate(2026, 12, 15) + EncodeTime(10, 45, 0, 0), 1e-8);
    }

    // A new, empty table keeps the TDateTime double.
    TempTable empty;
    auto t = empty.Open();
    t->Append();
    t->FieldByName(QStringLiteral("PLANNERKEY"))->SetAsString(QStringLiteral("N"));
    t->FieldByName(QStringLiteral("STARTTIME"))->SetAsDateTime(EncodeDate(2026, 12, 15) + 0.25);
    t->Post();
    EXPECT_EQ(QuerySql(empty.Path(), QStringLiteral("SELECT typeof(STARTTIME) FROM plandb")), QStringLiteral("real"));
}

// A table file comes from elsewhere: triggers in it must not reach SQL
// functions or virtual tables with side effects, nor write the insides of
// a virtual table, when a Post or a Delete fires them. The write fails
// with a clear error and nothing of it is stored.
TEST_F(PersistenceTest, TriggersInTheFileCannotRunUnsafeSql)
{
    const char* triggers[] = {
        "CREATE TABLE seen (x); CREATE TRIGGER t AFTER UPDATE ON plandb BEGIN"
        " INSERT INTO seen SELECT name FROM pragma_function_list; END",
        "CREATE VIRTUAL TABLE words USING fts4(w); CREATE TRIGGER t AFTER UPDATE ON plandb BEGIN"
        " INSERT INTO words_segdir VALUES (0, 0, 0, 0, 0, x'00'); END",
        "CREATE TABLE seen (x); CREATE TRIGGER t BEFORE DELETE ON plandb BEGIN"
        " INSERT INTO seen SELECT name FROM pragma_database_list; END",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        TempTable file;
        file.AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("kept"));
        file.Exec(QString::fromLatin1(trigger));
        auto t = file.Open();
        ASSERT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("A")));
        if (QString::fromLatin1(trigger).contains(QLatin1String("DELETE"))) {
            EXPECT_THROW(t->Delete(), EDatabaseError);
        } else {
            t->Edit();
            t->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(QStringLiteral("changed"));
            try {
                t->Post();
                ADD_FAILURE() << "posted";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String("unsafe use")) || e.Message().contains(QLatin1String("may not be modified")))
                    << e.Message().toStdString();
            }
            t->Cancel();
        }
        EXPECT_EQ(QuerySql(file.Path(), QStringLiteral("SELECT SUBJECT FROM plandb")), QStringLiteral("kept"));
        EXPECT_EQ(QuerySql(file.Path(), QStringLiteral("SELECT COUNT(*) FROM plandb")), QStringLiteral("1"));
    }
}
