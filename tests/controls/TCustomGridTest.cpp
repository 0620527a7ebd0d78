// The grid through its public operations and through mouse and keys.
#include "tests/controls/ProbeGrid.h"
#include "tests/support/Render.h"

#include "platform/controls/VirtualKeys.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using testsupport::pixel;
using testsupport::renderWidget;
using testsupport::saveArtifact;

namespace {

// Integer midpoint of the rectangle. For the default cell (1,1) at TRect(41,21,81,41) it gives
// (61,31), a point away from the grid lines, so an event there lands inside the cell and not on a
// line.
QPoint centerOf(const TRect& r)
{
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Each test gets a fresh ProbeGrid member, so scrolling, options or handlers set by one test never
// reach the next.
class GridTest : public ::testing::Test {
protected:
    // Shows, activates and focuses the grid, then processes events so that the show and focus
    // events are delivered before any test sends mouse or key input to the widget.
    void SetUp() override
    {
        grid.show();
        grid.activateWindow();
        grid.SetFocus();
        QApplication::processEvents();
    }

    // Sends only a left-button press, at the centre of the cell's rectangle as CellRect gives it
    // now, after any scrolling. Tests that need a full click add the release themselves. A press
    // with no release leaves the grid in whatever state the press began, such as gsSelecting.
    void press(int ACol, int ARow, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(&grid, Qt::LeftButton, mods, centerOf(grid.CellRect(ACol, ARow)));
    }

    ProbeGrid grid;
};

// Defaults the probe grid is expected to start with: 8 by 48 cells, one fixed row and column, and
// both the current cell and a one-cell selection at (1,1), the first scrolled cell.
TEST_F(GridTest, DefaultsAndLayout)
{
    EXPECT_EQ(grid.ColCount(), 8);
    EXPECT_EQ(grid.RowCount(), 48);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
    // 8 columns of 41 do not fit into 300 pixels, 48 rows not into 200.
    EXPECT_TRUE(grid.VertScrollBarVisible());
    EXPECT_TRUE(grid.HorzScrollBarVisible());
    // ScrollBarExtent is what each visible bar takes from the client, so with both bars showing,
    // width and height each lose it once.
    const int sb = grid.ScrollBarExtent();
    EXPECT_EQ(grid.ClientWidth(), 300 - sb);
    EXPECT_EQ(grid.ClientHeight(), 200 - sb);
    // Whole rows below the fixed row: (client height - 21) / 21, the last
    // line allowed outside.
    EXPECT_EQ(grid.VisibleRowCount(), (grid.ClientHeight() - 21 + 1) / 21);
}

// Changing a fixed count resets scrolling and selection to the first scrolled cell. With FixedRows
// 0, TopRow becomes 0 and the selection collapses to (1,0). FixedCols 2 then moves LeftCol to 2
// and the selection to (2,0), keeping its row.
TEST_F(GridTest, NewFixedCountsRestartAtTheFirstScrolledCell)
{
    grid.SetTopRow(10);
    grid.SetSelection({3, 12, 4, 14});
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 0, 1, 0}));
    grid.SetFixedCols(2);
    EXPECT_EQ(grid.LeftCol(), 2);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 0, 2, 0}));
}

// With 3 by 3 cells everything fits, so neither bar shows and the client takes all 300 pixels of
// width. With ssNone the vertical bar stays hidden even after 48 rows overflow again.
TEST_F(GridTest, ScrollBarsDisappearWhenEverythingFits)
{
    grid.SetRowCount(3);
    grid.SetColCount(3);
    EXPECT_FALSE(grid.VertScrollBarVisible());
    EXPECT_FALSE(grid.HorzScrollBarVisible());
    EXPECT_EQ(grid.ClientWidth(), 300);
    grid.SetScrollBars(ssNone);
    grid.SetRowCount(48);
    EXPECT_FALSE(grid.VertScrollBarVisible());
}

