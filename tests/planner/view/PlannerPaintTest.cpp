// What the grid shows: items where the geometry says, in both
// orientations and all shapes; sub-columns; cell colours; the background
// picture; texts parsed once.
#include "tests/planner/view/PaintFixture.h"

#include "planner/model/TBackground.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerScrollBar.h"
#include "planner/view/TItemTextCache.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

#include <QTest>
#include <string>

namespace {

// Pairs one sidebar position with one item shape, so the first test can label each of its twelve
// combinations in the trace and in the saved image name.
struct ShapeCase {
    TSideBarPosition position;
    TPlannerShape shape;
};

// Builds the label by indexing the two tables with the enum values, so the tables must follow the
// enumerations' order; e.g. {spTop, psHexagon} gives "spTop psHexagon".
std::string nameOf(const ShapeCase& c)
{
    const char* positions[] = {"spLeft", "spRight", "spTop", "spLeftRight"};
    const char* shapes[] = {"psRect", "psRounded", "psHexagon"};
    return std::string(positions[c.position]) + " " + shapes[c.shape];
}

// Treats a pixel as text ink only when all three channels are below 80, so white or grey cell
// fills are never counted.
bool isDark(QColor c)
{
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

// Counts dark pixels with both edges inclusive, because QRect's right() and bottom() are the last
// pixels inside; an empty rect gives 0, since its right() is left() - 1 and the loops never run.
int darkPixels(const QImage& image, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isDark(testsupport::pixel(image, x, y));
    return n;
}

} // namespace

// For each position and shape, the planner is emptied and reshaped so the single item from
// PlainItem(4, 7, 1) is the only thing drawn, and its parts are then found by colour through
// Bounds and Count.
TEST_F(PaintTest, AnItemsPartsAreWhereTheGeometrySaysInEveryShapeAndOrientation)
{
    for (TSideBarPosition position : {spLeft, spRight, spTop, spLeftRight}) {
        for (TPlannerShape shape : {psRect, psRounded, psHexagon}) {
            const ShapeCase c{position, shape};
            SCOPED_TRACE(nameOf(c));
            // Clearing first keeps the previous combination's item out of the new layout.
            planner->Items()->Clear();
            Shape(position);
            TPlannerItem* item = PlainItem(4, 7, 1);
            item->SetShape(shape);
            item->SetCaptionType(ctText);
            item->SetCaptionText("Caption");
            item->Text()->SetLines({"Body text here"});
            Render();
            // Spaces become dashes in the artifact name, e.g. "item-spTop-psHexagon".
            testsupport::saveArtifact(image, QString::fromStdString("item-" + nameOf(c)).replace(' ', '-'));
            const QRect box = SlotsBox(4, 7, 1);
            // Every position but spTop, including spLeftRight, counts as vertical; for spTop the
            // roles of x and y swap in each check below.
            const bool vertical = position != spTop;
            // The body lies inside the item's cells and fills most of them.
            const QRect body = Bounds(BodyQ);
            ASSERT_FALSE(body.isEmpty());
            EXPECT_TRUE(box.contains(body)) << "body outside its cells";
            // The body must cover more than a third of the box, e.g. more than 2666 pixels for a
            // 100 x 80 box.
            EXPECT_GT(Count(BodyQ), box.width() * box.height() / 3);
            // The item gap stays the cell's colour, at the far side across.
            const QPoint inGap = vertical ? QPoint(box.right() - 3, box.center().y())
                                          : QPoint(box.center().x(), box.bottom() - 3);
            // The offset from position 1 to position 2 of slot 4 moves the probe to the same spot
            // in a cell with no item, so the gap is compared with an empty cell's colour rather
            // than with a fixed colour.
            const QPoint sameInEmptyPosition = inGap + (CellBox(4, 2).topLeft() - CellBox(4, 1).topLeft());
            EXPECT_EQ(At(inGap), At(sameInEmptyPosition));
            // The track runs along the item's start side, only for rectangles.
            const QRect track = Bounds(TrackQ);
            if (shape == psRect) {
                ASSERT_FALSE(track.isEmpty());
                // The track starts at the box's leading edge across (left when vertical, top for
                // spTop), is exactly TrackWidth thick and runs the box's full length.
                EXPECT_EQ(vertical ? track.left() : track.top(), vertical ? box.left() : box.top());
                EXPECT_EQ(vertical ? track.width() : track.height(), planner->TrackWidth());
                EXPECT_EQ(vertical ? track.height() : track.width(), vertical ? box.height() : box.width());
            } else {
                // Rounded and hexagon items must show no track pixels at all.
                EXPECT_TRUE(track.isEmpty());
            }
            // The caption band sits at the top of the body, text below it.
            const QRect caption = Bounds(CaptionQ);
            ASSERT_FALSE(caption.isEmpty());
            EXPECT_TRUE(box.contains(caption));
            // The caption band starts within 12 pixels of the box's top edge in every orientation.
            EXPECT_LT(caption.top() - box.top(), 12);
            EXPECT_GT(darkPixels(image, caption), 5) << "caption text";
            // The text area starts 3 pixels below the caption band and runs to the body's bottom
            // edge.
            const QRect below(body.left(), caption.bottom() + 3, body.width(), body.bottom() - caption.bottom() - 3);
            // Trimming 6 pixels from the box's left and 16 from its right keeps the item's edges
            // out of the count, so only body text can supply the dark pixels.
            EXPECT_GT(darkPixels(image, below.intersected(box.adjusted(6, 0, -16, 0))), 5) << "body text";
            // Nothing of the item outside its cells.
            EXPECT_EQ(Count(BodyQ) + Count(CaptionQ), Count(BodyQ, box) + Count(CaptionQ, box));
        }
    }
}

// Two items on position 0 with overlapping slot ranges split that position into two sub-columns;
// slot 4 holds both, so each body must stay in its own half of that cell.
TEST_F(PaintTest, OverlappingItemsShareTheirCellsInSubColumns)
{
    for (TSideBarPosition position : {spLeft, spTop}) {
        SCOPED_TRACE(position);
        planner->Items()->Clear();
        Shape(position);
        TPlannerItem* first = PlainItem(2, 6, 0);
        TPlannerItem* second = AddItem(4, 8, 0);
        second->SetColor(0xC00000); // blue
        // Conflicts is the number of sub-columns the overlapping group needs; the test stops here
        // unless the two items were seen to overlap.
        ASSERT_EQ(first->Conflicts, 2);
        Render();
        const QRect cell = CellBox(4, 0);
        const bool vertical = position != spTop;
        // Integer halving: a 75-pixel cell gives 37, so the first body must end left of
        // cell.left() + 37 and the second start at or after it.
        const int half = (vertical ? cell.width() : cell.height()) / 2;
        const QRect firstBody = Bounds(BodyQ);
        const QRect secondBody = Bounds(QColor(0x00, 0x00, 0xC0));
        ASSERT_FALSE(firstBody.isEmpty());
        ASSERT_FALSE(secondBody.isEmpty());
        if (vertical) {
            EXPECT_LT(firstBody.right(), cell.left() + half);
            EXPECT_GE(secondBody.left(), cell.left() + half);
            // The second body must also stop short of the cell's far edge by at least the item
            // gap.
            EXPECT_LT(secondBody.right(), cell.right() + 1 - planner->ItemGap());
        } else {
            EXPECT_LT(firstBody.bottom(), cell.top() + half);
            EXPECT_GE(secondBody.top(), cell.top() + half);
        }
        // Slot 7 holds only the second item, still in its half: the first
        // half shows the cell as an empty position does.
        const QRect lone = CellBox(7, 0);
        const QPoint firstHalf = vertical ? QPoint(lone.left() + half / 2, lone.center().y())
                                          : QPoint(lone.center().x(), lone.top() + half / 2);
        // The probe is moved by the offset from position 0 to position 1 of slot 7, a cell with no
        // item, to get the empty colour.
        EXPECT_EQ(At(firstHalf), At(firstHalf + (CellBox(7, 1).topLeft() - lone.topLeft())));
    }
}

// One scenario: a name for the trace, a setup run on a fresh planner, the slot whose cell in
// position 1 is probed, and the colour expected at that cell's centre.
struct CellColourCase {
    const char* name;
    std::function<void(TPlanner&)> setUp;
    int slot;
    QColor expected;
};

TEST_F(PaintTest, CellColoursForSelectionCurrentTimeInactiveDaysAndOverrides)
{
    // A fixed time keeps the current-slot cases off the real clock; with 30-minute slots, where
    // 8:15 falls in slot 16 as the proportional-track test shows, 9:40 falls in slot 19.
    const TDateTime now = EncodeDate(2026, 3, 4) + EncodeTime(9, 40, 0, 0);
    // TColor values are laid out blue-green-red, so 0x0080FF set on a cell comes back as
    // QColor(0xFF, 0x80, 0x00), and the select colour 0x800000 as QColor(0, 0, 0x80).
    const CellColourCase cases[] = {
        {"working hours", [](TPlanner&) {}, 20, QColor(Qt::white)},
        {"before them", [](TPlanner&) {}, 10, QColor(0xC0, 0xC0, 0xC0)},
        {"selected", [](TPlanner& p) { p.Grid()->SetSelection({2, 20, 2, 21}); }, 20, QColor(0x00, 0x00, 0x80)},
        {"current slot",
         [now](TPlanner& p) {
             // The current slot is highlighted only with ShowCurrent on; the next case supplies
             // the same time without it and expects plain white.
             p.Display()->SetShowCurrent(true);
             p.OnGetCurrentTime = [now](TObject*, TDateTime& t) { t = now; };
         },
         19, QColor(0xFF, 0xFF, 0x00)},
        {"current, not shown",
         [now](TPlanner& p) { p.OnGetCurrentTime = [now](TObject*, TDateTime& t) { t = now; }; }, 19,
         QColor(Qt::white)},
        {"cell colour", [](TPlanner& p) { (*p.Grid()->CellColors().Items(1))[20] = 0x0080FF; }, 20,
         QColor(0xFF, 0x80, 0x00)},
        {"weekend in a period",
         [](TPlanner& p) {
             p.Mode()->SetPlannerType(plDayPeriod);
             // With the period starting on Friday 6 March, slot 1 is Saturday and shows the
             // inactive grey, while slot 3 is Monday and stays white.
             p.Mode()->SetPeriod(EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 20)); // a Friday
         },
         1, QColor(0xC0, 0xC0, 0xC0)},
        {"weekday in a period",
         [](TPlanner& p) {
             p.Mode()->SetPlannerType(plDayPeriod);
             p.Mode()->SetPeriod(EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 20));
         },
         3, QColor(Qt::white)},
    };
    for (const CellColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh planner per case keeps one setup from leaking into the next; the 2400-pixel
        // height keeps every probed slot, up to 20, on screen.
        NewPlanner(500, 2400); // every slot in view
        // Set before setUp, so the "selected" case sees the select colour converted to QColor(0,
        // 0, 0x80).
        planner->SetSelectColor(0x800000);
        c.setUp(*planner);
        Render();
        const QRect cell = CellBox(c.slot, 1);
        EXPECT_EQ(At(cell.center()), c.expected);
    }
}

