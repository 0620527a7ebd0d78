// Items, the collection and the option objects on a host without a
// window: what they report, and the values they keep.
#include "tests/planner/model/FakePlannerHost.h"

#include "planner/model/TPlannerSideBar.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"

#include <algorithm>

namespace {

using ModelOnHost = ModelTest;

bool reported(const FakePlannerHost& host, TPlannerChange what)
{
    return std::find(host.changes.begin(), host.changes.end(), what) != host.changes.end();
}

} // namespace

TEST_F(ModelOnHost, ItemChangesReportTheCellsOfTheItemsGroup)
{
    TPlannerItem* a = AddItem(2, 5, 1);
    AddItem(4, 8, 1); // overlaps a: one group 2..8
    planner->areas.clear();
    a->SetColor(0x123456);
    ASSERT_EQ(planner->areas.size(), 1u);
    EXPECT_EQ(planner->areas[0], std::make_tuple(1, 2, 8));
    // In the header, the header repaints instead of cells.
    a->SetInHeader(true);
    planner->areas.clear();
    const int before = planner->headerRepaints;
    a->SetColor(0x654321);
    EXPECT_TRUE(planner->areas.empty());
    EXPECT_EQ(planner->headerRepaints, before + 1);
    // Nothing inside an update bracket; one repaint of everything after it.
    planner->areas.clear();
    planner->changes.clear();
    planner->Items()->BeginUpdate();
    AddItem(1, 3, 0)->SetColor(0x111111);
    EXPECT_TRUE(planner->areas.empty());
    planner->Items()->EndUpdate();
    EXPECT_TRUE(reported(*planner, pcItemsRepaint));
}

TEST_F(ModelOnHost, FocusActiveCommitAndGoingReachTheHost)
{
    TPlannerItem* item = AddItem(2, 4);
    item->SetFocus(true);
    item->SetFocus(true); // no change, no report
    item->SetActive(true);
    item->SetActive(false);
    item->CommitChange();
    using Report = std::pair<TPlannerItem*, bool>;
    EXPECT_EQ(planner->focus, (std::vector<Report>{{item, true}}));
    EXPECT_EQ(planner->active, (std::vector<Report>{{item, true}, {item, false}}));
    EXPECT_EQ(planner->updates, std::vector<TPlannerItem*>{item});
    delete item;
    EXPECT_EQ(planner->going, std::vector<TPlannerItem*>{item});
}

TEST_F(ModelOnHost, OptionObjectsReportWhatTheyChanged)
{
    TPlannerSideBar sidebar(planner.get());
    sidebar.SetWidth(60);
    EXPECT_EQ(planner->changes, std::vector<TPlannerChange>{pcSidebarSize});
    planner->changes.clear();
    sidebar.SetWidth(60); // unchanged
    sidebar.SetPosition(spLeft); // unchanged, yet it reshapes the grid
    EXPECT_EQ(planner->changes, std::vector<TPlannerChange>{pcSidebar});
    planner->changes.clear();
    planner->Display()->SetShowCurrentItem(true);
    planner->Display()->SetShowCurrentItem(false);
    EXPECT_TRUE(reported(*planner, pcTimer));
    EXPECT_TRUE(reported(*planner, pcCurrentItemOff));
    planner->changes.clear();
    planner->Mode()->SetPeriodStartDay(40); // not a day: ignored
    EXPECT_TRUE(planner->changes.empty());
    planner->Mode()->SetPeriodStartDay(4);
    EXPECT_EQ(planner->changes, std::vector<TPlannerChange>{pcPeriod});
}

TEST_F(ModelOnHost, AssignCopiesEveryValueOfAnOptionObject)
{
    TPlannerSideBar source(nullptr);
    source.SetPosition(spTop);
    source.SetVisible(false);
    source.SetWidth(77);
    source.SetOccupied(0x010203);
    source.SetShowInPositionGap(true);
    source.SetDateTimeFormat("d/m");
    TPlannerSideBar copy(planner.get());
    copy.Assign(&source);
    EXPECT_EQ(copy.Position(), spTop);
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(copy.Width(), 77);
    EXPECT_EQ(copy.Occupied(), 0x010203);
    EXPECT_TRUE(copy.ShowInPositionGap());
    EXPECT_EQ(copy.DateTimeFormat(), "d/m");
    EXPECT_TRUE(reported(*planner, pcSidebar));
}

TEST_F(ModelOnHost, ALinkToAFreedItemIsCleared)
{
    TPlannerItem* leader = AddItem(2, 4);
    TPlannerItem* follower = AddItem(6, 8);
    leader->LinkedItem = follower;
    TItemRef held = follower; // any other holder is cleared too
    delete follower;
    EXPECT_EQ(leader->LinkedItem.Get(), nullptr);
    EXPECT_EQ(held.Get(), nullptr);
    // The leader moves alone now, without touching freed memory.
    leader->SetItemEnd(6);
    EXPECT_EQ(leader->ItemEnd(), 6);
    // A reference outliving nothing: copying and reassigning keep the list.
    TPlannerItem* other = AddItem(1, 2);
    TItemRef first = other;
    TItemRef second = first;
    first = leader;
    delete other;
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(first.Get(), leader);
}

TEST_F(ModelOnHost, WorkingHoursKeepTheirClockTimesWhenTheUnitChanges)
{
    TPlannerDisplay* display = planner->Display();
    display->SetDisplayStart(4);  // 2:00 at 30 minutes
    display->SetDisplayEnd(47);
    display->SetActiveStart(14);  // 2:00 + 7 h = 9:00
    display->SetActiveEnd(30);    // 17:00
    ASSERT_EQ(display->AbsoluteActiveStart(), 540);
    display->SetDisplayUnit(60);
    EXPECT_EQ(display->DisplayStart(), 2);
    EXPECT_EQ(display->ActiveStart(), 7); // 9:00 is slot 7 after 2:00
    EXPECT_EQ(display->ActiveEnd(), 15);
    display->SetDisplayUnit(15);
    EXPECT_EQ(display->ActiveStart(), 36 - 8);
    EXPECT_EQ(display->ActiveEnd(), 68 - 8);
    display->SetDisplayUnit(30);
    EXPECT_EQ(display->ActiveStart(), 14);
    EXPECT_EQ(display->ActiveEnd(), 30);
    // The stored form gives slot values; the clock times follow from them.
    display->SetDisplayUnit(20);
    display->RecomputeAbsolute();
    EXPECT_EQ(display->AbsoluteActiveStart(), (display->ActiveStart() + display->DisplayStart()) * 20);
}

TEST_F(ModelOnHost, ItemTimesOfAnInvalidMonthRaise)
{
    planner->Mode()->SetPlannerType(plMonth);
    planner->Mode()->SetYear(2026);
    planner->Mode()->SetMonth(3);
    TPlannerItem* item = AddItem(3, 5);
    EXPECT_DOUBLE_EQ(item->ItemStartTime(), EncodeDate(2026, 3, 4));
    EXPECT_DOUBLE_EQ(item->ItemEndTime(), EncodeDate(2026, 3, 6));
    planner->Mode()->SetMonth(0);
    EXPECT_THROW(item->ItemStartTime(), EConvertError);
    EXPECT_THROW(item->ItemEndTime(), EConvertError);
    // Texts for painting stay quiet.
    item->SetCaptionType(ctTime);
    EXPECT_NO_THROW(item->CaptionString());
}
