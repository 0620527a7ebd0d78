// The geometry's arithmetic without a grid: the sub-column span and its
// hit-test edges, and the shapes' first position lines.
#include "planner/model/TPlannerGeometry.h"

#include <gtest/gtest.h>

TEST(SubColumnSpan, EdgesOfTheItemBodyAndItsColumn)
{
    // 100 pixels, four sub-columns of 25, gap 5: the third spans 50..70.
    EXPECT_EQ(SubColumnSpan(100, 4, 2, 5), (TSpan{50, 70}));
    EXPECT_EQ(SubColumnSpan(100, 1, 0, 5), (TSpan{0, 95}));
    // 100 does not divide by 3: the last sub-column ends at the edge.
    EXPECT_EQ(SubColumnSpan(100, 3, 1, 0), (TSpan{33, 66}));
    EXPECT_EQ(SubColumnSpan(100, 3, 2, 0), (TSpan{66, 100}));
    struct Case {
        int offset;
        bool body, column;
    };
    const Case cases[] = {{50, false, false}, {51, true, true}, {69, true, true},
                          {70, false, true},  {74, false, true}, {75, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(OnItemBody(c.offset, 100, 4, 2, 5), c.body) << c.offset;
        EXPECT_EQ(OnItemColumn(c.offset, 100, 4, 2, 5), c.column) << c.offset;
    }
}

TEST(PlannerGeometry, AHiddenSidebarKeepsItsLineSoPositionsDoNotMove)
{
    for (TSideBarPosition position : {spLeft, spRight, spTop, spLeftRight}) {
        const TPlannerGeometry shown(position, true, 4);
        const TPlannerGeometry hidden(position, false, 4);
        for (int pos = 0; pos < 4; ++pos)
            EXPECT_EQ(shown.CellOf({7, pos}), hidden.CellOf({7, pos})) << position << " " << pos;
        EXPECT_EQ(shown.SectionOf(2), hidden.SectionOf(2)) << position;
    }
    // Only the second sidebar of spLeftRight goes away when hidden.
    EXPECT_EQ(TPlannerGeometry(spLeftRight, true, 4).PositionCols(), 6);
    EXPECT_EQ(TPlannerGeometry(spLeftRight, false, 4).PositionCols(), 5);
    EXPECT_EQ(TPlannerGeometry(spRight, true, 4).SidebarLine(), 4);
}

TEST(PlannerGeometry, AnItemsTimeSpanIsComputedWideAndClamped)
{
    // Cell of slot 5 at pixels 100..120, 20 per slot; the item covers slots 3
    // up to but not including 7.
    EXPECT_EQ(ItemTimeSpan(100, 120, 5, 3, 7, 20, 1 << 20), (TSpan{60, 140}));
    // An item ending at the largest int: no overflow, clamped.
    EXPECT_EQ(ItemTimeSpan(100, 120, 5, 3, 2147483647, 20, 1 << 20), (TSpan{60, 1 << 20}));
    EXPECT_EQ(ItemTimeSpan(100, 120, 5, -2147483647 - 1, 6, 20, 1 << 20), (TSpan{-(1 << 20), 120}));
}
