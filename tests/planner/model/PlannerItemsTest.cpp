// Searches, selection, header iteration and layout driving of the item
// collection, on a real planner.
#include "tests/planner/model/FakePlannerHost.h"

#include "platform/graphics/TRect.h"

#include <random>
#include <tuple>

namespace {

using PlannerItems = ModelTest;

} // namespace

// Items at slots 2..4 and 3..5 share slot 3, so each gets half of the 200-pixel extent.
TEST_F(PlannerItems, OffsetSearchLeavesTheGapFreeButSelectionDoesNot)
{
    TPlannerItem* left = AddItem(2, 4);
    TPlannerItem* right = AddItem(3, 5);
    ASSERT_EQ(left->Conflicts, 2);
    ASSERT_EQ(right->ConflictPos, 1);
    const int W = planner->PositionExtent();
    const int w = W / 2;
    const int gap = planner->ItemGap();
    // Keeps the case offsets below distinct and in order.
    ASSERT_GT(w, gap + 2);
    struct Case {
        int Offset;
        TPlannerItem* Found;
        TPlannerItem* Selected;
    };
    // With w = 100 and gap 11, the left body covers 1..88. Offsets 89..99 lie in its gap: the
    // search finds nothing there, yet a click still selects the left item. Offset 100 is the
    // border, and 101 is inside the right item.
    const Case cases[] = {
        {0, nullptr, nullptr},      {1, left, left},          {w - gap - 1, left, left},
        {w - gap, nullptr, left},   {w - 1, nullptr, left},   {w, nullptr, nullptr},
        {w + 1, right, right},      {2 * w - gap, nullptr, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Offset);
        EXPECT_EQ(planner->Items()->FindItemAtOffset(3, 0, c.Offset), c.Found);
        EXPECT_EQ(planner->Items()->SelectAt(3, 0, false, c.Offset), c.Selected);
        EXPECT_EQ(planner->Items()->SelectedItem(), c.Selected);
    }
    // Slot 2 holds only the left item, still in its half.
    EXPECT_EQ(planner->Items()->FindItemAtOffset(2, 0, w + 1), nullptr);
    // At slot 2 the left item has the position to itself and stays in sub-column 0, so sub-column
    // 1 is empty there.
    EXPECT_EQ(planner->Items()->FindItemInSub(3, 0, 1), right);
    EXPECT_EQ(planner->Items()->FindItemInSub(2, 0, 1), nullptr);
}

TEST_F(PlannerItems, SubColumnRectTakesTheItemsShareLessTheGap)
{
    // Width 100 across (vertical) or Height 60 down (sidebar on top), gap 3.
    planner->SetItemGap(3);
    TPlannerItem* item = AddItem(2, 4);
    const TRect cell(10, 20, 110, 80);
    struct Case {
        int Conflicts, ConflictPos;
        bool Vertical;
        TRect Expected;
    };
    const Case cases[] = {
        {1, 0, true, {10, 20, 107, 80}},  // alone: only the gap at the end
        {0, 0, false, {10, 20, 110, 77}}, // "no sub-column" counts as alone
        {3, 0, true, {10, 20, 40, 80}},   // 100 div 3 = 33 wide, less 3
        {3, 2, true, {76, 20, 107, 80}},  // the third starts at 10 + 66 and runs to the edge
        {4, 1, false, {10, 35, 110, 47}}, // 60 div 4 = 15 high, second row
        {7, 6, true, {94, 20, 107, 80}},  // 100 div 7 = 14: the last one takes the rest
    };
    for (const Case& c : cases) {
        // The conflict fields are written directly, without a layout, to fix the item's share for
        // each case.
        item->Conflicts = c.Conflicts;
        item->ConflictPos = c.ConflictPos;
        // The 100 is the width across and the 60 the height down. The flag picks which one is
        // divided among the sub-columns.
        const TRect r = item->SubColumnRect(cell, 100, c.Vertical, 60);
        EXPECT_EQ(std::make_tuple(r.Left, r.Top, r.Right, r.Bottom),
                  std::make_tuple(c.Expected.Left, c.Expected.Top, c.Expected.Right, c.Expected.Bottom))
            << c.Conflicts << " sub-columns, number " << c.ConflictPos << (c.Vertical ? " across" : " down");
    }
}

