#pragma once
// A planner on the offscreen platform with fixed locale texts, so that
// time and date texts do not depend on the machine.
#include "planner/view/TPlanner.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/view/TPlannerGrid.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TPlannerSideBar.h"
#include "platform/text/TFormatSettings.h"
#include "tests/planner/oracle/OverlapOracle.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSettings_ = FormatSettings();
        FormatSettings() = TFormatSettings();
        planner = std::make_unique<TPlanner>();
        planner->resize(400, 600);
    }
    void TearDown() override
    {
        planner.reset();
        FormatSettings() = savedSettings_;
    }

    // An item placed at [begin, end) of a position.
    TPlannerItem* AddItem(int begin, int end, int pos = 0)
    {
        TPlannerItem* item = planner->Items()->Add();
        item->SetItemPos(pos);
        item->SetItemBegin(begin);
        item->SetItemEnd(end);
        return item;
    }

    // What the reference layout makes of every item as it stands now.
    std::vector<TLayoutRecord> OracleLayout() const
    {
        std::vector<TLayoutRecord> records;
        TPlannerItems* items = planner->Items();
        for (int i = 0; i < items->Count(); ++i) {
            const TPlannerItem* it = items->Items(i);
            TLayoutRecord r;
            r.Begin = it->ItemBegin();
            r.End = it->ItemEnd();
            r.Pos = it->ItemPos();
            r.Shown = items->IsShown(it);
            records.push_back(r);
        }
        RunOverlapOracle(records);
        return records;
    }

    std::unique_ptr<TPlanner> planner;

private:
    TFormatSettings savedSettings_;
};
