// The filter language: what valid filters select, and the errors of
// malformed ones.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TFilterExpression.h"
#include "platform/text/TDateTime.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Midnight of 12.12.2026; K1 starts on the 13th at 09:00, K2 on the 14th at 10:00, K3 on
        // the 16th at 08:00 and K4 at that midnight.
        const double d12 = EncodeDate(2026, 12, 12);
        table.AddRow(QStringLiteral("K1"), d12 + 1 + 9 / 24.0, QStringLiteral("Lunch"), 255);
        table.AddRow(QStringLiteral("K2"), d12 + 2 + 10 / 24.0, QStringLiteral("lunch"), 0);
        // The apostrophe is doubled before AddRow, and the 'O''Neil' filter below selects K3, so
        // the stored subject holds a single apostrophe.
        table.AddRow(QStringLiteral("K3"), d12 + 4 + 8 / 24.0, QStringLiteral("O'Neil").replace("'", "''"), 100);
        table.AddRow(QStringLiteral("K4"), d12, QStringLiteral("Meeting"), 50);
        // K2 and K4 get CAPTION 0; the filter cases expect K1 and K3 to read True.
        table.Exec(QStringLiteral("UPDATE plandb SET CAPTION = 0 WHERE PLANNERKEY IN ('K2', 'K4')"));
        t = table.Open();
    }
    // Filtering goes off before SetFilter and back on after it, so each call applies the new
    // filter from scratch; Keys then walks only the records that pass.
    QStringList Select(const QString& filter)
    {
        t->SetFiltered(false);
        t->SetFilter(filter);
        t->SetFiltered(true);
        return Keys(*t);
    }

    ScopedFormat format{QStringLiteral("dd/mm/yyyy"), u'.'};
    TempTable table;
    std::unique_ptr<TTable> t;
};

} // namespace

TEST_F(FilterTest, ValidFiltersSelectTheMatchingRecords)
{
    struct Case {
        const char* filter;
        QStringList keys;
    };
    // COLOR compares as integers: as text, '100' would sort before '50' and K3 would be lost. A
    // date literal without a time means midnight, so '13.12.2026' lets K1 at 09:00 on that day
    // through.
    const Case cases[] = {
        {"", {"K1", "K2", "K3", "K4"}},
        {"   ", {"K1", "K2", "K3", "K4"}},
        {"SUBJECT = 'Lunch'", {"K1"}},
        {"subject = 'lunch'", {"K2"}}, // names ignore case, values do not
        {"SUBJECT <> 'Lunch'", {"K2", "K3", "K4"}},
        {"SUBJECT = 'O''Neil'", {"K3"}},
        {"SUBJECT < 'M'", {"K1"}}, // ordinal: upper case sorts first
        {"COLOR > '50'", {"K1", "K3"}}, // as integers, not as text
        {"COLOR >= '50' AND COLOR <= '100'", {"K3", "K4"}},
        {"'100' = COLOR", {"K3"}},
        {"'60' < COLOR", {"K1", "K3"}},
        {"CAPTION = 'True'", {"K1", "K3"}},
        {"CAPTION <> 'true'", {"K2", "K4"}},
        {"STARTTIME > '13.12.2026' AND ENDTIME < '16.12.2026'", {"K1", "K2"}},
        {"STARTTIME > '12.12.2026'", {"K1", "K2", "K3"}}, // strictly after midnight
        {"STARTTIME >= '12.12.2026'", {"K1", "K2", "K3", "K4"}},
        {"STARTTIME > '13.12.2026 09:30:00'", {"K2", "K3"}},
        {"NOT (COLOR = '0') AND (SUBJECT = 'Lunch' OR SUBJECT = 'Meeting')", {"K1", "K4"}},
        {"not not SUBJECT = 'lunch' or (((COLOR = '50')))", {"K2", "K4"}},
        {"SUBJECT = 'Lunch' OR SUBJECT = 'lunch' AND COLOR = '255'", {"K1"}}, // AND binds tighter
        {"NOTES = ''", {}},                             // null compares false
        {"NOT NOTES = 'x'", {"K1", "K2", "K3", "K4"}},  // ... and NOT of it is true
    };
    // Each case replaces the previous filter, so the cases do not depend on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(Select(QString::fromUtf8(c.filter)), c.keys);
    }
}

