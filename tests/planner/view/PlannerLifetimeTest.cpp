// Destruction order: items that refer to each other, a running timer and
// components owned elsewhere. The sanitizer build runs these for leaks and
// use after free.
#include "tests/planner/view/PlannerFixture.h"

#include "platform/graphics/TImageList.h"

#include <QWidget>

TEST(PlannerLifetime, DestroyingABusyPlannerIsClean)
{
    auto* owner = new TComponent;
    auto* images = new TImageList(16, 16, owner);
    auto* planner = new TPlanner(owner);
    planner->SetPlannerImages(images);
    planner->Display()->SetShowCurrent(true);
    planner->Display()->SetShowCurrentItem(true);
    TPlannerItems* items = planner->Items();
    for (int i = 0; i < 20; ++i) {
        TPlannerItem* item = items->Add();
        item->SetBeginEnd(i, i + 3);
        item->SetItemPos(i % 3);
        item->ItemObject = new QObject;
        item->SetOwnsItemObject(i % 2 == 0);
        if (i % 2 == 1)
            delete item->ItemObject; // not owned: the application frees it
    }
    for (int i = 0; i + 1 < items->Count(); ++i)
        items->Items(i)->LinkedItem = items->Items(i + 1);
    items->Items(19)->LinkedItem = items->Items(0);
    items->SetSelectedItem(items->Items(5));
    items->SetChangedItem(items->Items(6));
    ASSERT_TRUE(planner->TimerRunning());
    delete owner; // frees the images first or last, and the planner
}

TEST(PlannerLifetime, DeletingTheSelectedItemStepsTheSelection)
{
    TPlanner planner;
    TPlannerItem* a = planner.Items()->Add();
    TPlannerItem* b = planner.Items()->Add();
    planner.Items()->SetSelectedItem(a);
    planner.Items()->SetChangedItem(a);
    planner.RemoveItem(a);
    EXPECT_EQ(planner.Items()->SelectedItem(), b);
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(planner.Items()->ChangedItem(), nullptr);
    EXPECT_EQ(planner.Items()->Count(), 1);
}

TEST(PlannerLifetime, PlannerAsAChildWidgetGoesWithItsParent)
{
    auto* window = new QWidget;
    auto* planner = new TPlanner(nullptr, window);
    planner->Items()->Add()->SetItemEnd(20);
    delete window;
}