// Clamping rules: FixedCols ends up between 0 and ColCount - 1 (7 of 8), and ColCount at least 1,
// which forces FixedCols to 0. A negative height is stored as 0, an index past the rows reads as
// 0, and TopRow stays between FixedRows and the vertical geometry's MaxFirst.
TEST_F(GridTest, SettersClampBadValues)
{
    grid.SetFixedCols(20);
    EXPECT_EQ(grid.FixedCols(), 7);
    grid.SetFixedCols(-3);
    EXPECT_EQ(grid.FixedCols(), 0);
    grid.SetColCount(0);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    grid.SetRowHeights(-1, 50); // ignored
    grid.SetRowHeights(2, -5);
    EXPECT_EQ(grid.RowHeights(2), 0);
    EXPECT_EQ(grid.RowHeights(480), 0);
    grid.SetTopRow(1000);
    EXPECT_LE(grid.TopRow(), 47);
    EXPECT_EQ(grid.TopRow(), grid.Geometry().Vert.MaxFirst());
    grid.SetTopRow(-5);
    EXPECT_EQ(grid.TopRow(), grid.FixedRows());
}

// topLeftChanges counts the probe's top-left notifications. Only two of the three calls change
// anything (row 5 and column 2); the repeated SetTopRow(5) does not count. The OnTopLeftChanged
// event, set afterwards, fires once for the next real change, with the grid as sender.
TEST_F(GridTest, TopLeftChangedOnlyOnRealChanges)
{
    grid.SetTopRow(5);
    grid.SetTopRow(5);
    grid.SetLeftCol(2);
    EXPECT_EQ(grid.topLeftChanges, 2);
    EXPECT_EQ(grid.TopRow(), 5);
    EXPECT_EQ(grid.LeftCol(), 2);
    int events = 0;
    grid.OnTopLeftChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, &grid);
        ++events;
    };
    grid.SetTopRow(6);
    EXPECT_EQ(events, 1);
}

// At TopRow 10 and LeftCol 3, each column takes 41 pixels (40 plus a line) and each row 21. So
// column 3 starts at 41, right after the fixed column, column 4 at 82, row 10 at 21 and row 11 at
// 42. Cells scrolled out, cells below the client and indexes out of range all give an empty
// rectangle.
TEST_F(GridTest, CellRectAfterScrolling)
{
    grid.SetColCount(20);
    grid.SetTopRow(10);
    grid.SetLeftCol(3);
    // Fixed cells stay where they were; scrolled-out cells have no rectangle.
    EXPECT_EQ(grid.CellRect(0, 0), TRect(0, 0, 40, 20));
    EXPECT_EQ(grid.CellRect(0, 10), TRect(0, 21, 40, 41));
    EXPECT_EQ(grid.CellRect(3, 10), TRect(41, 21, 81, 41));
    EXPECT_EQ(grid.CellRect(4, 11), TRect(82, 42, 122, 62));
    EXPECT_EQ(grid.CellRect(3, 0), TRect(41, 0, 81, 20));
    EXPECT_TRUE(grid.CellRect(2, 10).IsEmpty());
    EXPECT_TRUE(grid.CellRect(3, 9).IsEmpty());
    EXPECT_TRUE(grid.CellRect(1, 1).IsEmpty());
    EXPECT_TRUE(grid.CellRect(3, 47).IsEmpty()); // below the client
    EXPECT_TRUE(grid.CellRect(-1, 10).IsEmpty());
    EXPECT_TRUE(grid.CellRect(3, 48).IsEmpty());
}