TEST_F(PlannerItems, SelectAtTogglesAndKeepsOthersOnlyInMultiSelect)
{
    TPlannerItem* a = AddItem(2, 3);
    TPlannerItem* b = AddItem(5, 6);
    TPlannerItems* items = planner->Items();
    // Offset 5 lies inside the body of an item that is alone in its slot.
    const int inside = 5;

    EXPECT_EQ(items->SelectAt(2, 0, false, inside), a);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(a->Focus());
    // Toggle on the selected item: deselected, yet returned and current.
    EXPECT_EQ(items->SelectAt(2, 0, true, inside), a);
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(items->SelectedItem(), a);

    items->SelectAt(2, 0, false, inside);
    // Without MultiSelect a toggled click elsewhere drops the others.
    items->SelectAt(5, 0, true, inside);
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(a->Focus());
    EXPECT_TRUE(b->Selected());

    planner->SetMultiSelect(true);
    // With multi-select on, a toggled click adds a and moves focus to it, leaving b selected.
    items->SelectAt(2, 0, true, inside);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_FALSE(b->Focus());
    // A click on nothing clears the current item, a plain one the rest.
    EXPECT_EQ(items->SelectAt(9, 0, true, inside), nullptr);
    EXPECT_EQ(items->SelectedItem(), nullptr);
    EXPECT_TRUE(b->Selected());
    items->SelectAt(9, 0, false, inside);
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(b->Selected());

    // UnselectAll clears selection, focus and the current item together.
    items->SelectAt(2, 0, false, inside);
    items->UnselectAll();
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(a->Focus());
    EXPECT_EQ(items->SelectedItem(), nullptr);
}

