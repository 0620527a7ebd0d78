/*
 * Tests ownership and notification among components. An owner frees what it owns, and a removed
 * component is reported both to watchers that registered through FreeNotification and to its
 * owner's other components. A watcher freed first is not notified later, loading spreads to owned
 * components with Loaded run once for each, and designing passes to new children. Referrer holds
 * one target, clears it on opRemove and logs every operation it hears.
 */
#include "platform/core/TComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps a reference to another component and clears it on removal, as the
// planner does with its image lists and popup menus.
class Referrer : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* target = nullptr;
    std::vector<TOperation> seen;
    int loadedCalls = 0;
    bool loadingSeenByLoaded = false;

    void SetTarget(TComponent* t)
    {
        // The target is set even when null, but only a real target is asked to send its removal
        // notice here.
        target = t;
        if (t)
            t->FreeNotification(this);
    }

protected:
    // The base class runs first, then the target is cleared only for its own removal; every
    // operation heard is logged.
    void Notification(TComponent* c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (c == target && op == opRemove)
            target = nullptr;
        seen.push_back(op);
    }
    void Loaded() override
    {
        // IsLoading is read before the base Loaded, and the test expects it still true at that
        // point.
        loadingSeenByLoaded = IsLoading();
        TComponent::Loaded();
        ++loadedCalls;
    }
};

} // namespace

TEST(TComponent, OwnerFreesOwnedComponents)
{
    auto* owner = new TComponent;
    auto* a = new Referrer(owner);
    // A grandchild owned by a, so deleting the owner must free it through a.
    new Referrer(a);
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(a->ComponentCount(), 1);
    EXPECT_EQ(a->Owner(), owner);
    delete owner; // must free both; AddressSanitizer checks for leaks
}

TEST(TComponent, RemovalClearsReferencesOfWatchersAndSiblings)
{
    TComponent form;
    auto* images = new TComponent(&form);
    auto* watcher = new Referrer(nullptr);
    watcher->SetTarget(images);
    auto* sibling = new Referrer(&form);
    sibling->target = images; // did not register: hears it through the owner

    delete images;
    EXPECT_EQ(watcher->target, nullptr);
    EXPECT_EQ(sibling->target, nullptr);
    // The watcher has no owner, so it is freed by hand.
    delete watcher;
}

TEST(TComponent, WatcherDestroyedFirstLeavesNoDanglingLink)
{
    auto* target = new TComponent;
    auto* watcher = new Referrer;
    watcher->SetTarget(target);
    delete watcher;
    delete target; // must not notify the freed watcher
}

TEST(TComponent, LoadingReachesOwnedComponentsAndLoadedClearsIt)
{
    Referrer root;
    auto* child = new Referrer(&root);
    // BeginLoading on the root also puts its owned component into loading; EndLoading clears both
    // and calls each Loaded once.
    root.BeginLoading();
    EXPECT_TRUE(root.IsLoading());
    EXPECT_TRUE(child->IsLoading());
    root.EndLoading();
    EXPECT_FALSE(root.IsLoading());
    EXPECT_FALSE(child->IsLoading());
    EXPECT_EQ(child->loadedCalls, 1);
    EXPECT_EQ(root.loadedCalls, 1);
    EXPECT_TRUE(root.loadingSeenByLoaded);
}

TEST(TComponent, DesigningIsInherited)
{
    TComponent root;
    root.SetDesigning(true);
    auto* child = new TComponent(&root);
    EXPECT_TRUE(child->IsDesigning());
}