TEST_F(PaintTest, TheBackgroundPictureIsOneContinuousPatternThatScrolls)
{
    // 7 x 5 pixels: a single red pixel at (0, 0), the rest white.
    TBitmap tile(7, 5);
    tile.Canvas().Brush().SetColor(clWhite);
    tile.Canvas().FillRect(TRect(0, 0, 7, 5));
    tile.Canvas().SetPixels(0, 0, clRed);
    planner->Background()->SetBitmap(&tile);
    // With no grid lines, no line pixels cover lattice points on cell borders.
    planner->SetGridLineColor(clNone);
    // With 13-pixel cells, neither 7 nor 5 divides the cell size, so a tile that restarted in each
    // cell would put red pixels off the lattice.
    planner->Display()->SetDisplayScale(13); // no multiple of 5
    planner->resize(500, 300);
    Render();
    // Red pixels fall on the lattice x0 = 7i, y0 = 5j of the unscrolled
    // grid, the sidebar column not counted, across every cell boundary.
    const int b = planner->Grid()->BorderWidth();
    // x0 skips the border and grid column 0, the sidebar, while y counts from the border alone;
    // e.g. with a 1-pixel border and a 60-pixel sidebar, red may appear at x = 61, 68, 75.
    const int x0 = b + planner->Grid()->ColWidths(0);
    const QRect area = CellBox(0, 0).united(CellBox(8, 1));
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At({x, y}) == QColor(Qt::red)) {
                ++red;
                // The first misplaced red pixel stops the test and prints its coordinates.
                ASSERT_EQ((x - x0) % 7, 0) << x << "," << y;
                ASSERT_EQ((y - b) % 5, 0) << x << "," << y;
            }
    // More than 20 hits proves the loops found the pattern instead of passing over an area with no
    // red in it.
    EXPECT_GT(red, 20);
    // Scrolled by three rows, the pattern moves with the content.
    planner->SetGridTopRow(3);
    Render();
    // Three 13-pixel rows shift the content by 39, so a red pixel now at y lay at y + 39 before;
    // with b = 1, y = 2 gives 40, a multiple of 5.
    const int shift = 3 * 13;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At({x, y}) == QColor(Qt::red)) {
                ASSERT_EQ((y - b + shift) % 5, 0) << x << "," << y;
            }
    // A selected cell shows the select colour instead.
    planner->SetGridTopRow(0);
    // Selection rectangles use grid columns, which count the sidebar column, so column 1, row 2 is
    // the cell CellBox(2, 0) returns.
    planner->Grid()->SetSelection({1, 2, 1, 2});
    Render();
    EXPECT_EQ(Count(Qt::red, CellBox(2, 0)), 0);
}