TEST_F(PlannerItems, IsBlockedByShownItemsThatRefuseOverlap)
{
    // Slots are half-open. The wall covers 4 and 5, so a range that ends at 4 or starts at 6 does
    // not touch it.
    TPlannerItem* wall = AddItem(4, 6);
    wall->SetAllowOverlap(false);
    TPlannerItem* soft = AddItem(10, 12);
    soft->SetAllowOverlap(true);
    TPlannerItems* items = planner->Items();
    struct Case {
        const char* Name;
        int A, B, Pos;
        bool Blocked;
    };
    // An empty range at 5 still counts as touching the wall, because its start lies inside the
    // wall.
    const Case cases[] = {
        {"inside", 4, 5, 0, true},          {"covering", 2, 8, 0, true},     {"ending on its begin", 2, 4, 0, false},
        {"starting at its end", 6, 8, 0, false}, {"other position", 4, 6, 1, false},
        {"overlappable item", 10, 11, 0, false},  {"empty range inside", 5, 5, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items->IsBlocked(c.A, c.B, c.Pos), c.Blocked) << c.Name;

    planner->SetOverlap(false); // then nothing may be overlapped
    // With overlap off for the whole planner, the soft item blocks as well.
    EXPECT_TRUE(items->IsBlocked(10, 11, 0));
    items->SetSelectedItem(soft); // a dragged item does not block itself
    EXPECT_FALSE(items->IsBlocked(10, 11, 0));
    items->SetSelectedItem(wall);
    EXPECT_FALSE(items->IsBlocked(4, 5, 0));
    items->SetSelectedItem(nullptr);
    wall->SetVisible(false);
    EXPECT_FALSE(items->IsBlocked(4, 5, 0));
    wall->SetVisible(true);
    wall->SetLayer(1);
    // Item layer 1 against planner layer 2 is one of the hidden pairs in the layer table below.
    planner->SetLayer(2);
    EXPECT_FALSE(items->IsBlocked(4, 5, 0));
}

TEST_F(PlannerItems, LayerFilter)
{
    TPlannerItem* item = AddItem(3, 4);
    struct Case {
        int PlannerLayer, ItemLayer;
        bool Shown;
    };
    // For each pair, membership, the position search and the slot search must all agree, so an
    // item out of the layer is also out of both searches.
    const Case cases[] = {{0, 0, true},  {0, 5, true},  {2, 3, true},  {2, 1, false}, {2, 0, false},
                          {-1, -1, false}, {1, -1, true}, {0x40000000, static_cast<int>(0xC0000000), true}};
    for (const Case& c : cases) {
        planner->SetLayer(c.PlannerLayer);
        item->SetLayer(c.ItemLayer);
        EXPECT_EQ(planner->Items()->InLayer(item), c.Shown) << c.PlannerLayer << " " << c.ItemLayer;
        EXPECT_EQ(planner->Items()->FindItem(3, 0) == item, c.Shown);
        EXPECT_EQ(planner->Items()->FindItemAtSlot(3) == item, c.Shown);
    }
}

TEST_F(PlannerItems, GroupWalkWidensTheRangeForLaterItemsOnly)
{
    AddItem(0, 2);  // before the widening: not reached
    AddItem(3, 5);  // touches [4, 6)
    AddItem(5, 9);
    AddItem(1, 4);  // reached through the first widening
    AddItem(3, 5, 1);
    int A = 4, B = 6;
    EXPECT_EQ(planner->Items()->GroupRange(A, B, 0), 3);
    EXPECT_EQ(A, 1);
    EXPECT_EQ(B, 9);
    int count = 0, most = 0;
    planner->Items()->GroupCount(4, 6, 0, count, most);
    EXPECT_EQ(count, 3);
    // The largest Conflicts value among the three grouped items: two of them overlap at once.
    EXPECT_EQ(most, 2);
}

TEST_F(PlannerItems, SelectNextAndPrevStepThroughIndexOrder)
{
    TPlannerItem* a = AddItem(1, 2);
    TPlannerItem* b = AddItem(3, 4);
    TPlannerItem* c = AddItem(5, 6);
    TPlannerItems* items = planner->Items();
    // Stepping past the last item yields none, and the step after that starts again at the first.
    const std::vector<TPlannerItem*> forward = {a, b, c, nullptr, a};
    for (TPlannerItem* expected : forward) {
        EXPECT_EQ(items->SelectNext(), expected);
        EXPECT_EQ(items->SelectedItem(), expected);
    }
    EXPECT_TRUE(a->Selected() && a->Focus());
    EXPECT_FALSE(c->Selected() || c->Focus());
    // Going back from the first item yields none, then wraps round to the last.
    const std::vector<TPlannerItem*> backward = {nullptr, c, b, a, nullptr};
    for (TPlannerItem* expected : backward)
        EXPECT_EQ(items->SelectPrev(), expected);
    EXPECT_FALSE(a->Selected() || b->Selected() || c->Selected());
    // Destroying the selected item steps on to the next one.
    items->SelectNext();
    delete a;
    EXPECT_EQ(items->SelectedItem(), b);
    EXPECT_TRUE(b->Selected());
}

TEST_F(PlannerItems, HeaderItemsAreIteratedPerPosition)
{
    TPlannerItem* h1 = AddItem(1, 2, 1);
    AddItem(1, 2, 1);
    TPlannerItem* h2 = AddItem(3, 4, 0);
    TPlannerItem* h3 = AddItem(5, 6, 1);
    for (TPlannerItem* item : {h1, h2, h3})
        item->SetInHeader(true);
    h3->SetVisible(false); // header items are found whatever their visibility
    TPlannerItems* items = planner->Items();
    EXPECT_EQ(items->FirstHeaderItem(1), h1);
    // The iteration keeps its own place per walk. h3 is found although it is hidden, and the walk
    // stays at none once it is finished.
    EXPECT_EQ(items->NextHeaderItem(1), h3);
    EXPECT_EQ(items->NextHeaderItem(1), nullptr);
    EXPECT_EQ(items->NextHeaderItem(1), nullptr);
    EXPECT_EQ(items->FirstHeaderItem(0), h2);
    EXPECT_EQ(items->FirstHeaderItem(2), nullptr);
    // Header items are not in the grid.
    EXPECT_EQ(items->FindItem(1, 1), items->Items(1));
    // The kept lists follow every change that concerns them.
    using List = std::vector<TPlannerItem*>;
    // Kept per position in index order; the steps below check that header changes, moves,
    // deletions and reorders all update these lists.
    EXPECT_EQ(items->HeaderItemsAt(1), (List{h1, h3}));
    EXPECT_EQ(items->HeaderItemsAt(0), (List{h2}));
    h1->SetInHeader(false);
    EXPECT_EQ(items->HeaderItemsAt(1), (List{h3}));
    h3->SetItemPos(0);
    EXPECT_EQ(items->HeaderItemsAt(0), (List{h2, h3}));
    EXPECT_TRUE(items->HeaderItemsAt(1).empty());
    TPlannerItem* h4 = AddItem(0, 1, 0);
    h4->SetInHeader(true);
    delete h2;
    EXPECT_EQ(items->HeaderItemsAt(0), (List{h3, h4}));
    h4->SetIndex(0);
    EXPECT_EQ(items->HeaderItemsAt(0), (List{h4, h3}));
}

TEST_F(PlannerItems, FindKeyIsExactAndIgnoresVisibility)
{
    TPlannerItem* a = AddItem(1, 2);
    TPlannerItem* b = AddItem(3, 4);
    a->RecordKey = "Key";
    b->RecordKey = "key";
    b->SetVisible(false);
    // The match is case-sensitive and includes hidden items.
    EXPECT_EQ(planner->Items()->FindKey("key"), b);
    EXPECT_EQ(planner->Items()->FindKey("Key"), a);
    EXPECT_EQ(planner->Items()->FindKey("KEY"), nullptr);
    EXPECT_EQ(planner->Items()->FindKey(""), nullptr);
}

TEST_F(PlannerItems, SubColumnItemsAgreeWithTheSearchesOneByOne)
{
    AddItem(0, 4);
    AddItem(2, 6);
    AddItem(3, 5);
    AddItem(5, 8);
    TPlannerItem* hidden = AddItem(1, 3);
    hidden->SetVisible(false);
    TPlannerItems* items = planner->Items();
    std::vector<TPlannerItem*> bySub;
    // Slots -1 and 9 lie outside every item, so those rows check the empty case. The hidden item
    // at 1..3 must not take a sub-column.
    for (int slot = -1; slot < 10; ++slot) {
        const int count = items->SubColumnItems(slot, 0, bySub);
        ASSERT_EQ(count, items->SubColumnsAt(slot, 0)) << slot;
        ASSERT_EQ(bySub.size(), size_t(count));
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(bySub[size_t(k)], items->FindItemInSub(slot, 0, k)) << slot << " " << k;
    }
    EXPECT_EQ(items->SubColumnItems(2, 1, bySub), 0); // another position
    EXPECT_TRUE(bySub.empty());
}

// SearchReads counts the items a search looks at. Fewer than 30 reads for three searches over a
// thousand items shows the searches do not walk the whole collection.
TEST_F(PlannerItems, SearchesAfterABracketReadOnlyTheItemsNearby)
{
    // A thousand short items one after the other: the layout at the end of
    // the bracket keeps their places, and a search reads a handful.
    TPlannerItems* items = planner->Items();
    items->BeginUpdate();
    for (int i = 0; i < 1000; ++i)
        AddItem(2 * i, 2 * i + 1);
    items->EndUpdate();
    const long long before = items->SearchReads();
    EXPECT_NE(items->FindItem(500, 0), nullptr);
    EXPECT_EQ(items->FindItem(501, 0), nullptr);
    EXPECT_EQ(items->SubColumnsAt(1200, 0), 1);
    EXPECT_LT(items->SearchReads() - before, 30);
}

TEST_F(PlannerItems, UpdateBracketRunsTheLayoutOnce)
{
    TPlannerItems* items = planner->Items();
    AddItem(0, 3);
    const int before = items->LayoutRuns();
    items->BeginUpdate();
    // The brackets nest: only the outermost EndUpdate lays anything out.
    items->BeginUpdate();
    TPlannerItem* a = AddItem(2, 4);
    TPlannerItem* b = AddItem(2, 4);
    b->SetItemPos(1);
    // Moving b away and back inside the bracket must not start a layout of its own.
    b->SetItemPos(0);
    items->EndUpdate();
    EXPECT_EQ(items->LayoutRuns(), before);
    EXPECT_EQ(a->Conflicts, 0); // nothing laid out yet
    items->EndUpdate();
    EXPECT_EQ(items->LayoutRuns(), before + 1);
    // 0..3 and the two items at 2..4 all share slot 2, so there are three sub-columns, and b, last
    // in index order, takes the third.
    EXPECT_EQ(a->Conflicts, 3);
    EXPECT_EQ(b->ConflictPos, 2);
}

TEST_F(PlannerItems, PlaceSettersKeepTheLayoutOfAFullRun)
{
    // Moves through the setters lay out only the positions concerned; the
    // result must be what a full layout of every item gives.
    planner->SetPositions(4);
    std::mt19937 rng(5);
    TPlannerItems* items = planner->Items();
    items->BeginUpdate();
    for (int i = 0; i < 60; ++i) {
        // Items start with end 0 and get their real end from the setter, which is how the end
        // setter first lays them out.
        TPlannerItem* item = AddItem(static_cast<int>(rng() % 20), 0, static_cast<int>(rng() % 4));
        item->SetItemEnd(item->ItemBegin() + 1 + static_cast<int>(rng() % 4));
        item->SetVisible(rng() % 5 != 0);
    }
    items->EndUpdate();
    for (int step = 0; step < 300; ++step) {
        TPlannerItem* item = items->Items(static_cast<int>(rng() % items->Count()));
        switch (rng() % 3) {
        case 0: item->SetItemBegin(static_cast<int>(rng() % 22)); break;
        case 1: item->SetItemEnd(static_cast<int>(rng() % 24)); break;
        default: item->SetItemPos(static_cast<int>(rng() % 4)); break;
        }
        // Every item is compared against the oracle, hidden ones included, on every step.
        const std::vector<TLayoutRecord> records = OracleLayout();
        for (int i = 0; i < items->Count(); ++i) {
            const TPlannerItem* it = items->Items(i);
            ASSERT_EQ(it->Conflicts, records[i].Conflicts) << "step " << step << " item " << i;
            ASSERT_EQ(it->ConflictPos, records[i].ConflictPos) << "step " << step << " item " << i;
            ASSERT_EQ(it->ConflictBegin, records[i].ConflictBegin) << "step " << step << " item " << i;
            ASSERT_EQ(it->ConflictEnd, records[i].ConflictEnd) << "step " << step << " item " << i;
        }
    }
}

TEST_F(PlannerItems, SearchesKeepIndexOrderWhenItemsMoveAfterAReorder)
{
    TPlannerItem* a = AddItem(2, 4, 0);
    TPlannerItem* b = AddItem(2, 4, 1);
    TPlannerItem* c = AddItem(2, 4, 2);
    EXPECT_EQ(planner->Items()->FindItem(3, 1), b); // lists built
    // After the reorder the per-position lists must follow the new index order c, a, b, so among
    // items sharing a slot the earliest in that order is found first.
    c->SetIndex(0);                                 // order now c, a, b
    a->SetItemPos(1);
    c->SetItemPos(1);
    EXPECT_EQ(planner->Items()->FindItem(3, 1), c);
    c->SetItemPos(2);
    // c has left position 1, leaving a as the first item there in index order.
    EXPECT_EQ(planner->Items()->FindItem(3, 1), a);
    b->SetItemPos(2);
    a->SetItemPos(2);
    EXPECT_EQ(planner->Items()->FindItem(3, 2), c);
    c->SetItemPos(0);
    EXPECT_EQ(planner->Items()->FindItem(3, 2), a);
}