TEST_F(FilterTest, MalformedFiltersRaiseClearErrors)
{
    struct Case {
        QString filter;
        const char* message;
    };
    // Positions count from 1: in "SUBJECT = Lunch" the seven letters are 1 to 7, the space 8, '='
    // 9, the space 10, so Lunch starts at 11.
    const Case cases[] = {
        {"SUBJECT = Lunch", "expected a quoted literal at position 11, found 'Lunch'"},
        {"SUBJECT = 'Lunch", "the literal starting at position 11 has no closing apostrophe"},
        {"SUBJECT 'Lunch'", "expected =, <>, <, >, <= or >= at position 9"},
        {"NOSUCH = 'x'", "field 'NOSUCH' (position 1) not found"},
        {"COLOR = 'red'", "'red' (position 9) is not an integer for field 'COLOR'"},
        {"CAPTION = 'maybe'", "is not True or False for field 'CAPTION'"},
        {"STARTTIME > '2026-12-13'", "is not a date in the short date format dd/mm/yyyy for field 'STARTTIME'"},
        {"(SUBJECT = 'x'", "the '(' at position 1 is not closed (found end of filter"},
        {"SUBJECT = 'x')", "unexpected ')' at position 14"},
        {"SUBJECT = 'x' AND", "expected a field name or a quoted literal at position 18, found end of filter"},
        {"SUBJECT == 'x'", "expected a quoted literal at position 10, found '='"},
        {"SUBJECT = \"x\"", "quoted with apostrophes"},
        {"SUBJECT = 'x' # ", "unexpected character '#' at position 15"},
        {"'a' = 'b'", "expected a field name at position 7"},
        {"NOT", "found end of filter"},
        {"AND SUBJECT = 'x'", "found 'AND'"},
        {QString(100, u'(') + "SUBJECT = 'x'" + QString(100, u')'), "nested deeper than 64 levels"},
        {QString(100, u'N').replace("N", "NOT ") + "SUBJECT = 'x'", "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        try {
            // Compile takes only a filter and a list of field descriptions (name, type, size), so
            // these cases need no open dataset.
            TFilterExpression::Compile(c.filter, {{"SUBJECT", ftString, 10}, {"COLOR", ftInteger, 0},
                                                  {"CAPTION", ftBoolean, 0}, {"STARTTIME", ftDateTime, 0}});
            ADD_FAILURE() << "compiled";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
            // Short filters are quoted whole, long ones by their start.
            EXPECT_TRUE(e.Message().contains(c.filter.left(60))) << "the message quotes the filter";
        }
    }
}

// A filter typed or stored at any length gives a message of a readable
// length that still shows where the filter starts and how long it is.
TEST_F(FilterTest, ErrorsCutLongFiltersAndTokens)
{
    // The cases hold 100000 spaces before a bad character, a 200000-character literal that is not
    // an integer, a 100000-character field name, and a literal of that length that is never
    // closed.
    const QString longLiteral(200000, u'x');
    const QString cases[] = {
        QStringLiteral("SUBJECT = 'a' AND ") + QString(100000, u' ') + QStringLiteral("#"),
        QStringLiteral("COLOR = '") + longLiteral + QStringLiteral("'"),
        QString(100000, u'F') + QStringLiteral(" = 'x'"),
        QStringLiteral("SUBJECT = '") + longLiteral,
    };
    for (const QString& filter : cases) {
        SCOPED_TRACE(filter.left(20).toStdString());
        try {
            TFilterExpression::Compile(filter, {{"SUBJECT", ftString, 10}, {"COLOR", ftInteger, 0}});
            ADD_FAILURE() << "compiled";
        } catch (const EDatabaseError& e) {
            // A message under 500 characters must still quote the first 20 characters of the
            // filter and give its full length.
            EXPECT_LT(e.Message().size(), 500) << e.Message().left(300).toStdString();
            EXPECT_TRUE(e.Message().contains(filter.left(20)));
            EXPECT_TRUE(e.Message().contains(QString::number(filter.size()))) << "says how long the filter is";
        }
    }
}

