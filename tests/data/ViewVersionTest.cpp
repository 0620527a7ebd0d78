// The view version: a grid redraws one row when it stays, and starts over
// when the list of records changed. Operations that leave the list as it is
// must keep it; those that change it must move it.
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>
#include <functional>

using namespace datatest;

namespace {

class ViewVersionTest : public ::testing::Test {
public:
    void SetUp() override
    {
        table.AddRow(QStringLiteral("a"), 46001.5, QStringLiteral("one"));
        table.AddRow(QStringLiteral("b"), 46002.5, QStringLiteral("two"));
        table.AddRow(QStringLiteral("c"), 46003.5, QStringLiteral("three"));
        t = table.Open();
    }
    TField* F(const char* name) { return t->FieldByName(QString::fromLatin1(name)); }

    TempTable table;
    std::unique_ptr<TTable> t;
};

} // namespace

TEST_F(ViewVersionTest, KeptByWhatLeavesTheListAndMovedByWhatChangesIt)
{
    struct Case {
        const char* what;
        std::function<void(ViewVersionTest&)> act;
        int moves; // 0: kept; 1: up by exactly one; 2: up by one or more
    };
    const Case cases[] = {
        {"scroll", [](ViewVersionTest& f) { f.t->Next(); f.t->Last(); f.t->First(); }, 0},
        {"edit and post", [](ViewVersionTest& f) { f.t->Edit(); f.F("SUBJECT")->SetAsString("x"); f.t->Post(); }, 0},
        {"edit and cancel", [](ViewVersionTest& f) { f.t->Edit(); f.F("SUBJECT")->SetAsString("x"); f.t->Cancel(); }, 0},
        {"append and cancel", [](ViewVersionTest& f) { f.t->Append(); f.t->Cancel(); }, 0},
        {"append and post", [](ViewVersionTest& f) { f.t->Append(); f.F("PLANNERKEY")->SetAsString("d"); f.t->Post(); }, 1},
        {"delete", [](ViewVersionTest& f) { f.t->Next(); f.t->Delete(); }, 1},
        {"filter", [](ViewVersionTest& f) { f.t->SetFilter("SUBJECT = 'two'"); f.t->SetFiltered(true); }, 2},
        {"refresh", [](ViewVersionTest& f) { f.t->Refresh(); }, 2},
        {"reopen", [](ViewVersionTest& f) { f.t->Close(); f.t->Open(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!t->Active())
            t->Open();
        const quint64 before = t->ViewVersion();
        c.act(*this);
        const quint64 after = t->ViewVersion();
        if (c.moves == 0)
            EXPECT_EQ(after, before);
        else if (c.moves == 1)
            EXPECT_EQ(after, before + 1);
        else
            EXPECT_GT(after, before);
    }
}
