// The fast overlap layout against the slow reference transcription, on
// hand-made cases and on many random item sets.
#include "planner/layout/TOverlapLayout.h"
#include "tests/planner/oracle/OverlapOracle.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

TLayoutRecord rec(int pos, int begin, int end, bool shown = true)
{
    TLayoutRecord r;
    r.Pos = pos;
    r.Begin = begin;
    r.End = end;
    r.Shown = shown;
    return r;
}

std::string describe(const std::vector<TLayoutRecord>& records)
{
    std::ostringstream out;
    for (const TLayoutRecord& r : records)
        out << "{pos " << r.Pos << " [" << r.Begin << "," << r.End << ")" << (r.Shown ? "" : " hidden") << " -> "
            << r.Conflicts << "/" << r.ConflictPos << " span [" << r.ConflictBegin << "," << r.ConflictEnd << ")"
            << (r.Repaint ? " repaint" : "") << "}\n";
    return out.str();
}

bool sameResults(const std::vector<TLayoutRecord>& a, const std::vector<TLayoutRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Conflicts != b[i].Conflicts || a[i].ConflictPos != b[i].ConflictPos ||
            a[i].ConflictBegin != b[i].ConflictBegin || a[i].ConflictEnd != b[i].ConflictEnd ||
            a[i].Repaint != b[i].Repaint)
            return false;
    return true;
}

// Runs both layouts on the same input and expects identical results.
void expectSameAsOracle(const std::vector<TLayoutRecord>& input)
{
    std::vector<TLayoutRecord> fast = input;
    std::vector<TLayoutRecord> slow = input;
    TOverlapLayout().Run(fast);
    RunOverlapOracle(slow);
    ASSERT_TRUE(sameResults(fast, slow)) << "input:\n"
                                         << describe(input) << "fast:\n"
                                         << describe(fast) << "oracle:\n"
                                         << describe(slow);
}

struct Expected {
    int Conflicts;
    int ConflictPos;
};

struct LayoutCase {
    const char* Name;
    std::vector<TLayoutRecord> Input;
    std::vector<Expected> Result;
};

} // namespace