// The first loop goes from each visible cell to points, the second from sampled points to cells,
// both with the grid scrolled to row 20 and column 2.
TEST_F(GridTest, CellRectAndMouseCoordRoundTrip)
{
    grid.SetTopRow(20);
    grid.SetLeftCol(2);
    int checked = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const TRect r = grid.CellRect(col, row);
            if (r.IsEmpty())
                continue;
            // Every corner pixel inside the client maps back to the cell.
            for (const TPoint p : {r.TopLeft(), TPoint(r.Right - 1, r.Bottom - 1)}) {
                // A cell cut by the client's right or bottom edge keeps its top-left check; only
                // its corner outside the client is skipped.
                if (p.X >= grid.ClientWidth() || p.Y >= grid.ClientHeight())
                    continue;
                EXPECT_EQ(grid.MouseCoord(p.X, p.Y), (TGridCoord{col, row})) << col << "," << row;
            }
            ++checked;
        }
    }
    // checked counts cells, not points. More than 40 shows that the loops covered most of the
    // client and did not pass by skipping nearly everything.
    EXPECT_GT(checked, 40);
    // And points map to cells whose rectangle holds them.
    for (int y = 0; y < grid.ClientHeight(); y += 7) {
        for (int x = 0; x < grid.ClientWidth(); x += 5) {
            const TGridCoord c = grid.MouseCoord(x, y);
            ASSERT_GE(c.X, 0);
            // Below, the point must lie in the cell's rectangle, or in that rectangle grown by one
            // pixel right and down, which takes in the grid line that follows the cell.
            const TRect r = grid.CellRect(c.X, c.Y);
            // The line after a cell belongs to it.
            EXPECT_TRUE(r.Inflated(0, 0).Contains(TPoint(x, y)) ||
                        TRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1).Contains(TPoint(x, y)))
                << x << "," << y;
        }
    }
}

// Points outside all cells give (-1,-1): negative coordinates, x at 123 or beyond where three
// 41-pixel columns end (3 × 41), and a y far past the last row.
TEST_F(GridTest, MouseCoordOutsideCells)
{
    struct Case {
        int x, y;
    };
    grid.SetColCount(3); // cells end at x = 123
    for (const Case c : {Case{-1, 5}, Case{5, -1}, Case{123, 5}, Case{200, 5}, Case{5, 5000}}) {
        EXPECT_EQ(grid.MouseCoord(c.x, c.y), (TGridCoord{-1, -1})) << c.x << "," << c.y;
    }
}