// One item is walked through its states in order and each step keeps the earlier ones:
// ShowSelection is still off during the hatch check, and the brush is solid again before the
// active check.
TEST_F(PaintTest, ItemColoursFollowSelectionHatchActivityAndScenery)
{
    TPlannerItem* item = PlainItem(4, 7, 1);
    item->SetSelectColor(0x808000); // teal
    item->SetSelected(true);
    Render();
    // The item's 0x808000 select colour must fill more than 500 pixels of its box as QColor(0,
    // 0x80, 0x80).
    EXPECT_GT(Count(QColor(0x00, 0x80, 0x80), SlotsBox(4, 7, 1)), 500) << "selected: the select colour";
    item->SetShowSelection(false);
    Render();
    // The item stays selected, but with ShowSelection off its select colour must appear nowhere.
    EXPECT_EQ(Count(QColor(0x00, 0x80, 0x80)), 0);
    item->SetBrushStyle(bsDiagCross);
    Render();
    const int hatched = Count(BodyQ, SlotsBox(4, 7, 1));
    EXPECT_GT(hatched, 50);
    // A diagonal cross hatch leaves gaps, so body colour must cover more than 50 pixels yet less
    // than half the box.
    EXPECT_LT(hatched, SlotsBox(4, 7, 1).width() * SlotsBox(4, 7, 1).height() / 2) << "a hatch, not a fill";
    item->SetBrushStyle(bsSolid);
    item->SetActive(true);
    Render();
    EXPECT_GT(Count(QColor(0x00, 0xFF, 0x00), SlotsBox(4, 7, 1)), 500) << "active: the current-item colour";
    item->SetActive(false);
    // Active is cleared first, so only the scenery flag shapes the following checks.
    item->SetBackground(true);
    Render();
    // Scenery: the whole rectangle, no track, no border, no gap.
    const QRect box = SlotsBox(4, 7, 1);
    EXPECT_EQ(Count(TrackQ), 0);
    // Pixels 2 from the right edge and 1 from the left must be body colour, so neither a gap nor a
    // border is drawn there.
    EXPECT_EQ(At(QPoint(box.right() - 2, box.center().y())), BodyQ);
    EXPECT_EQ(At(QPoint(box.left() + 1, box.center().y())), BodyQ);
}

