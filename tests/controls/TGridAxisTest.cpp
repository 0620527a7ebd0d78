// Geometry of one grid axis, without a widget.
#include "platform/controls/TGridAxis.h"

#include <gtest/gtest.h>

namespace {

// 10 cells of 20 pixels, one fixed, 1-pixel lines, 100 pixels of client:
// the fixed cell takes 0..20 (+ line), scrolled cells start at 21.
TGridAxis makeAxis(int first = 1)
{
    TGridAxis axis;
    axis.SetDefaultExtent(20);
    axis.SetCount(10);
    axis.SetFixedCount(1);
    axis.SetLineWidth(1);
    axis.SetClientExtent(100);
    axis.SetFirst(first);
    return axis;
}

TEST(TGridAxis, StartsOfShownCellsAndHiddenOnes)
{
    const TGridAxis axis = makeAxis(3);
    EXPECT_EQ(axis.FixedBoundary(), 21);
    EXPECT_EQ(axis.Start(0), 0);
    EXPECT_EQ(axis.Start(1), -1); // scrolled out
    EXPECT_EQ(axis.Start(2), -1);
    EXPECT_EQ(axis.Start(3), 21);
    EXPECT_EQ(axis.Start(4), 42);
    EXPECT_EQ(axis.Start(6), 84); // partly visible: 84..104
    EXPECT_EQ(axis.Start(7), -1); // begins beyond the client
    EXPECT_EQ(axis.Start(-1), -1);
    EXPECT_EQ(axis.Start(10), -1);
}

TEST(TGridAxis, CellAtCountsLinePixelsToTheCellBefore)
{
    const TGridAxis axis = makeAxis(3);
    struct Case {
        int pixel;
        int cell;
    };
    const Case cases[] = {
        {-1, -1}, {0, 0}, {19, 0}, {20, 0}, {21, 3}, {41, 3}, {42, 4}, {99, 6}, {100, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axis.CellAt(c.pixel), c.cell) << "pixel " << c.pixel;
}

TEST(TGridAxis, PixelsBeyondTheLastCellHitNothing)
{
    TGridAxis axis = makeAxis(1);
    axis.SetCount(3); // 0..20, 21..41, 42..62 (+ line to 63)
    EXPECT_EQ(axis.CellAt(62), 2);
    EXPECT_EQ(axis.CellAt(63), -1);
}

TEST(TGridAxis, VisibleCountAndMaxFirst)
{
    TGridAxis axis = makeAxis(1);
    // Room for scrolled cells: 100 - 21 = 79 pixels: three whole cells of
    // 21 (the last line may fall outside the client), a fourth partly.
    EXPECT_EQ(axis.LastFullVisible(), 3);
    EXPECT_EQ(axis.VisibleCount(), 3);
    EXPECT_EQ(axis.MaxFirst(), 7); // 7, 8, 9 fit
    EXPECT_EQ(axis.ClampFirst(50), 7);
    EXPECT_EQ(axis.ClampFirst(0), 1);

    axis.SetClientExtent(1000); // everything fits
    EXPECT_EQ(axis.MaxFirst(), 1);
    EXPECT_EQ(axis.VisibleCount(), 9);
}

TEST(TGridAxis, FirstShowingMovesAsLittleAsPossible)
{
    const TGridAxis axis = makeAxis(3); // shows 3, 4, 5 whole
    EXPECT_EQ(axis.FirstShowing(4), 3); // already whole
    EXPECT_EQ(axis.FirstShowing(2), 2); // above: becomes the top
    EXPECT_EQ(axis.FirstShowing(6), 4); // below: becomes the last whole cell
    EXPECT_EQ(axis.FirstShowing(9), 7);
    EXPECT_EQ(axis.FirstShowing(0), 3); // fixed cells never scroll
}

TEST(TGridAxis, CellsWiderThanTheClientStillScrollToThemselves)
{
    TGridAxis axis = makeAxis(1);
    axis.SetExtent(5, 500);
    EXPECT_EQ(axis.FirstShowing(5), 5);
    EXPECT_EQ(axis.MaxFirst(), 7);
}

TEST(TGridAxis, DefaultSizeResetsEveryCellAndCountKeepsSizes)
{
    TGridAxis axis = makeAxis(1);
    axis.SetExtent(2, 50);
    axis.SetCount(12);
    EXPECT_EQ(axis.Extent(2), 50);
    EXPECT_EQ(axis.Extent(11), 20);
    axis.SetDefaultExtent(30);
    EXPECT_EQ(axis.Extent(2), 30);
    EXPECT_EQ(axis.Extent(12), 0); // outside
}

} // namespace
