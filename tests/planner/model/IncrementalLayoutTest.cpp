// A moved item re-lays only the regions it left and joined. Whatever else
// happens between moves (visibility, layers, reorders, items coming and
// going), the positions a move concerns must end up exactly as a full
// layout of every item lays them out.
#include "tests/planner/model/FakePlannerHost.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>

namespace {

struct Workload {
    const char* name;
    int positions;
    int firstSlot; // slots drawn from firstSlot .. firstSlot + slotCount
    int slotCount;
    int items;
    int steps;
};

class IncrementalLayout : public ModelTest, public ::testing::WithParamInterface<Workload> {
protected:
    std::mt19937 rng{11};

    int Draw(int count) { return static_cast<int>(rng() % static_cast<unsigned>(count)); }
    int Slot() { return GetParam().firstSlot + Draw(GetParam().slotCount); }
    // Ends stay within the table, where the full layout is the reference.
    int MaxEnd() const { return GetParam().firstSlot + GetParam().slotCount + 5; }

    void AddRandomItem()
    {
        // The layer first: only the place setters lay the item out.
        TPlannerItem* item = planner->Items()->Add();
        item->SetLayer(Draw(3));
        item->SetAllowOverlap(Draw(4) != 0);
        item->SetItemPos(Draw(GetParam().positions));
        item->SetItemBegin(Slot());
        item->SetItemEnd(item->ItemBegin() + 1 + Draw(6));
    }

    std::set<int> allPositions() const
    {
        std::set<int> all;
        for (int i = 0; i < planner->Items()->Count(); ++i)
            all.insert(planner->Items()->Items(i)->ItemPos());
        return all;
    }

    // The searches by range and slot against plain walks over all items in
    // index order, for a few ranges near the items (empty and reversed
    // ones too).
    void ExpectSearchesAsWalks(const std::string& step)
    {
        TPlannerItems* items = planner->Items();
        items->SetSelectedItem(Draw(4) == 0 ? items->Items(Draw(items->Count())) : nullptr);
        for (int query = 0; query < 4; ++query) {
            const TPlannerItem* near = items->Items(Draw(items->Count()));
            const int pos = Draw(3) == 0 ? Draw(GetParam().positions) : near->ItemPos();
            const int a = Draw(2) == 0 ? near->ItemBegin() : Slot();
            const int b = a + Draw(9) - 2;
            const std::string where = step + ", query [" + std::to_string(a) + ", " + std::to_string(b) +
                                      ") at position " + std::to_string(pos);
            int rangeA = a, rangeB = b, walkA = a, walkB = b;
            const int count = items->GroupRange(rangeA, rangeB, pos);
            int walkCount = 0, walkMax = 0;
            WalkGroup(walkA, walkB, pos, walkCount, walkMax);
            ASSERT_EQ(std::make_tuple(rangeA, rangeB, count), std::make_tuple(walkA, walkB, walkCount)) << where;
            int groupCount = 0, maxConflicts = 0;
            items->GroupCount(a, b, pos, groupCount, maxConflicts);
            ASSERT_EQ(std::make_pair(groupCount, maxConflicts), std::make_pair(walkCount, walkMax)) << where;
            ASSERT_EQ(items->IsBlocked(a, b, pos), WalkBlocked(a, b, pos)) << where;
            ASSERT_EQ(items->FindItem(a, pos), WalkFind(a, pos, -1)) << where;
            const int sub = Draw(3);
            ASSERT_EQ(items->FindItemInSub(a, pos, sub), WalkFind(a, pos, sub)) << where;
        }
    }
    static bool touches(int A, int B, int b, int e, bool forCount)
    {
        return (b <= A && A < e) || (forCount ? b < B && B < e : b < B && B <= e) || (A < e && e <= B) ||
               (A <= b && b < B);
    }
    void WalkGroup(int& A, int& B, int pos, int& count, int& maxConflicts) const
    {
        TPlannerItems* items = planner->Items();
        for (int i = 0; i < items->Count(); ++i) {
            const TPlannerItem* it = items->Items(i);
            if (it->ItemPos() != pos || !touches(A, B, it->ItemBegin(), it->ItemEnd(), true) || !items->IsShown(it))
                continue;
            ++count;
            maxConflicts = std::max(maxConflicts, it->Conflicts);
            A = std::min(A, it->ItemBegin());
            B = std::max(B, it->ItemEnd());
        }
    }
    bool WalkBlocked(int A, int B, int pos) const
    {
        TPlannerItems* items = planner->Items();
        for (int i = 0; i < items->Count(); ++i) {
            const TPlannerItem* it = items->Items(i);
            if (it->ItemPos() == pos && touches(A, B, it->ItemBegin(), it->ItemEnd(), false) && it->Visible() &&
                it != items->SelectedItem() && items->InLayer(it) && !(it->AllowOverlap() && planner->Overlap()))
                return true;
        }
        return false;
    }
    // The first shown item covering the slot, in sub-column `sub` unless -1.
    TPlannerItem* WalkFind(int slot, int pos, int sub) const
    {
        TPlannerItems* items = planner->Items();
        for (int i = 0; i < items->Count(); ++i) {
            TPlannerItem* it = items->Items(i);
            if (it->ItemPos() == pos && it->ItemBegin() <= slot && slot < it->ItemEnd() && items->IsShown(it) &&
                (sub < 0 || it->ConflictPos == sub))
                return it;
        }
        return nullptr;
    }