TEST_F(PaintTest, AProportionalTrackMarksTheExactTimeInsideTheBox)
{
    planner->SetTrackProportional(true);
    TPlannerItem* item = PlainItem(0, 1, 0);
    // 8:15 lies 15 minutes into the 8:00 to 8:30 slot, slot 16.
    item->SetItemStartTime(EncodeTime(8, 15, 0, 0)); // 15 minutes into 8:00-8:30
    item->SetItemEndTime(EncodeTime(9, 0, 0, 0));
    ASSERT_EQ(item->ItemBegin(), 16);
    Render();
    const QRect box = SlotsBox(16, 18, 0);
    const QRect track = Bounds(TrackQ);
    // At 20 pixels per 30-minute slot, 15 minutes give 10 pixels, and the 45 minutes from 8:15 to
    // 9:00 give 30.
    EXPECT_EQ(track.top(), box.top() + 10); // 15 of 30 minutes at 20 pixels
    EXPECT_EQ(track.height(), 30);          // 45 minutes
    // Precise values beyond the box are kept inside it.
    item->ItemEndPrecise = 24 * 60;
    Render();
    EXPECT_LE(Bounds(TrackQ).bottom(), box.bottom());
}

TEST_F(PaintTest, AnItemFarBeyondTheSlotsIsDrawnClampedWithoutOverflow)
{
    TPlannerItem* item = PlainItem(10, 11, 0);
    // 2147483647 is the largest int; the item must still be drawn, with its body ending inside the
    // image.
    item->SetItemEnd(2147483647);
    Render();
    EXPECT_GT(Count(BodyQ), 0);
    EXPECT_TRUE(Bounds(BodyQ).bottom() < image.height());
}

