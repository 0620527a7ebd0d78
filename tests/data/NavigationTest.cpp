// Moving through records: First/Next/Eof, Locate, bookmarks, row order.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    // The keys differ only in case or length, which the Locate cases rely on.
    void SetUp() override
    {
        // Inserted out of time order: the cursor follows insertion order.
        table.AddRow(QStringLiteral("abc"), 46003.5, QStringLiteral("three"));
        table.AddRow(QStringLiteral("ABC"), 46001.5, QStringLiteral("one"));
        table.AddRow(QStringLiteral("abcd"), 46002.5, QStringLiteral("two"));
        t = table.Open();
    }
    QString Key() { return t->FieldByName("PLANNERKEY")->AsString(); }

    TempTable table;
    std::unique_ptr<TTable> t;
};

} // namespace

TEST_F(NavigationTest, WalksInInsertionOrderAndStopsAtEof)
{
    // Keys walks the whole table and leaves the cursor at Eof.
    EXPECT_EQ(Keys(*t), QStringList({"abc", "ABC", "abcd"}));
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(Key(), "abcd"); // Next at the end stays on the last record
    t->Next();
    EXPECT_EQ(Key(), "abcd");
    t->First();
    EXPECT_FALSE(t->Eof());
    EXPECT_TRUE(t->Bof());
    // RecNo counts from 1.
    EXPECT_EQ(t->RecNo(), 1);
    t->Last();
    EXPECT_EQ(t->RecNo(), 3);
    t->Prior();
    EXPECT_EQ(Key(), "ABC");
}

TEST_F(NavigationTest, LocateIsExactAndCaseSensitive)
{
    struct Case {
        const char* field;
        QVariant value;
        bool found;
        const char* key; // current afterwards
    };
    // Each case starts on the first record, abc, because the loop calls First after it; a failed
    // Locate leaves the cursor where it was, so those cases expect abc. A text that does not
    // convert to an integer gives false rather than an error.
    const Case cases[] = {
        {"PLANNERKEY", QStringLiteral("ABC"), true, "ABC"},
        {"PLANNERKEY", QStringLiteral("abcd"), true, "abcd"},
        {"PLANNERKEY", QStringLiteral("abc"), true, "abc"},
        {"PLANNERKEY", QStringLiteral("Abc"), false, "abc"},  // case differs
        {"PLANNERKEY", QStringLiteral("ab"), false, "abc"},   // no prefix match
        {"PLANNERKEY", QStringLiteral("abc "), false, "abc"}, // whole value
        {"plannerkey", QStringLiteral("abcd"), true, "abcd"}, // field names ignore case
        {"SUBJECT", QStringLiteral("one"), true, "ABC"},
        {"COLOR", 0, true, "abc"},
        {"COLOR", QStringLiteral("zero"), false, "abc"},
        {"STARTTIME", 46002.5, true, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        EXPECT_EQ(t->Locate(QString::fromUtf8(c.field), c.value), c.found);
        EXPECT_EQ(Key(), c.key);
        t->First();
    }
    // An unknown field raises instead of returning false.
    EXPECT_THROW(t->Locate(QStringLiteral("NOSUCH"), QStringLiteral("x")), EDatabaseError);
}

TEST_F(NavigationTest, BookmarksReturnToTheirRecord)
{
    t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("ABC"));
    TBookmark b = t->GetBookmark();
    EXPECT_FALSE(b.IsNull());
    t->First();
    t->Append();
    t->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("new"));
    t->Post();
    // Appending and posting another record does not spoil the bookmark.
    t->GotoBookmark(b);
    EXPECT_EQ(Key(), "ABC");
    t->FreeBookmark(b);
    // FreeBookmark empties the bookmark it is given.
    EXPECT_TRUE(b.IsNull());
    t->Last();
    t->GotoBookmark(b); // a freed bookmark goes nowhere
    EXPECT_EQ(Key(), "new");
}

