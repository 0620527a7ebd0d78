// The makedemodb tool creates a table that opens with the demo's field
// types and, when asked, sample records around a given day.
#ifdef MAKEDEMODB_PATH
#include "tests/data/DataTestSupport.h"

#include "platform/text/TDateTime.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using namespace datatest;

namespace {

// Waits at most 30 seconds for the tool and returns its exit code. When the tool crashes it
// returns -1 instead, which matches none of the codes 0, 1 and 2 that the tests expect.
int RunTool(const QStringList& args, QString* errors = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(MAKEDEMODB_PATH), args);
    p.waitForFinished(30000);
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(DemoTableTool, CreatesTheDemoFieldsWithSamples)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plandb.db"));
    // Asks for 30 sample records around 12 December 2026. The loop below requires each start to
    // fall no earlier than three days before that day and less than seven days after it.
    ASSERT_EQ(RunTool({"--samples", "30", "--day", "2026-12-12", path}), 0);

    TTable t;
    t.SetDatabaseName(dir.path());
    t.SetTableName(QStringLiteral("plandb.db"));
    t.Open();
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
    ASSERT_EQ(t.Fields()->Count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(t.Fields()->Fields(i)->FieldName(), fields[i].name);
        EXPECT_EQ(t.Fields()->Fields(i)->DataType(), fields[i].type);
        EXPECT_EQ(t.Fields()->Fields(i)->Size(), fields[i].size);
    }
    EXPECT_EQ(t.RecordCount(), 30);
    // EncodeDate turns the day into a TDateTime number, so day - 3 and day + 7 bound the starts in
    // whole days.
    const double day = EncodeDate(2026, 12, 12);
    QSet<QString> keys;
    for (t.First(); !t.Eof(); t.Next()) {
        const double start = t.FieldByName("STARTTIME")->AsDateTime();
        EXPECT_GE(start, day - 3);
        EXPECT_LT(start, day + 7);
        EXPECT_GT(t.FieldByName("ENDTIME")->AsDateTime(), start);
        EXPECT_GE(t.FieldByName("IMAGE")->AsInteger(), 0);
        EXPECT_LE(t.FieldByName("IMAGE")->AsInteger(), 4);
        keys.insert(t.FieldByName("PLANNERKEY")->AsString());
        EXPECT_EQ(t.FieldByName("PLANNERKEY")->AsString().size(), 38);
    }
    // Thirty distinct keys in the set mean that no two sample records share a PLANNERKEY.
    EXPECT_EQ(keys.size(), 30);
    EXPECT_TRUE(t.CanModify());
}

TEST(DemoTableTool, RefusesToOverwriteUnlessAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plandb.db"));
    // The first run creates the table with 5 records. The second run names the same file without
    // --replace, so it must exit with 1 and leave those 5 rows. A --replace run without --samples
    // leaves an empty table. A sample count that is not a number exits with 2.
    ASSERT_EQ(RunTool({"--samples", "5", path}), 0);
    QString errors;
    EXPECT_EQ(RunTool({path}, &errors), 1);
    EXPECT_TRUE(errors.contains("exists already")) << errors.toStdString();
    EXPECT_EQ(QuerySql(path, "SELECT count(*) FROM plandb"), "5");
    EXPECT_EQ(RunTool({"--replace", path}), 0);
    EXPECT_EQ(QuerySql(path, "SELECT count(*) FROM plandb"), "0");
    EXPECT_EQ(RunTool({"--samples", "many", path}), 2);
}
#endif
