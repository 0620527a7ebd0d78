#pragma once
// A planner on the offscreen platform with fixed locale texts, so that
// time and date texts do not depend on the machine.
#include "planner/TPlanner.h"
#include "planner/TPlannerDisplay.h"
#include "planner/TPlannerGrid.h"
#include "planner/TPlannerItem.h"
#include "planner/TPlannerItems.h"
#include "planner/TPlannerMode.h"
#include "planner/TPlannerSideBar.h"
#include "platform/text/TFormatSettings.h"

#include <gtest/gtest.h>
#include <memory>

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

    std::unique_ptr<TPlanner> planner;

private:
    TFormatSettings savedSettings_;
};
