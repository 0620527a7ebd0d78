/*
 * Tests a collection of owned items. An item's constructor already sees its own index, IDs only
 * grow, and Changed reports through Update. Nested BeginUpdate and EndUpdate calls hold back
 * reports until the outer end, an item deleted directly leaves the list, Assign copies through
 * each item's Assign, and Index stays right across every reshuffle. Item and ItemList are small
 * subclasses that record what the collection calls on them.
 */
#include "platform/core/TCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class Item : public TCollectionItem {
public:
    // indexAtConstruction keeps Index() as read inside the constructor, which shows the item is
    // already in the list while it is being built.
    explicit Item(TCollection* c) : TCollectionItem(c), indexAtConstruction(Index()) {}
    int indexAtConstruction;
    int value = 0;
    void Set(int v)
    {
        value = v;
        // Changed(false) reaches the collection's Update with this item, as the update test
        // checks.
        Changed(false);
    }
    void Assign(const TPersistent* source) override
    {
        // Copies the value only when the source is an Item; any other source leaves the value as
        // it was.
        if (auto* other = dynamic_cast<const Item*>(source))
            value = other->value;
    }
};

class ItemList : public TCollection {
public:
    int updates = 0;
    TCollectionItem* lastUpdated = nullptr;
    std::vector<int> deleting;
    // Clearing here, while the object is still an ItemList, lets each removal reach this class's
    // Deleting; once the base destructor runs, the overrides are no longer called.
    ~ItemList() override { Clear(); }

protected:
    // Add builds its items here, which is why its result can be cast to Item.
    TCollectionItem* CreateItem() override { return new Item(this); }
    void Update(TCollectionItem* item) override
    {
        ++updates;
        lastUpdated = item;
    }
    // Records the ID of each item the collection removes through its own calls.
    void Deleting(TCollectionItem* item) override { deleting.push_back(item->ID()); }
};

} // namespace

TEST(TCollection, ItemsKnowIndexWhileConstructedAndKeepUniqueIds)
{
    ItemList items;
    auto* a = static_cast<Item*>(items.Add());
    auto* b = static_cast<Item*>(items.Add());
    EXPECT_EQ(a->indexAtConstruction, 0);
    EXPECT_EQ(b->indexAtConstruction, 1);
    // The item with ID 0 goes, yet the next one gets ID 2, not 0: IDs are not handed out again.
    items.Delete(0);
    auto* c = items.Add();
    EXPECT_EQ(b->Index(), 0);
    EXPECT_NE(c->ID(), 0); // IDs are not reused
    EXPECT_EQ(c->ID(), 2);
    EXPECT_EQ(items.FindItemID(1), b);
    EXPECT_EQ(items.Items(5), nullptr);
    EXPECT_EQ(items.Items(-1), nullptr);
}

TEST(TCollection, UpdateBracketReportsOnceAtTheEnd)
{
    ItemList items;
    auto* a = static_cast<Item*>(items.Add());
    // Resets the count so that only the Set below is counted.
    items.updates = 0;
    a->Set(1);
    EXPECT_EQ(items.updates, 1);
    EXPECT_EQ(items.lastUpdated, a);

    // Two nested brackets: the Set and the Add inside them give no report until the outer
    // EndUpdate. That report comes once and carries a null item, meaning the whole collection
    // changed.
    items.BeginUpdate();
    items.BeginUpdate();
    a->Set(2);
    items.Add();
    items.EndUpdate();
    EXPECT_EQ(items.updates, 1);
    items.EndUpdate();
    EXPECT_EQ(items.updates, 2);
    EXPECT_EQ(items.lastUpdated, nullptr);
    items.EndUpdate(); // unbalanced: ignored
    EXPECT_EQ(items.UpdateCount(), 0);
}

TEST(TCollection, DeletingAnItemDirectlyLeavesTheList)
{
    ItemList items;
    items.Add();
    auto* b = items.Add();
    // The item's destructor takes it out of the list.
    delete b;
    EXPECT_EQ(items.Count(), 1);
    // An index out of range is ignored.
    items.Delete(7);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    // Only the Clear reported a removal (ID 0). Neither the direct delete of the item with ID 1
    // nor Delete(7) went through Deleting.
    EXPECT_EQ(items.deleting, std::vector<int>{0});
}

TEST(TCollection, AssignCopiesItemsAndSetIndexMoves)
{
    ItemList source;
    for (int v : {1, 2, 3})
        static_cast<Item*>(source.Add())->value = v;
    // Moves the last item to the front, so the values read 3, 1, 2; the copy keeps that order.
    source.Items(2)->SetIndex(0);
    ItemList copy;
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(static_cast<Item*>(copy.Items(0))->value, 3);
    EXPECT_EQ(static_cast<Item*>(copy.Items(2))->value, 2);
}

TEST(TCollection, IndexStaysRightThroughMovesInsertsAndDeletes)
{
    // Items remember where they were last found; every kind of reshuffle
    // must still give the true index, checked against a plain list.
    ItemList items;
    std::vector<TCollectionItem*> model;
    for (int i = 0; i < 6; ++i)
        model.push_back(items.Add());
    const auto check = [&](const char* step) {
        ASSERT_EQ(items.Count(), static_cast<int>(model.size())) << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(model[i]->Index(), static_cast<int>(i)) << step;
    };
    check("added");
    // Moves the item at 4 to 1, for example positions 0 1 2 3 4 5 become 0 4 1 2 3 5; the rotate
    // makes the same move in the plain list.
    model[4]->SetIndex(1);
    std::rotate(model.begin() + 1, model.begin() + 4, model.begin() + 5);
    check("moved forward");
    model[0]->SetIndex(5);
    std::rotate(model.begin(), model.begin() + 1, model.end());
    check("moved to the end");
    items.Delete(2);
    model.erase(model.begin() + 2);
    check("deleted in the middle");
    model.insert(model.begin() + 1, items.Insert(1));
    check("inserted");
    delete model.front();
    model.erase(model.begin());
    check("deleted directly");
    ItemList other;
    TCollectionItem* stranger = other.Add();
    // An item of another collection and null both give -1.
    EXPECT_EQ(items.IndexOf(stranger), -1);
    EXPECT_EQ(items.IndexOf(nullptr), -1);
}