// The test reads the fixed column as red and the fixed row as green, and reads scrolled cells
// through CellOfColor, which maps a colour back to a coordinate. Rendering before and after
// scrolling to row 30 and column 4 shows the fixed cells staying put while the scrolled area
// changes.
TEST_F(GridTest, FixedCellsStayInPlaceWhenScrolling)
{
    grid.SetColCount(20);
    const QImage before = renderWidget(grid);
    grid.SetTopRow(30);
    grid.SetLeftCol(4);
    const QImage after = renderWidget(grid);
    saveArtifact(after, "grid_scrolled");
    // The fixed column: same x, still the fixed colour, down the client.
    for (int y : {5, 30, 100, grid.ClientHeight() - 2}) {
        EXPECT_EQ(pixel(before, 20, y), QColor(Qt::red)) << y;
        EXPECT_EQ(pixel(after, 20, y), QColor(Qt::red)) << y;
    }
    // The fixed row: same y, its colour across the scrolled columns.
    EXPECT_EQ(pixel(after, 60, 10), QColor(Qt::green));
    EXPECT_EQ(pixel(after, 250, 10), QColor(Qt::green));
    // The first scrolled cell right after the fixed ones is (LeftCol, TopRow).
    EXPECT_EQ(ProbeGrid::CellOfColor(pixel(after, 45, 25)), (TGridCoord{4, 30}));
    EXPECT_EQ(ProbeGrid::CellOfColor(pixel(before, 45, 25)), (TGridCoord{1, 1}));
    // Grid lines: the fixed line at x = 40, a normal line at x = 81.
    EXPECT_EQ(pixel(after, 40, 100), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(pixel(after, 81, 100), QColor(0xC0, 0xC0, 0xC0));
}

// bsSingle with Ctl3D adds a two-pixel border, so each client dimension loses 4 pixels plus the
// bar extent. Cell rectangles and clicks stay in client coordinates, while pixels of the rendered
// widget image are shifted by the border width.
TEST_F(GridTest, BorderFramesTheClientAndShiftsItsOrigin)
{
    grid.SetBorderStyle(bsSingle); // with Ctl3D: two pixels each side
    const int sb = grid.ScrollBarExtent();
    EXPECT_EQ(grid.BorderWidth(), 2);
    EXPECT_EQ(grid.ClientWidth(), 300 - 4 - sb);
    EXPECT_EQ(grid.ClientHeight(), 200 - 4 - sb);
    // Cell rectangles stay in client coordinates.
    EXPECT_EQ(grid.CellRect(1, 1), TRect(41, 21, 81, 41));
    const QImage image = renderWidget(grid);
    saveArtifact(image, "grid_border");
    // The fixed column starts inside the border; the border is not cell colour.
    EXPECT_EQ(pixel(image, 2, 30), QColor(Qt::red));
    EXPECT_NE(pixel(image, 1, 30), QColor(Qt::red));
    EXPECT_NE(pixel(image, 0, 30), QColor(Qt::red));
    // Widget pixel (47,27) is client point (45,25), inside cell (1,1).
    EXPECT_EQ(ProbeGrid::CellOfColor(pixel(image, 2 + 45, 2 + 25)), (TGridCoord{1, 1}));
    // A click is taken in client coordinates too.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(2 + 45, 2 + 25 + 21));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);

    // Without Ctl3D the border shrinks to one pixel, so the red of the fixed column begins at
    // image x = 1. bsNone then gives back the whole width except the bar.
    grid.SetCtl3D(false);
    EXPECT_EQ(grid.BorderWidth(), 1);
    EXPECT_EQ(grid.ClientWidth(), 300 - 2 - sb);
    const QImage flat = renderWidget(grid);
    EXPECT_EQ(pixel(flat, 1, 30), QColor(Qt::red));
    grid.SetBorderStyle(bsNone);
    EXPECT_EQ(grid.ClientWidth(), 300 - sb);
}

// Counts paint calls per cell through the probe's onDraw hook and compares them with a map built
// from the layout rules: each shown cell painted once, and no hidden one painted at all.
TEST_F(GridTest, PaintsExactlyTheCellsThatMeetTheClientArea)
{
    grid.SetTopRow(10);
    grid.SetLeftCol(2);
    std::map<std::pair<int, int>, int> drawn;
    grid.onDraw = [&](int col, int row) { ++drawn[{col, row}]; };
    renderWidget(grid);
    // Columns are 40 wide and rows 20 high, each with a one-pixel line
    // after it; the fixed column and row come first, then the scrolled
    // ones from LeftCol and TopRow on. A cell is painted when its
    // rectangle starts inside the client area, whole or cut.
    std::vector<int> cols = {0};
    // Worked: with LeftCol 2, columns 2 to 7 start at 41, 82, 123, 164, 205 and 246. All of these
    // are below the client width of 300 less the bar, so cols becomes {0, 2, 3, 4, 5, 6, 7}, seven
    // entries.
    for (int col = 2, left = 41; col < grid.ColCount() && left < grid.ClientWidth(); ++col, left += 41)
        cols.push_back(col);
    std::vector<int> rows = {0};
    // Rows from TopRow 10 start at 21, 42, 63 and so on. A row whose top is still inside the
    // client is added even when its bottom is cut off.
    for (int row = 10, top = 21; row < grid.RowCount() && top < grid.ClientHeight(); ++row, top += 21)
        rows.push_back(row);
    std::map<std::pair<int, int>, int> expected;
    for (int col : cols)
        for (int row : rows)
            expected[{col, row}] = 1;
    EXPECT_EQ(drawn, expected) << "each shown cell once, no other";
    // The size checks make sure the comparison covers a real area and did not agree on only a few
    // cells.
    ASSERT_GE(cols.size(), 6u);
    ASSERT_GE(rows.size(), 8u);
}

// The first processEvents lets the initial paint finish before onDraw is hooked, so only repaints
// caused by InvalidateCell are recorded. Cell (3,4) is on screen at the default scroll.
TEST_F(GridTest, InvalidateCellRepaintsThatCellOnly)
{
    QApplication::processEvents(); // the first paint of the shown grid
    std::vector<TGridCoord> drawn;
    grid.onDraw = [&](int col, int row) { drawn.push_back({col, row}); };
    grid.InvalidateCell(3, 4);
    QApplication::processEvents();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], (TGridCoord{3, 4}));
    drawn.clear();
    grid.InvalidateCell(3, 40); // below the client: nothing to repaint
    grid.InvalidateCell(-1, 2);
    QApplication::processEvents();
    EXPECT_TRUE(drawn.empty());
}

