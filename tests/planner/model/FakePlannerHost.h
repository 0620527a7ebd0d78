/*
 * Stands in for the planner as the model's host in tests. It owns a display, a mode and an item
 * collection, each built with itself as host. It answers the model's queries from plain fields and
 * appends the model's reports to public vectors and counters that tests read back. ModelTest gives
 * each test a fresh host under default format settings and restores the saved settings afterwards.
 * Its helpers add items through the same setters the model uses, and compute the reference layout
 * of every item for comparison.
 */
#pragma once
// The model's host without a window: it holds the settings the model reads
// and records what the model reports. Its setters do what the planner's
// do for the model, so tests written against a planner read the same.
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHost.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "platform/core/TComponent.h"
#include "platform/text/TFormatSettings.h"
#include "tests/planner/oracle/OverlapOracle.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

class FakePlannerHost : public TPlannerHost {
public:
    // Members are built in declaration order, not in this list's order, so items_ is built after
    // every settings field it may read and is destroyed before them.
    FakePlannerHost() : display_(this), mode_(this), items_(this) {}

    TComponent* HostComponent() override { return &component_; }
    // The interface hands out writable objects from const methods, hence the casts.
    TPlannerDisplay* Display() const override { return const_cast<TPlannerDisplay*>(&display_); }
    TPlannerMode* Mode() const override { return const_cast<TPlannerMode*>(&mode_); }
    // A new axis is built from the current display and mode on each call, so it always reflects
    // the latest setters.
    TTimeAxis Axis() const override { return TTimeAxis(display_, mode_); }
    QString GetDayName(int Index) override { return Axis().DayName(Index); }
    TPlannerItem* DefaultItem() const override { return nullptr; }
    TNewItemDefaults NewItemDefaults() const override { return defaults; }
    int ItemGap() const override { return itemGap_; }
    int Layer() const override { return layer_; }
    bool Overlap() const override { return overlap_; }
    bool MultiSelect() const override { return multiSelect_; }
    int PositionExtent() const override { return extent; }

    void Changed(TPlannerChange what) override
    {
        changes.push_back(what);
        // The change is recorded first, then passed on so the items can follow the new axis before
        // the test looks at them.
        if (what == pcAxis)
            items_.AxisChanged();
    }
    void ItemAreaChanged(int position, int firstSlot, int lastSlot) override
    {
        areas.emplace_back(position, firstSlot, lastSlot);
    }
    void HeaderItemsChanged() override { ++headerRepaints; }
    // The item's Focus value at the time of the report is kept alongside it, so a test can tell a
    // switch on from a switch off.
    void ItemFocusChanged(TPlannerItem* Item) override { focus.emplace_back(Item, Item->Focus()); }
    void ItemActiveChanged(TPlannerItem* Item) override { active.emplace_back(Item, Item->Active()); }
    void NotifyItemUpdate(TPlannerItem* Item) override { updates.push_back(Item); }
    void ItemGoing(TPlannerItem* Item) override { going.push_back(Item); }
    void WatchPopupMenu(TPopupMenu*) override {}

    // The planner's settings, as its setters treat them.
    TPlannerItems* Items() { return &items_; }
    void SetItemGap(int value) { itemGap_ = value; }
    void SetLayer(int value)
    {
        layer_ = value;
        // Which items count as in the layer changes with this value, so the collection is told to
        // drop the layout state it kept.
        items_.ForgetLayoutState();
    }
    void SetOverlap(bool value) { overlap_ = value; }
    void SetMultiSelect(bool value) { multiSelect_ = value; }
    void SetPositions(int) {} // positions are only a number to the model

    TNewItemDefaults defaults;
    // With the default gap of 11, an extent of 200 gives two sub-columns 100 pixels wide, each
    // with an 89-pixel body.
    int extent = 200;
    std::vector<TPlannerChange> changes;
    std::vector<std::tuple<int, int, int>> areas;
    int headerRepaints = 0;
    std::vector<std::pair<TPlannerItem*, bool>> focus, active;
    std::vector<TPlannerItem*> updates, going;

private:
    TComponent component_;
    TPlannerDisplay display_;
    TPlannerMode mode_;
    int itemGap_ = 11;
    int layer_ = 0;
    bool overlap_ = true;
    bool multiSelect_ = false;
    TPlannerItems items_; // last: its items go first
};

// A model on the fake host, with fixed locale texts; `planner` is named as
// in the planner's own tests.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSettings_ = FormatSettings();
        // Each test runs under default format settings, whatever a previous test left.
        FormatSettings() = TFormatSettings();
        planner = std::make_unique<FakePlannerHost>();
    }
    void TearDown() override
    {
        // The host and its items go first, while the fixed settings still hold; only then are the
        // saved settings put back.
        planner.reset();
        FormatSettings() = savedSettings_;
    }

    // The position is set before begin and end, so the item joins its position's layout when its
    // slots are set.
    TPlannerItem* AddItem(int begin, int end, int pos = 0)
    {
        TPlannerItem* item = planner->Items()->Add();
        item->SetItemPos(pos);
        item->SetItemBegin(begin);
        item->SetItemEnd(end);
        return item;
    }

    // Records are index-aligned with the collection; the oracle fills in the conflict fields from
    // begin, end, position and shown alone.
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

    std::unique_ptr<FakePlannerHost> planner;

private:
    TFormatSettings savedSettings_;
};