TEST_F(PaintTest, ShapedItemsAreDrawnOncePerPaint)
{
    int draws = 0;
    TPlannerItem* item = PlainItem(4, 9, 1);
    item->SetShape(psRounded);
    // The handler counts each call, so the count tells how often the item was drawn in each paint.
    planner->OnPlannerItemDraw = [&](TObject*, TPlannerItem*, TCanvas*, TRect&, bool) { ++draws; };
    Render();
    EXPECT_EQ(draws, 1);
    // The next paint draws it again; an item drawn last time and freed
    // since is simply gone.
    TPlannerItem* other = PlainItem(12, 14, 2);
    Render();
    // Two items in one paint raise the count from 1 to 3.
    EXPECT_EQ(draws, 3);
    // The second item is freed between paints, so only the first is drawn again, 3 + 1 = 4, and it
    // is still flagged Painted.
    delete other;
    Render();
    EXPECT_EQ(draws, 4);
    EXPECT_TRUE(item->Painted);
}

TEST_F(PaintTest, ARepaintWithoutADataChangeParsesNoText)
{
    for (int i = 0; i < 6; ++i) {
        // Six items over slots 2 to 9 and positions 0 to 2, each with a marked-up caption and two
        // body lines.
        TPlannerItem* item = PlainItem(2 + i, 4 + i, i % 3);
        item->SetCaptionType(ctText);
        item->SetCaptionText("<b>Caption</b> " + QString::number(i));
        item->Text()->SetLines({"<i>Body</i> text", "<u>more</u>"});
    }
    Render();
    // Parses is read through the class, so the test compares counts taken before and after rather
    // than expecting a fixed number.
    const long long afterFirst = TItemTextCache::Parses();
    Render();
    Render();
    EXPECT_EQ(TItemTextCache::Parses(), afterFirst);
    // Changing one item's lines must cost exactly one parse; its caption and the other five items
    // stay cached.
    planner->Items()->Items(0)->Text()->SetLines({"<b>changed</b>"});
    Render();
    EXPECT_EQ(TItemTextCache::Parses(), afterFirst + 1);
}