// Press and release on (3,4) make it the current cell and a one-cell selection. Press and release
// on the fixed cell (0,6) leave both unchanged.
TEST_F(GridTest, ClickSelectsTheCellUnderTheMouse)
{
    press(3, 4);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centerOf(grid.CellRect(3, 4)));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 4, 3, 4}));
    // A click on a fixed cell does not move the selection.
    press(0, 6);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centerOf(grid.CellRect(0, 6)));
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 4, 3, 4}));
}

// The press starts gsSelecting and captures the mouse. Each move sets the selection to the
// rectangle spanned by the anchor (2,2) and the cell under the mouse, ordered so that Left ≤ Right
// and Top ≤ Bottom. Release ends selecting and drops capture, leaving Col and Row at the anchor.
TEST_F(GridTest, DraggingSelectsARange)
{
    press(2, 2);
    EXPECT_EQ(grid.GridState(), gsSelecting);
    EXPECT_TRUE(grid.MouseCapture());
    QTest::mouseMove(&grid, centerOf(grid.CellRect(3, 3)));
    QTest::mouseMove(&grid, centerOf(grid.CellRect(4, 5)));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 4, 5}));
    // Back up and to the left of the start: the start stays a corner.
    QTest::mouseMove(&grid, centerOf(grid.CellRect(1, 1)));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    QTest::mouseMove(&grid, centerOf(grid.CellRect(3, 4)));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centerOf(grid.CellRect(3, 4)));
    EXPECT_EQ(grid.GridState(), gsNormal);
    EXPECT_FALSE(grid.MouseCapture());
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 4}));
    EXPECT_EQ(grid.Col(), 2); // the current cell is where the drag began
    EXPECT_EQ(grid.Row(), 2);

    // The selected cells are painted as selected, the others are not.
    const QImage image = renderWidget(grid);
    saveArtifact(image, "grid_range");
    // The probe's paint reads blue 255 in the selected cell (3,4) and 128 in the unselected cell
    // (4,4) next to it.
    EXPECT_EQ(pixel(image, centerOf(grid.CellRect(3, 4)).x(), centerOf(grid.CellRect(3, 4)).y()).blue(), 255);
    EXPECT_EQ(pixel(image, centerOf(grid.CellRect(4, 4)).x(), centerOf(grid.CellRect(4, 4)).y()).blue(), 128);
    // Moving the mouse without a button changes nothing.
    QTest::mouseMove(&grid, centerOf(grid.CellRect(5, 6)));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 4}));
}

// Moving below the client while selecting scrolls the grid. Two such moves are expected to advance
// TopRow by two rows, with the selection's bottom following to the last fully visible row.
TEST_F(GridTest, DraggingPastTheBottomScrolls)
{
    press(2, 2);
    const int top = grid.TopRow();
    QTest::mouseMove(&grid, QPoint(60, grid.ClientHeight() + 5));
    QTest::mouseMove(&grid, QPoint(61, grid.ClientHeight() + 5));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(61, grid.ClientHeight() + 5));
    EXPECT_EQ(grid.TopRow(), top + 2);
    EXPECT_EQ(grid.Selection().Bottom, grid.Geometry().Vert.LastFullVisible());
}