TEST(OverlapLayout, HandMadeCases)
{
    const std::vector<LayoutCase> cases = {
        {"two sharing slot 3, a third apart", {rec(0, 2, 4), rec(0, 3, 5), rec(0, 6, 8)}, {{2, 0}, {2, 1}, {1, 0}}},
        {"touching ranges share no slot", {rec(0, 2, 4), rec(0, 4, 6)}, {{1, 0}, {1, 0}}},
        {"positions apart", {rec(0, 2, 4), rec(1, 2, 4)}, {{1, 0}, {1, 0}}},
        {"hidden item not counted; capped to 0 alone", {rec(0, 2, 4), rec(0, 2, 4, false), rec(3, 1, 2, false)},
         {{1, 0}, {1, 0}, {0, 0}}},
        {"one across two: count 3, capped to the 2 columns used",
         {rec(0, 0, 10), rec(0, 0, 2), rec(0, 5, 7)},
         {{2, 0}, {2, 1}, {2, 1}}},
        {"three on one slot", {rec(0, 5, 6), rec(0, 5, 6), rec(0, 5, 6)}, {{3, 0}, {3, 1}, {3, 2}}},
        {"empty and reversed ranges take no column", {rec(0, 5, 5), rec(0, 7, 3), rec(0, 5, 6)},
         {{0, 0}, {0, 0}, {1, 0}}},
        {"slot 512 alone is not counted by the cap", {rec(2, 512, 513)}, {{0, 0}}},
        {"slot 511 is", {rec(2, 511, 512)}, {{1, 0}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TLayoutRecord> records = c.Input;
        TOverlapLayout().Run(records);
        for (size_t i = 0; i < c.Result.size(); ++i) {
            EXPECT_EQ(records[i].Conflicts, c.Result[i].Conflicts) << "item " << i;
            EXPECT_EQ(records[i].ConflictPos, c.Result[i].ConflictPos) << "item " << i;
        }
        expectSameAsOracle(c.Input);
    }
}

TEST(OverlapLayout, SpansMergePairwiseInOnePass)
{
    // 0 and 2 do not share a slot; 1 links them. Item 0 merges with 1 before
    // 1 has met 2, so 0's span never takes in 2's slots.
    std::vector<TLayoutRecord> records = {rec(0, 0, 3), rec(0, 2, 6), rec(0, 5, 9)};
    TOverlapLayout().Run(records);
    EXPECT_EQ(records[0].ConflictBegin, 0);
    EXPECT_EQ(records[0].ConflictEnd, 6);
    EXPECT_EQ(records[1].ConflictEnd, 9);
    EXPECT_EQ(records[2].ConflictBegin, 0);
    expectSameAsOracle({rec(0, 0, 3), rec(0, 2, 6), rec(0, 5, 9)});
}

TEST(OverlapLayout, RepaintsOnlyWhatTheRulesSay)
{
    std::vector<TLayoutRecord> records = {rec(0, 0, 2), rec(0, 1, 3), rec(0, 8, 9)};
    TOverlapLayout layout;
    layout.Run(records);
    // The change test compares the fresh count (2, as wide as the group)
    // and the sub-column from before: only the second item moved.
    EXPECT_FALSE(records[0].Repaint);
    EXPECT_TRUE(records[1].Repaint);
    EXPECT_FALSE(records[2].Repaint);
    layout.Run(records);
    EXPECT_FALSE(records[0].Repaint);
    EXPECT_FALSE(records[1].Repaint);
    EXPECT_FALSE(records[2].Repaint);
    std::vector<TLayoutRecord> again = {rec(0, 0, 2), rec(0, 1, 3), rec(0, 8, 9)};
    RunOverlapOracle(again);
    RunOverlapOracle(again);
    EXPECT_FALSE(again[0].Repaint);
}

namespace {

// Random item sets in the shapes that matter: crowded and sparse, with
// hidden items, empty and reversed ranges, and stale results from before.
std::vector<TLayoutRecord> randomSet(std::mt19937& rng, int count, int positions, int slots, int maxSpan,
                                     int posBase = 0)
{
    std::uniform_int_distribution<int> pos(0, positions - 1);
    std::uniform_int_distribution<int> begin(0, slots - 1);
    std::uniform_int_distribution<int> span(-2, maxSpan);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> old(0, 3);
    const int shownPercent = 50 + percent(rng) / 2;
    std::vector<TLayoutRecord> set;
    for (int i = 0; i < count; ++i) {
        TLayoutRecord r = rec(posBase + pos(rng), begin(rng), 0, percent(rng) < shownPercent);
        int length = span(rng);
        if (length <= 0 && percent(rng) < 70)
            length = 1 - length; // mostly real ranges, some empty or reversed
        r.End = std::min(r.Begin + length, slots);
        r.Conflicts = old(rng);
        r.ConflictPos = old(rng);
        set.push_back(r);
    }
    return set;
}

} // namespace

TEST(OverlapLayout, RandomSmallSetsMatchTheOracle)
{
    std::mt19937 rng(20261212);
    for (int round = 0; round < 4000; ++round) {
        const int count = static_cast<int>(rng() % 30);
        const int positions = 1 + static_cast<int>(rng() % 3);
        const int slots = 4 + static_cast<int>(rng() % 30);
        expectSameAsOracle(randomSet(rng, count, positions, slots, 1 + static_cast<int>(rng() % 8)));
        if (HasFatalFailure())
            return;
    }
}

TEST(OverlapLayout, RandomCrowdedSetsMatchTheOracle)
{
    // Large groups take the indexed path through the span merging, and
    // groups of more than 255 items count on.
    std::mt19937 rng(4242);
    for (int round = 0; round < 150; ++round) {
        const int count = 30 + static_cast<int>(rng() % 400);
        const int slots = 10 + static_cast<int>(rng() % 60);
        expectSameAsOracle(randomSet(rng, count, 1 + static_cast<int>(rng() % 2), slots, 12));
        if (HasFatalFailure())
            return;
    }
    std::vector<TLayoutRecord> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(rec(0, i % 3, 4));
    expectSameAsOracle(many);
}

TEST(OverlapLayout, RandomLongRegionsMatchTheOracle)
{
    // Large groups chained over many slots: the range trees instead of one
    // counter per stretch, and spans that fill their region late or never.
    std::mt19937 rng(77);
    for (int round = 0; round < 120; ++round) {
        const int count = 30 + static_cast<int>(rng() % 300);
        const int slots = 100 + static_cast<int>(rng() % 400);
        const int maxSpan = 4 + static_cast<int>(rng() % 40);
        expectSameAsOracle(randomSet(rng, count, 1 + static_cast<int>(rng() % 2), slots, maxSpan));
        if (HasFatalFailure())
            return;
    }
}

TEST(OverlapLayout, RandomSetsAtTheTableEdgesMatchTheOracle)
{
    // Positions 510..512 and slots near 512, where the cap leaves slot 512 out.
    std::mt19937 rng(512);
    for (int round = 0; round < 1000; ++round) {
        std::vector<TLayoutRecord> set = randomSet(rng, static_cast<int>(rng() % 20), 3, 14, 6, 510);
        for (TLayoutRecord& r : set) {
            r.Begin += 499;
            r.End = std::min(r.End + 499, 513);
        }
        expectSameAsOracle(set);
        if (HasFatalFailure())
            return;
    }
}

TEST(OverlapLayout, BeyondTheTableItemsAreLaidOutAsInside)
{
    // Outside positions 0..512 and slots 0..512 the layout acts as if the
    // table went on: a set moved out there gets the layout it had inside
    // (slot 512 is kept clear so that the cap sees the same columns).
    std::mt19937 rng(77);
    for (int round = 0; round < 1000; ++round) {
        std::vector<TLayoutRecord> inside = randomSet(rng, static_cast<int>(rng() % 25), 3, 20, 6);
        std::vector<TLayoutRecord> expected = inside;
        RunOverlapOracle(expected);
        const int slotShift = round % 3 == 0 ? 0 : 600 + static_cast<int>(rng() % 100000);
        const int posShift = round % 3 == 1 ? 0 : (round % 2 ? 1000 : -50);
        std::vector<TLayoutRecord> outside = inside;
        for (TLayoutRecord& r : outside) {
            r.Begin += slotShift;
            r.End += slotShift;
            r.Pos += posShift;
        }
        TOverlapLayout().Run(outside);
        for (size_t i = 0; i < inside.size(); ++i) {
            ASSERT_EQ(outside[i].Conflicts, expected[i].Conflicts) << describe(inside);
            ASSERT_EQ(outside[i].ConflictPos, expected[i].ConflictPos) << describe(inside);
            ASSERT_EQ(outside[i].ConflictBegin, expected[i].ConflictBegin + slotShift);
            ASSERT_EQ(outside[i].ConflictEnd, expected[i].ConflictEnd + slotShift);
            ASSERT_EQ(outside[i].Repaint, expected[i].Repaint);
        }
    }
}

namespace {

// The distance each region of a position moves in RegionsMovedFarApart.
constexpr int RegionGap = 100003;

// Moves every region of each position (items chained by shared slots) by
// its own multiple of RegionGap, keeping their order, and the positions
// far apart too; returns each item's slot shift. Items without slots stay.
std::vector<int> moveRegionsFarApart(std::vector<TLayoutRecord>& records)
{
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::make_pair(records[a].Pos, records[a].Begin) < std::make_pair(records[b].Pos, records[b].Begin);
    });
    std::vector<int> shift(records.size(), 0);
    int regionRank = 0;
    int reach = 0;
    int lastPos = -1;
    for (size_t i : order) {
        const TLayoutRecord& r = records[i];
        if (r.Begin >= r.End)
            continue;
        if (r.Pos != lastPos || r.Begin >= reach) {
            regionRank = r.Pos != lastPos ? 0 : regionRank + 1;
            lastPos = r.Pos;
            reach = r.End;
        }
        reach = std::max(reach, r.End);
        shift[i] = regionRank * RegionGap;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].Begin += shift[i];
        records[i].End += shift[i];
        records[i].Pos = records[i].Pos * 1000003 - 5;
    }
    return shift;
}

} // namespace