TEST_F(FilterTest, LongChainsCompileWithoutDeepNesting)
{
    // 20001 OR terms, each of the added ones with an AND; no term but the last matches, so only
    // K4, with COLOR 50, passes.
    QString filter = QStringLiteral("COLOR = '1'");
    for (int i = 0; i < 20000; ++i)
        filter += QStringLiteral(" OR COLOR = '1' AND SUBJECT <> 'x'");
    filter += QStringLiteral(" OR COLOR = '50'");
    EXPECT_EQ(Select(filter), QStringList({"K4"}));
}

TEST_F(FilterTest, AMalformedFilterLeavesThePreviousOneInForce)
{
    Select(QStringLiteral("SUBJECT = 'Lunch'"));
    // The rejected text is neither stored nor applied: the old filter and its selection stay.
    EXPECT_THROW(t->SetFilter(QStringLiteral("SUBJECT = ")), EDatabaseError);
    EXPECT_EQ(t->Filter(), "SUBJECT = 'Lunch'");
    EXPECT_EQ(Keys(*t), QStringList({"K1"}));

    t->SetFiltered(false);
    // While unfiltered, SetFilter only stores the text, so the bad integer literal shows up only
    // when filtering is switched on; it then stays off and all four records stay visible.
    t->SetFilter(QStringLiteral("COLOR = 'red'")); // stored: not applied while unfiltered
    EXPECT_THROW(t->SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(t->Filtered());
    EXPECT_EQ(t->RecordCount(), 4);

    t->Close();
    // A closed table accepts Filtered without checking; the bad filter raises at Open and the
    // table stays closed until the filter is replaced.
    t->SetFiltered(true);
    EXPECT_THROW(t->Open(), EDatabaseError);
    EXPECT_FALSE(t->Active());
    t->SetFilter(QStringLiteral("COLOR = '0'"));
    t->Open();
    EXPECT_EQ(Keys(*t), QStringList({"K2"}));
}

TEST_F(FilterTest, PostedRecordsStayUntilTheFilterIsAppliedAgain)
{
    // Only K2 has COLOR 0 at first.
    Select(QStringLiteral("COLOR = '0'"));
    t->Edit();
    t->FieldByName("COLOR")->SetAsInteger(7);
    t->Post();
    t->Append();
    t->FieldByName("PLANNERKEY")->SetAsString(QStringLiteral("K5"));
    t->FieldByName("COLOR")->SetAsInteger(9);
    t->Post();
    // K2, now 7, and K5, appended with 9, are both shown although one no longer matches: posting
    // does not apply the filter again.
    EXPECT_EQ(Keys(*t), QStringList({"K2", "K5"}));
    t->SetFilter(QStringLiteral("COLOR = '0' OR COLOR = '9'"));
    // SetFilter applies the filter again: K2 with 7 drops out and K5 with 9 stays.
    EXPECT_EQ(Keys(*t), QStringList({"K5"}));
}

TEST_F(FilterTest, DemoDateWindowFilter)
{
    // The demo's filter shape: after 00:00 of the first day, before 00:00
    // of the fourth day after it.
    const QString filter = QStringLiteral("STARTTIME > '13.12.2026' AND ENDTIME < '17.12.2026'");
    EXPECT_EQ(Select(filter), QStringList({"K1", "K2", "K3"}));
    // A second, inner format switches to m/d/yyyy with '/', so '12/13/2026' is the same day as
    // '13.12.2026' was above.
    ScopedFormat us(QStringLiteral("m/d/yyyy"), u'/');
    EXPECT_EQ(Select(QStringLiteral("STARTTIME > '12/13/2026' AND ENDTIME < '12/16/2026'")), QStringList({"K1", "K2"}));
}

TEST_F(FilterTest, LocateSearchesOnlyTheFilteredRecords)
{
    // COLOR > 50 leaves K1 and K3; K2, with COLOR 0, is hidden from Locate and from RecordCount.
    Select(QStringLiteral("COLOR > '50'"));
    EXPECT_FALSE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("K2")));
    EXPECT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("K3")));
    EXPECT_EQ(t->RecordCount(), 2);
    t->SetFiltered(false);
    EXPECT_TRUE(t->Locate(QStringLiteral("PLANNERKEY"), QStringLiteral("K2")));
}