// Options() minus a flag set removes that flag, and plus adds one, as in later tests. Without
// goRangeSelect the drag carries the current cell along, ending in a one-cell selection where the
// mouse is released.
TEST_F(GridTest, WithoutRangeSelectDraggingMovesTheCurrentCell)
{
    grid.SetOptions(grid.Options() - TGridOptions{goRangeSelect});
    press(2, 2);
    QTest::mouseMove(&grid, centerOf(grid.CellRect(4, 5)));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centerOf(grid.CellRect(4, 5)));
    EXPECT_EQ(grid.Selection(), (TGridRect{4, 5, 4, 5}));
}

// The shift-press keeps the earlier anchor (2,2) and stretches the selection to (4,6).
TEST_F(GridTest, ShiftClickExtendsTheSelection)
{
    press(2, 2);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centerOf(grid.CellRect(2, 2)));
    press(4, 6, Qt::ShiftModifier);
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::ShiftModifier, centerOf(grid.CellRect(4, 6)));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 4, 6}));
}

// allow supplies the probe's SelectCell answer. Refusing column 3 leaves the selection at its
// default (1,1).
TEST_F(GridTest, SelectCellCanRefuseAClick)
{
    grid.allow = [](int col, int) { return col != 3; };
    press(3, 3);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
}

// SetSelection during a drag keeps Col and Row at the anchor, and the next move again spans from
// (2,2). After release, a rectangle given reversed and without the current cell is normalised from
// (5,9,3,7) to (3,7,5,9), and the current cell moves to its top-left.
TEST_F(GridTest, SetSelectionKeepsTheCurrentCornerForFurtherDragging)
{
    press(2, 2);
    QTest::mouseMove(&grid, centerOf(grid.CellRect(4, 5)));
    // A descendant cuts the selection to the start column while dragging.
    grid.SetSelection({2, 2, 2, 5});
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
    QTest::mouseMove(&grid, centerOf(grid.CellRect(2, 6)));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 2, 6}));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centerOf(grid.CellRect(2, 6)));
    // A rectangle without the current cell moves it to its top-left.
    grid.SetSelection({5, 9, 3, 7});
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 7, 5, 9}));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 7);
}

// One key case: the start cell and TopRow, a key with modifiers, and the expected current cell and
// TopRow.
struct KeyCase {
    const char* name;
    TGridCoord start;
    int startTop;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    TGridCoord expected;
    int expectedTop; // -1: not checked
};

