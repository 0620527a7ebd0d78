// The data edit and the data memo: they show the field of the current
// record, typing edits, leaving or Enter writes, and a text the field cannot
// take is reported and kept, never stored as something else.
#include "tests/dbcontrols/DbTestSupport.h"

#include "platform/dbcontrols/TDBEdit.h"
#include "platform/dbcontrols/TDBMemo.h"

#include <QLineEdit>
#include <QTest>

using namespace dbtest;

namespace {

class DBEditTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        table.Exec("UPDATE plandb SET NOTES = 'first line' WHERE PLANNERKEY = 'a'");
        start = new TDBEdit(nullptr, &window);
        start->setGeometry(8, 8, 200, 24);
        start->SetDataSource(&source);
        start->SetDataField("STARTTIME");
        memo = new TDBMemo(nullptr, &window);
        memo->setGeometry(8, 40, 241, 81);
        memo->SetDataSource(&source);
        memo->SetDataField("NOTES");
        other = new QLineEdit(&window);
        other->setGeometry(8, 130, 100, 24);
        start->show();
        memo->show();
        other->show();
        t->Open();
        Settle();
    }
    // Replaces the edit's text by typing, as a person would.
    void Type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }

    datatest::ScopedFormat format; // dd.mm.yyyy dates, hh:nn:ss times
    TDBEdit* start = nullptr;
    TDBMemo* memo = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(DBEditTest, ShowsTheFieldOfTheCurrentRecord)
{
    EXPECT_EQ(start->text(), F("STARTTIME")->DisplayText());
    EXPECT_TRUE(start->text().startsWith("10.12.2025 12:00")) << start->text().toStdString();
    EXPECT_EQ(memo->Text(), "first line");
    t->Next();
    EXPECT_EQ(start->text(), F("STARTTIME")->DisplayText());
    EXPECT_EQ(memo->Text(), "");
    // A program's write shows at once.
    t->Edit();
    F("NOTES")->SetAsString("from code");
    EXPECT_EQ(memo->Text(), "from code");
    t->Cancel();
    // Closed: empty and read-only.
    t->Close();
    EXPECT_EQ(start->text(), "");
    EXPECT_TRUE(start->isReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(DBEditTest, TypingEditsAndEnterWritesTheField)
{
    Type(start, "01.03.2026 10:30:00");
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_TRUE(start->Modified());
    EXPECT_EQ(start->text(), "01.03.2026 10:30:00"); // the edit state did not wipe it
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_FALSE(start->Modified());
    EXPECT_DOUBLE_EQ(F("STARTTIME")->AsDateTime(), 46082.0 + 10.5 / 24);
    t->Post();
    EXPECT_DOUBLE_EQ(Stored("STARTTIME", "a").toDouble(), 46082.0 + 10.5 / 24);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DBEditTest, LeavingWritesAndThePostStoresBothEditors)
{
    Type(memo, "notes typed");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "second line");
    EXPECT_EQ(t->State(), dsEdit);
    other->setFocus();
    Settle();
    EXPECT_EQ(F("NOTES")->AsString(), "notes typed\nsecond line");
    // Typed and not yet left: the post itself asks the editor for its text.
    Type(start, "02.03.2026");
    t->Post();
    EXPECT_EQ(Stored("NOTES", "a"), "notes typed\nsecond line");
    EXPECT_DOUBLE_EQ(Stored("STARTTIME", "a").toDouble(), 46083.0);
}

TEST_F(DBEditTest, ATextTheFieldCannotTakeIsReportedAndKeptAndNothingIsStored)
{
    const QString stored = Stored("STARTTIME", "a");
    for (const char* bad : {"not a date", "31.02.2026", "1.2.3.4", "12:99"}) {
        SCOPED_TRACE(bad);
        messages.clear();
        Type(start, QString::fromLatin1(bad));
        QTest::keyClick(start, Qt::Key_Return);
        Settle();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Text.contains(QString::fromLatin1(bad))) << messages[0].Text.toStdString();
        EXPECT_EQ(start->text(), QString::fromLatin1(bad));
        EXPECT_TRUE(start->Modified());
        EXPECT_DOUBLE_EQ(F("STARTTIME")->AsDateTime(), 46001.5);
        EXPECT_TRUE(start->hasFocus());
        // Leaving by focus reports it too and still keeps it.
        other->setFocus();
        Settle();
        EXPECT_EQ(messages.size(), 2u);
        EXPECT_EQ(start->text(), QString::fromLatin1(bad));
        // The post is refused as well: the dataset stays in edit state.
        EXPECT_ANY_THROW(t->Post());
        EXPECT_EQ(t->State(), dsEdit);
        EXPECT_EQ(Stored("STARTTIME", "a"), stored);
    }
    // Escape brings the field back; then the record can be left.
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Escape);
    EXPECT_EQ(start->text(), F("STARTTIME")->DisplayText());
    t->Next();
    EXPECT_EQ(Stored("STARTTIME", "a"), stored);
}

TEST_F(DBEditTest, AnEmptiedDateClearsTheFieldRatherThanStoringZero)
{
    Type(start, "x");
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClick(start, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(F("STARTTIME")->IsNull());
    t->Post();
    EXPECT_EQ(Stored("STARTTIME", "a"), "");
    EXPECT_EQ(QuerySql(table.Path(), "SELECT STARTTIME IS NULL FROM plandb WHERE PLANNERKEY = 'a'"), "1");
}

TEST_F(DBEditTest, AMissingFieldOrAReadOnlyTableCannotBeTypedInto)
{
    start->SetDataField("NOSUCH");
    EXPECT_EQ(start->Field(), nullptr);
    EXPECT_TRUE(start->isReadOnly());
    start->SetDataField("SUBJECT");
    EXPECT_FALSE(start->isReadOnly());
    t->Close();
    t->SetReadOnly(true);
    t->Open();
    EXPECT_TRUE(start->isReadOnly());
    Type(start, "x");
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(start->text(), "one");
}