TEST_F(NavigationTest, BookmarkOfADeletedRecordRaisesAndStaysPut)
{
    t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("ABC"));
    const TBookmark b = t->GetBookmark();
    t->Delete();
    // After Delete the cursor is on the record that followed, not on the first.
    EXPECT_EQ(Key(), "abcd"); // the next record takes its place
    t->First();
    try {
        t->GotoBookmark(b);
        FAIL() << "went to a deleted record";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("deleted")) << e.Message().toStdString();
    }
    // The failed GotoBookmark left the cursor on abc, where First put it.
    EXPECT_EQ(Key(), "abc");
    EXPECT_FALSE(t->BookmarkValid(b));
    // Not even after reopening, when the row id could be reused by a new record.
    t->Close();
    t->Open();
    EXPECT_THROW(t->GotoBookmark(b), EDatabaseError);
}

TEST_F(NavigationTest, BookmarkOutsideTheFilterRaises)
{
    t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("ABC"));
    const TBookmark b = t->GetBookmark();
    t->SetFilter(QStringLiteral("SUBJECT <> 'one'"));
    t->SetFiltered(true);
    try {
        // ABC has the subject 'one', so the new filter hides it.
        t->GotoBookmark(b);
        FAIL() << "went to a filtered record";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("filter")) << e.Message().toStdString();
    }
    t->SetFiltered(false);
    t->GotoBookmark(b);
    EXPECT_EQ(Key(), "ABC");
}

TEST_F(NavigationTest, BookmarkOfAnInsertedRecordIsNull)
{
    t->Append();
    EXPECT_TRUE(t->GetBookmark().IsNull());
    t->Cancel();
    // Cancel returns to the record current when Append began, which is abc after Open.
    EXPECT_EQ(Key(), "abc"); // back where the append started
}

TEST_F(NavigationTest, DeleteMovesToTheNextOrLastRecord)
{
    t->Last();
    t->Delete();
    // Deleting the last record moves back to the new last one.
    EXPECT_EQ(Key(), "ABC");
    t->First();
    t->Delete();
    EXPECT_EQ(Key(), "ABC");
    t->Delete();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_TRUE(t->Eof());
    EXPECT_TRUE(t->GetBookmark().IsNull());
    // The SQL count shows that each Delete reached the file.
    EXPECT_EQ(QuerySql(table.Path(), "SELECT count(*) FROM plandb"), "0");
}

TEST_F(NavigationTest, RefreshSeesOtherConnectionsAndKeepsThePlace)
{
    t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("ABC"));
    table.AddRow(QStringLiteral("later"), 46009.5);
    table.Exec(QStringLiteral("DELETE FROM plandb WHERE PLANNERKEY='abc'"));
    // The new row and the deletion come from another connection; Refresh picks up both and keeps
    // the cursor on ABC.
    t->Refresh();
    EXPECT_EQ(Key(), "ABC");
    EXPECT_EQ(Keys(*t), QStringList({"ABC", "abcd", "later"}));
}

TEST_F(NavigationTest, RecNoMovesAndRowsReadWithoutMoving)
{
    t->SetRecNo(3);
    EXPECT_EQ(Key(), "abcd");
    // Out-of-range numbers clamp: 99 gives 3, 0 gives 1.
    t->SetRecNo(99); // clamped
    EXPECT_EQ(t->RecNo(), 3);
    t->SetRecNo(0);
    EXPECT_EQ(Key(), "abc");
    TField* subject = t->FieldByName("SUBJECT");
    // DisplayTextAt counts from 0, unlike RecNo: 0 is abc's "three", 1 is ABC's "one", 2 is abcd's
    // "two", and 3 or -1 give empty text.
    EXPECT_EQ(subject->DisplayTextAt(1), "one");
    EXPECT_EQ(subject->DisplayTextAt(2), "two");
    EXPECT_EQ(subject->DisplayTextAt(3), "");
    EXPECT_EQ(subject->DisplayTextAt(-1), "");
    EXPECT_EQ(Key(), "abc"); // the cursor stayed
}