TEST(OverlapLayout, RegionsMovedFarApartKeepTheirLayout)
{
    // Hundreds of items of a position spread over millions of slots, and
    // positions a million apart: the sorts that cannot count keys. Regions
    // only meet through the cap, so moving them apart in order changes
    // nothing but the spans' place.
    std::mt19937 rng(31);
    for (int round = 0; round < 12; ++round) {
        const int count = 300 + static_cast<int>(rng() % 900);
        std::vector<TLayoutRecord> inside = randomSet(rng, count, 1 + static_cast<int>(rng() % 2), 500, 2);
        std::vector<TLayoutRecord> expected = inside;
        RunOverlapOracle(expected);
        std::vector<TLayoutRecord> apart = inside;
        const std::vector<int> shift = moveRegionsFarApart(apart);
        TOverlapLayout().Run(apart);
        for (size_t i = 0; i < inside.size(); ++i) {
            ASSERT_EQ(apart[i].Conflicts, expected[i].Conflicts) << "item " << i << "\n" << describe(inside);
            ASSERT_EQ(apart[i].ConflictPos, expected[i].ConflictPos) << "item " << i;
            ASSERT_EQ(apart[i].ConflictBegin, expected[i].ConflictBegin + shift[i]) << "item " << i;
            ASSERT_EQ(apart[i].ConflictEnd, expected[i].ConflictEnd + shift[i]) << "item " << i;
            ASSERT_EQ(apart[i].Repaint, expected[i].Repaint) << "item " << i;
        }
    }
}