TEST_F(PaintTest, EventsSeeTheCellsTheyConcern)
{
    // spRight: positions start at grid column 0, the sidebar is last.
    Shape(spRight);
    std::vector<int> sidebarRows, bkgPositions;
    // Each sidebar cell is painted olive, TColor 0x008080 shown as QColor(0x80, 0x80, 0), so the
    // pixel check proves the handler's painting reaches the screen.
    planner->OnPlannerSideDraw = [&](TObject*, TCanvas* canvas, TRect& r, int index) {
        sidebarRows.push_back(index);
        canvas->Brush().SetColor(0x008080); // olive
        canvas->FillRect(r);
    };
    // The background handler records each position index it gets; every one must be 0 to 2, never
    // the sidebar at 3, and position 0 must be among them.
    planner->OnPlannerBkgDraw = [&](TObject*, TCanvas*, TRect&, int, int position) { bkgPositions.push_back(position); };
    Render();
    EXPECT_FALSE(sidebarRows.empty());
    const QRect side = CellBox(0, 3).translated(0, 0); // position 3 is the sidebar line
    EXPECT_EQ(At(side.center()), QColor(0x80, 0x80, 0x00));
    ASSERT_FALSE(bkgPositions.empty());
    for (int p : bkgPositions)
        ASSERT_TRUE(p >= 0 && p < 3) << p;
    EXPECT_NE(std::find(bkgPositions.begin(), bkgPositions.end(), 0), bkgPositions.end());
    // Sidebar cells cannot be selected.
    planner->Grid()->SetCol(1);
    planner->Grid()->SetCol(3);
    EXPECT_EQ(planner->Grid()->Col(), 1);
}

TEST_F(PaintTest, TheScrollBarStyleReachesTheGridsBars)
{
    TPlannerGrid* grid = planner->Grid();
    // The extent before any change, to compare against once the flat look is turned off again.
    const int styleExtent = grid->ScrollBarExtent();
    TPlannerScrollBar* style = planner->ScrollBarStyle();
    // Width and colour take effect only with the flat look, as stored.
    style->SetWidth(10);
    style->SetColor(0x0080FF); // orange
    // Width alone leaves the extent unchanged while the bar is not flat.
    EXPECT_EQ(grid->ScrollBarExtent(), styleExtent);
    style->SetFlat(true);
    style->SetStyle(ssEncarta);
    EXPECT_EQ(grid->ScrollBarExtent(), 10);
    EXPECT_EQ(grid->ScrollBarLook().Shape, TScrollBarShape::Rounded);
    ASSERT_TRUE(grid->VertScrollBarVisible());
    Render();
    // The vertical bar lies just right of the client area inside the border, 10 pixels wide and as
    // tall as the client area; over a quarter of it must be orange.
    const QRect bar(grid->ClientWidth() + grid->BorderWidth(), grid->BorderWidth(), 10, grid->ClientHeight());
    EXPECT_GT(Count(QColor(0xFF, 0x80, 0x00), bar), bar.width() * bar.height() / 4);
    // The positions still fill the width beside the thinner bar.
    const QRect last = CellBox(20, planner->Positions() - 1);
    // The last position's cell in slot 20 must reach within 8 pixels of the client width.
    EXPECT_GE(last.right() + 1, grid->ClientWidth() - 8);
    style->SetFlat(false);
    // With the flat look off, the extent returns to its original value even though the width is
    // still 10.
    EXPECT_EQ(grid->ScrollBarExtent(), styleExtent);
}