    // Items of the given positions against a full layout.
    void ExpectFullLayout(const std::set<int>& positions, const std::string& step) const
    {
        const std::vector<TLayoutRecord> expected = OracleLayout();
        TPlannerItems* items = planner->Items();
        for (int i = 0; i < items->Count(); ++i) {
            const TPlannerItem* it = items->Items(i);
            if (!positions.count(it->ItemPos()))
                continue;
            const TLayoutRecord& r = expected[static_cast<size_t>(i)];
            const std::string where = step + ", item " + std::to_string(i) + " at position " +
                                      std::to_string(it->ItemPos()) + " [" + std::to_string(it->ItemBegin()) + ", " +
                                      std::to_string(it->ItemEnd()) + (r.Shown ? ")" : ") hidden");
            ASSERT_EQ(it->Conflicts, r.Conflicts) << where;
            // A hidden item keeps whatever sub-column it had.
            if (r.Shown) {
                ASSERT_EQ(it->ConflictPos, r.ConflictPos) << where;
            }
            ASSERT_EQ(it->ConflictBegin, r.ConflictBegin) << where;
            ASSERT_EQ(it->ConflictEnd, r.ConflictEnd) << where;
        }
    }
};

TEST_P(IncrementalLayout, EveryPositionMatchesTheFullLayoutAfterEveryMove)
{
    const Workload& w = GetParam();
    planner->SetPositions(w.positions);
    TPlannerItems* items = planner->Items();
    items->BeginUpdate();
    for (int i = 0; i < w.items; ++i)
        AddRandomItem();
    items->EndUpdate();
    ExpectFullLayout(allPositions(), "start");
    for (int step = 0; step < w.steps; ++step) {
        TPlannerItem* item = items->Items(Draw(items->Count()));
        const int oldPos = item->ItemPos();
        bool unitKept = false;
        // Mostly moves, so that several follow each other between the
        // other changes.
        const int roll = Draw(58);
        const int action = roll < 50 ? roll % 5 : roll - 45;
        switch (action) {
        case 0: item->SetItemBegin(Slot()); break;
        case 1: item->SetItemEnd(std::min(item->ItemBegin() + Draw(8) - 1, MaxEnd())); break;
        case 2: item->SetItemPos(Draw(w.positions)); break;
        case 3: {
            const int shift = item->ItemEnd() < MaxEnd() ? 1 : -1;
            item->SetBeginEnd(item->ItemBegin() + shift, item->ItemEnd() + shift);
            break;
        }
        case 4: {
            const int length = item->ItemEnd() - item->ItemBegin();
            const int begin = std::min(Slot(), MaxEnd() - length);
            const int pos = Draw(w.positions);
            if (Draw(2) == 0) {
                item->SetPlace(begin, begin + length, pos);
                break;
            }
            item->SetItemBegin(begin);
            item->SetItemEnd(begin + length);
            item->SetItemPos(pos);
            break;
        }
        // These change what the layout reads; the layout catches up at the
        // next move, or when the planner paints.
        case 5: item->SetVisible(!item->Visible()); break;
        case 6: item->SetLayer(Draw(3)); break;
        case 7: planner->SetLayer(Draw(3)); break;
        case 8: item->SetInHeader(!item->InHeader()); break;
        case 12: // every item's slots derived anew from its times
            if (MaxEnd() * 2 > 513) {
                unitKept = true; // places made at 60 minutes would leave the table at 30
                break;
            }
            planner->Display()->SetDisplayUnit(planner->Display()->DisplayUnit() == 30 ? 60 : 30);
            break;
        // These lay out everything.
        case 9: item->SetIndex(Draw(items->Count())); break;
        case 10:
            if (items->Count() > 2)
                delete item;
            break;
        case 11: AddRandomItem(); break;
        }
        const std::string where = "step " + std::to_string(step) + " action " + std::to_string(action);
        // Setting the position an item has is no move: nothing is laid out.
        const bool samePosition = action == 2 && item->ItemPos() == oldPos;
        const bool deferred = (action >= 5 && action <= 8) || samePosition || unitKept;
        if (deferred && Draw(2) == 0) {
            // Another change may follow before anything is laid out.
            ExpectSearchesAsWalks(where);
            continue;
        }
        if (deferred)
            items->CatchUpLayout(); // as a paint does
        ExpectFullLayout(allPositions(), where);
        ExpectSearchesAsWalks(where);
        if (HasFatalFailure())
            return;
    }
}

// Dense days (one region per position), sparse weeks (many small regions,
// so moves go region by region and often change a position's cap),
// clusters (several regions of a few items each per position), and
// slots around the table's last slot, which the cap leaves out.
INSTANTIATE_TEST_SUITE_P(Workloads, IncrementalLayout,
                         ::testing::Values(Workload{"Dense", 3, 0, 20, 50, 600},
                                           Workload{"Sparse", 4, 0, 240, 90, 3000},
                                           Workload{"Clusters", 2, 0, 60, 36, 3000},
                                           Workload{"TableEdge", 2, 495, 12, 30, 600}),
                         [](const ::testing::TestParamInfo<Workload>& info) { return std::string(info.param.name); });

} // namespace