TEST(OverlapLayout, HugeAndStraddlingRangesStaySensible)
{
    // One range across the whole int axis and ranges that cross slot 512
    // or start below 0: no table, so no cost and no write follows the size.
    std::vector<TLayoutRecord> records = {rec(0, -1000, 1 << 30), rec(0, 500, 530), rec(0, 520, 525),
                                          rec(-3, 5, 9), rec(1 << 20, 0, 2), rec(1 << 20, 1, 2)};
    TOverlapLayout().Run(records);
    EXPECT_EQ(records[0].Conflicts, 3);
    EXPECT_EQ(records[0].ConflictPos, 0);
    EXPECT_EQ(records[1].ConflictPos, 1);
    EXPECT_EQ(records[2].ConflictPos, 2);
    EXPECT_EQ(records[2].ConflictBegin, -1000);
    EXPECT_EQ(records[3].Conflicts, 1);
    EXPECT_EQ(records[4].Conflicts, 2);
    EXPECT_EQ(records[5].ConflictPos, 1);
}

TEST(OverlapLayout, LayingOutSomePositionsAloneGivesTheirFullResults)
{
    std::mt19937 rng(9);
    for (int round = 0; round < 500; ++round) {
        std::vector<TLayoutRecord> all = randomSet(rng, 40, 4, 16, 5);
        std::vector<TLayoutRecord> full = all;
        TOverlapLayout().Run(full);
        const int chosen = static_cast<int>(rng() % 4);
        std::vector<TLayoutRecord> part;
        std::vector<size_t> where;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].Pos == chosen) {
                part.push_back(all[i]);
                where.push_back(i);
            }
        TOverlapLayout().Run(part);
        for (size_t k = 0; k < part.size(); ++k)
            ASSERT_TRUE(sameResults({part[k]}, {full[where[k]]})) << describe(all);
    }
}