TEST_F(GridTest, KeyboardNavigation)
{
    // page is the step for PageUp and PageDown. For example, PageDown from row 2 at TopRow 1 lands
    // on row 2 + page with TopRow 1 + page.
    const int page = grid.VisibleRowCount();
    // In "down scrolls", rows 1..page are visible. Down to row page + 1 scrolls by one, to TopRow
    // 2, making that row the last whole one.
    const KeyCase cases[] = {
        {"down", {2, 2}, 1, Qt::Key_Down, {}, {2, 3}, 1},
        {"up", {2, 2}, 1, Qt::Key_Up, {}, {2, 1}, 1},
        {"up stops below the fixed row", {2, 1}, 1, Qt::Key_Up, {}, {2, 1}, 1},
        {"left", {2, 2}, 1, Qt::Key_Left, {}, {1, 2}, 1},
        {"left stops at the fixed column", {1, 2}, 1, Qt::Key_Left, {}, {1, 2}, 1},
        {"right", {2, 2}, 1, Qt::Key_Right, {}, {3, 2}, 1},
        {"right stops at the last column", {7, 2}, 1, Qt::Key_Right, {}, {7, 2}, -1},
        {"page down", {2, 2}, 1, Qt::Key_PageDown, {}, {2, 2 + page}, 1 + page},
        {"page up", {2, 30}, 25, Qt::Key_PageUp, {}, {2, 30 - page}, 25 - page},
        {"page up stops at the top", {2, 3}, 1, Qt::Key_PageUp, {}, {2, 1}, 1},
        {"page down stops at the end", {2, 45}, 40, Qt::Key_PageDown, {}, {2, 47}, -1},
        {"home", {5, 9}, 1, Qt::Key_Home, {}, {1, 9}, -1},
        {"end", {2, 9}, 1, Qt::Key_End, {}, {7, 9}, -1},
        {"ctrl+home", {5, 30}, 25, Qt::Key_Home, Qt::ControlModifier, {1, 1}, 1},
        {"ctrl+end", {2, 2}, 1, Qt::Key_End, Qt::ControlModifier, {7, 47}, -1},
        {"down scrolls the new row into view", {2, page}, 1, Qt::Key_Down, {}, {2, 1 + page}, 2},
        {"up scrolls the new row into view", {2, 20}, 20, Qt::Key_Up, {}, {2, 19}, 19},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // TopRow is set before FocusCell and set again after it, in case focusing scrolled, so
        // each case starts from its own scroll position. The ASSERT stops the loop if the start
        // cell is refused.
        grid.SetTopRow(c.startTop);
        ASSERT_TRUE(grid.FocusCell(c.start.X, c.start.Y, true));
        grid.SetTopRow(c.startTop);
        QTest::keyClick(&grid, c.key, c.mods);
        EXPECT_EQ(grid.Col(), c.expected.X);
        EXPECT_EQ(grid.Row(), c.expected.Y);
        EXPECT_EQ(grid.Selection(), (TGridRect{c.expected.X, c.expected.Y, c.expected.X, c.expected.Y}));
        if (c.expectedTop >= 0) {
            EXPECT_EQ(grid.TopRow(), c.expectedTop);
        }
        // The current cell is always wholly visible after a key.
        const TRect r = grid.CellRect(grid.Col(), grid.Row());
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_LE(r.Bottom, grid.ClientHeight());
        EXPECT_LE(r.Right, grid.ClientWidth());
    }
}

// Shift+Down and then Shift+Right grow the selection from anchor (3,3) to (4,4). A plain Down
// moves on from the moved corner (4,4), not from the anchor, and collapses to (4,5).
TEST_F(GridTest, ShiftArrowsExtendTheSelection)
{
    grid.FocusCell(3, 3, true);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 3, 4, 4}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Selection(), (TGridRect{4, 5, 4, 5}));
}

// Column 3 and row 3 are refused, so Right to (3,2) and Down to (2,3) leave the cell unchanged,
// while Left to (1,2) is allowed. SetCol goes through the same check: 3 is refused and 5 is
// accepted.
TEST_F(GridTest, SelectCellRefusesKeyMoves)
{
    grid.FocusCell(2, 2, true);
    grid.allow = [](int col, int row) { return !(col == 3 || row == 3); };
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetCol(3);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetCol(5);
    EXPECT_EQ(grid.Col(), 5);
}

// OnKeyDown sees the key before navigation does. Setting it to 0 swallows Down, while Right goes
// through unchanged.
TEST_F(GridTest, KeyDownHandlersSeeKeysBeforeNavigation)
{
    grid.FocusCell(2, 2, true);
    grid.OnKeyDown = [](TObject*, Word& key, TShiftState) {
        if (key == VK_DOWN)
            key = 0; // handled here: the grid does nothing with it
    };
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
}

// With goTabs, Tab steps right and wraps from the last column, 7, to column 1 of the next row.
// Shift+Backtab wraps back to column 7 of the previous row.
TEST_F(GridTest, TabMovesAcrossCellsOnlyWithGoTabs)
{
    grid.SetOptions(grid.Options() + TGridOptions{goTabs});
    grid.FocusCell(6, 2, true);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 7);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 3);
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Col(), 7);
    EXPECT_EQ(grid.Row(), 2);
}