TEST_F(ModelTest, ACombinedPlaceChangeLaysOutOnceAndLinksFollowAsWithThreeSetters)
{
    // Two pairs: one moved by the three setters, one by SetPlace.
    TPlannerItem* a = AddItem(2, 5, 0);
    TPlannerItem* aLinked = AddItem(6, 8, 1);
    TPlannerItem* b = AddItem(2, 5, 2);
    TPlannerItem* bLinked = AddItem(6, 8, 3);
    a->LinkedItem = aLinked;
    b->LinkedItem = bLinked;
    for (int i = 0; i < 12; ++i)
        AddItem(i % 7, i % 7 + 3, i % 4);
    a->SetItemBegin(3);
    a->SetItemEnd(7);
    a->SetItemPos(1);
    b->SetPlace(3, 7, 3);
    EXPECT_EQ(std::make_tuple(b->ItemBegin(), b->ItemEnd(), b->ItemPos()), std::make_tuple(3, 7, 3));
    EXPECT_EQ(std::make_tuple(bLinked->ItemBegin(), bLinked->ItemEnd(), bLinked->ItemPos() - 2),
              std::make_tuple(aLinked->ItemBegin(), aLinked->ItemEnd(), aLinked->ItemPos()));
    // Without a link: one layout of the position it stays in, or of the two
    // it leaves and joins.
    TPlannerItem* c = planner->Items()->Items(9);
    int runs = planner->Items()->LayoutRuns();
    c->SetPlace(c->ItemBegin() + 1, c->ItemEnd() + 2, c->ItemPos());
    EXPECT_EQ(planner->Items()->LayoutRuns() - runs, 1);
    runs = planner->Items()->LayoutRuns();
    c->SetPlace(c->ItemBegin() - 1, c->ItemEnd() - 1, (c->ItemPos() + 1) % 4);
    EXPECT_EQ(planner->Items()->LayoutRuns() - runs, 2);
    const std::vector<TLayoutRecord> expected = OracleLayout();
    for (int i = 0; i < planner->Items()->Count(); ++i) {
        const TPlannerItem* it = planner->Items()->Items(i);
        EXPECT_EQ(std::make_pair(it->Conflicts, it->ConflictPos),
                  std::make_pair(expected[size_t(i)].Conflicts, expected[size_t(i)].ConflictPos))
            << "item " << i;
    }
}