TEST_F(PaintTest, PositionsFittedToTheRoomHaveNoBarAlongThem)
{
    TPlannerGrid* grid = planner->Grid();
    for (TSideBarPosition position : {spLeft, spTop}) {
        SCOPED_TRACE(position);
        Shape(position);
        // With width 0, the 40 positions must be fitted to the room with no bar along them; at 120
        // pixels each they overflow and the bar appears.
        planner->SetPositions(40);
        planner->SetPositionWidth(0);
        EXPECT_FALSE(position == spTop ? grid->VertScrollBarVisible() : grid->HorzScrollBarVisible());
        planner->SetPositionWidth(120);
        EXPECT_TRUE(position == spTop ? grid->VertScrollBarVisible() : grid->HorzScrollBarVisible());
    }
}

TEST_F(PaintTest, EmptySubColumnsBesideAnItemShowTheCell)
{
    // Three sub-columns; in slot 5 only the middle one holds an item.
    PlainItem(16, 20, 0);
    TPlannerItem* middle = AddItem(18, 22, 0);
    middle->SetColor(0xC00000); // blue
    // TColor 0x0000C0 shows as QColor(0xC0, 0, 0), so this third item is not confused with the
    // blue middle one.
    AddItem(19, 21, 0)->SetColor(0x0000C0);
    ASSERT_EQ(middle->Conflicts, 3);
    // ConflictPos counts from 0, so 1 puts the middle item in the second of three sub-columns.
    ASSERT_EQ(middle->ConflictPos, 1);
    planner->SetGridTopRow(14);
    // The same checks run with default painting and then with a background handler that only
    // counts its calls; the handler stays set once installed.
    for (bool handler : {false, true}) {
        SCOPED_TRACE(handler);
        int parts = 0;
        if (handler)
            planner->OnPlannerBkgDraw = [&](TObject*, TCanvas*, TRect&, int, int) { ++parts; };
        Render();
        const QRect cell = CellBox(21, 0);
        // For a 90-pixel cell, third is 30, so sub-columns 0 and 2 are probed at offsets 15 and 75
        // and the middle one at 45.
        const int third = cell.width() / 3;
        const QPoint offset = CellBox(21, 1).topLeft() - cell.topLeft();
        for (int k : {0, 2}) {
            const QPoint p(cell.left() + k * third + third / 2, cell.center().y());
            EXPECT_EQ(At(p), At(p + offset)) << "sub-column " << k;
        }
        EXPECT_EQ(At(QPoint(cell.left() + third + third / 2, cell.center().y())), QColor(0x00, 0x00, 0xC0));
        if (handler) {
            EXPECT_GT(parts, 0);
        }
    }
}

TEST_F(PaintTest, AFocusedItemShowsSizingBarsAtBothEnds)
{
    for (TSideBarPosition position : {spLeft, spTop}) {
        SCOPED_TRACE(position);
        planner->Items()->Clear();
        Shape(position);
        TPlannerItem* item = PlainItem(4, 8, 1);
        Render();
        // Track pixels before focus form the baseline for the final count.
        const int unfocused = Count(TrackQ);
        item->SetFocus(true);
        Render();
        const QRect box = SlotsBox(4, 8, 1);
        const bool vertical = position != spTop;
        // Bars across the body at its start and end.
        const QPoint start = vertical ? QPoint(box.center().x(), box.top() + 1) : QPoint(box.left() + 1, box.center().y());
        const QPoint end = vertical ? QPoint(box.center().x(), box.bottom() - 1) : QPoint(box.right() - 1, box.center().y());
        EXPECT_EQ(At(start), TrackQ);
        EXPECT_EQ(At(end), TrackQ);
        // Both bars together must add more than four rows across the box, e.g. more than 320 extra
        // track pixels for an 80-pixel-wide box.
        EXPECT_GT(Count(TrackQ), unfocused + (vertical ? box.width() : box.height()) * 4);
    }
}