// goRowSelect widens the selection to all scrolled columns, 1 to 7, for a click and for a key move
// alike.
TEST_F(GridTest, RowSelectSpansTheRow)
{
    grid.SetOptions(grid.Options() + TGridOptions{goRowSelect});
    press(3, 4);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 4, 7, 4}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 5, 7, 5}));
}

// One notch downward (angle delta -120) moves TopRow from 1 to 4, three rows per notch.
TEST_F(GridTest, WheelScrollsRows)
{
    QWheelEvent down(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &down);
    EXPECT_EQ(grid.TopRow(), 4);
}

// The ASSERT guards the assumption that the second QScrollBar child is the vertical one. Bar value
// and TopRow then follow each other both ways.
TEST_F(GridTest, ScrollBarScrollsTheGrid)
{
    auto* bar = grid.findChildren<QScrollBar*>().at(1);
    ASSERT_EQ(bar->orientation(), Qt::Vertical);
    bar->setValue(12);
    EXPECT_EQ(grid.TopRow(), 12);
    grid.SetTopRow(7);
    EXPECT_EQ(bar->value(), 7);
    // Dragging the thumb scrolls at its release unless asked to follow it.
    EXPECT_FALSE(bar->hasTracking());
    grid.SetOptions(grid.Options() + TGridOptions{goThumbTracking});
    EXPECT_TRUE(bar->hasTracking());
}

// For each look, ScrollBarExtent and the client's loss equal the look's thickness. In the rendered
// image, more than a quarter of the bar's area shows the look's Background. An empty look restores
// the style's own extent and gives an empty style sheet.
TEST_F(GridTest, AScrollBarLookSetsThicknessColourAndShape)
{
    const int styleExtent = grid.ScrollBarExtent();
    struct Case {
        const char* name;
        TScrollBarLook look;
    };
    const Case cases[] = {
        {"flat, orange, 10", {10, 0x0080FF, TScrollBarShape::Flat}},
        {"rounded, teal, 24", {24, 0x808000, TScrollBarShape::Rounded}},
        {"standard shape, green, 12", {12, 0x00C000, TScrollBarShape::Standard}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetScrollBarLook(c.look);
        EXPECT_EQ(grid.ScrollBarExtent(), c.look.Thickness);
        // The bars take exactly their thickness from the client.
        EXPECT_EQ(grid.ClientWidth(), 300 - c.look.Thickness);
        EXPECT_EQ(grid.ClientHeight(), 200 - c.look.Thickness);
        const QImage image = renderWidget(grid);
        saveArtifact(image, QString("grid-scrollbar-%1").arg(c.look.Thickness));
        // The bar's trough shows the background colour.
        const QRect bar(300 - c.look.Thickness, 0, c.look.Thickness, 200 - c.look.Thickness);
        EXPECT_GT(testsupport::countPixels(image, ToQColor(c.look.Background), bar), bar.width() * bar.height() / 4);
    }
    // Back to the style's own bars.
    grid.SetScrollBarLook({});
    EXPECT_EQ(grid.ScrollBarExtent(), styleExtent);
    EXPECT_TRUE(ScrollBarStyleSheet({}).isEmpty());
}

// Keeping the horizontal bar hidden gives its height back to the client (200), even when 40
// columns overflow. Clearing the flag shows the bar again.
TEST_F(GridTest, ABarKeptHiddenStaysHiddenAndGivesItsRoom)
{
    ASSERT_TRUE(grid.HorzScrollBarVisible());
    grid.SetScrollBarKeptHidden(sbHorizontal, true);
    EXPECT_FALSE(grid.HorzScrollBarVisible());
    EXPECT_TRUE(grid.VertScrollBarVisible());
    EXPECT_EQ(grid.ClientHeight(), 200);
    grid.SetColCount(40); // needs the bar even more
    EXPECT_FALSE(grid.HorzScrollBarVisible());
    grid.SetScrollBarKeptHidden(sbHorizontal, false);
    EXPECT_TRUE(grid.HorzScrollBarVisible());
}

} // namespace
