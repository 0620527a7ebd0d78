// The sidebar: its strings for every planner type, the occupied marking,
// the strips between positions, and the header that scrolls with the
// positions.
#include "tests/planner/view/PaintFixture.h"

#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TTimeAxis.h"
#include "planner/view/TSidebarLabels.h"
#include "planner/view/TZelHeader.h"
#include "platform/text/TDateTime.h"

#include <functional>
#include <string>

namespace {

// One row of the strings table: a setup run on a fresh planner, the sidebar slot to ask for, and
// the hour, minute and AM/PM strings expected for it.
struct StringsCase {
    const char* name;
    std::function<void(TPlanner&)> setUp;
    int slot;
    const char *hour, *minute, *amPm;
};

} // namespace

TEST_F(PaintTest, SidebarStringsForEveryPlannerType)
{
    // Builds a setup for the period types, all over 1 to 20 March with a "d mmm" format. In a day
    // period slot n is day n + 1, so slot 2 reads "3 Mar"; with half days slots 4 and 5 are the
    // morning and afternoon of the 3rd.
    const auto period = [](TPlannerType type) {
        return [type](TPlanner& p) {
            p.Mode()->SetPlannerType(type);
            p.Mode()->SetDateTimeFormat("d mmm");
            p.Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 20));
        };
    };
    // Day slots are half hours from midnight: slot 18 is 9:00, slot 19 is 9:30, and slot 27 is
    // 13:30, which in 12-hour mode reads 1:30 PM.
    const StringsCase cases[] = {
        {"day, full hour", [](TPlanner&) {}, 18, "9", "00", ""},
        {"day, half hour", [](TPlanner&) {}, 19, "9", "30", ""},
        {"day, 12 hours", [](TPlanner& p) { p.SetHourType(ht12hrs); }, 27, "1", "30", "PM"},
        {"week", [](TPlanner& p) { p.Mode()->SetPlannerType(plWeek); }, 2, "", "Mon", ""},
        {"month",
         [](TPlanner& p) {
             // Month slots count days from the first of the month, so slot 3 in March 2026 reads
             // "4 Mar" in the sidebar's "d mmm" format.
             p.Mode()->SetPlannerType(plMonth);
             p.Mode()->SetYear(2026);
             p.Mode()->SetMonth(3);
             p.Sidebar()->SetDateTimeFormat("d mmm");
         },
         3, "", "4 Mar", ""},
        {"day period", period(plDayPeriod), 2, "", "3 Mar", ""},
        {"half days, morning", period(plHalfDayPeriod), 4, "", "3 Mar", "AM"},
        {"half days, afternoon", period(plHalfDayPeriod), 5, "", "3 Mar", "PM"},
        {"handler",
         [](TPlanner& p) {
             // With the handler set, its strings stand in for the computed ones; it receives the
             // slot as index, so slot 7 gives "H7".
             p.OnPlannerGetSideBarLines = [](TObject*, int index, int, QString& h, QString& m, QString& a) {
                 h = "H" + QString::number(index);
                 m = "M";
                 a.clear();
             };
         },
         7, "H7", "M", ""},
    };
    for (const StringsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new planner for each case, so no mode, hour type or handler carries over from the case
        // before.
        NewPlanner(500, 600);
        // The AM and PM strings are fixed so that the expectations do not rest on the format
        // settings in force.
        FormatSettings().TimeAMString = "AM";
        FormatSettings().TimePMString = "PM";
        planner->Sidebar()->SetDateTimeFormat("d mmm");
        c.setUp(*planner);
        // The axis is taken after the setup, so the labels see the mode the case chose.
        const TTimeAxis axis = planner->Axis();
        const TSidebarStrings s = TSidebarLabels(*planner, axis).Strings(c.slot, 0);
        EXPECT_EQ(s.Hour, c.hour);
        EXPECT_EQ(s.Minute, c.minute);
        EXPECT_EQ(s.AmPm, c.amPm);
    }
}

TEST_F(PaintTest, TheSidebarMarksOccupiedSlots)
{
    planner->Sidebar()->SetShowOccupied(true);
    planner->Sidebar()->SetOccupied(0x008000); // dark green
    planner->Sidebar()->SetFlat(true);
    PlainItem(2, 4, 1);
    Render();
    // Shifts the box of CellBox(2, 0) so that its left edge lands at x = border width, where
    // column 0 starts, keeping its top and height; the next line narrows it to column 0's width.
    const QRect side = CellBox(2, 0).translated(-CellBox(2, 0).left() + planner->Grid()->BorderWidth(), 0);
    const QRect sideCell(side.left(), side.top(), planner->Grid()->ColWidths(0), side.height());
    // More than half the cell must be the occupied colour, since a label drawn on it may cover the
    // rest.
    EXPECT_GT(Count(QColor(0x00, 0x80, 0x00), sideCell), sideCell.width() * sideCell.height() / 2);
    // The same sidebar cell, moved down to the top of CellBox(6, 0); no occupied colour may show
    // there.
    const QRect free = sideCell.translated(0, CellBox(6, 0).top() - sideCell.top());
    EXPECT_EQ(Count(QColor(0x00, 0x80, 0x00), free), 0);
    // Without the option the sidebar keeps its colour.
    planner->Sidebar()->SetShowOccupied(false);
    Render();
    EXPECT_EQ(Count(QColor(0x00, 0x80, 0x00), sideCell), 0);
}

TEST_F(PaintTest, PositionGapStripsShowWhetherTheSlotIsTaken)
{
    // A gap of 8 pixels leaves a strip at the left of each position cell; the test samples 6
    // pixels of its width, inset 2 from the top and the bottom.
    planner->SetPositionGap(8);
    planner->SetTrackColor(0x800080); // purple
    PlainItem(20, 22, 1);
    Render();
    const QRect taken = CellBox(20, 1);
    const QRect freeCell = CellBox(24, 1);
    const QRect stripTaken(taken.left(), taken.top() + 2, 6, taken.height() - 4);
    const QRect stripFree(freeCell.left(), freeCell.top() + 2, 6, freeCell.height() - 4);
    // Every pixel beside the taken slot is the track colour, and every pixel beside the free slot
    // is white.
    EXPECT_EQ(Count(QColor(0x80, 0x00, 0x80), stripTaken), stripTaken.width() * stripTaken.height());
    EXPECT_EQ(Count(QColor(Qt::white), stripFree), stripFree.width() * stripFree.height());
    // The item itself starts after the strip.
    EXPECT_GE(Bounds(TrackQ).left(), taken.left() + 8);
    // With labels in the strips, they look like the sidebar.
    planner->Sidebar()->SetShowInPositionGap(true);
    // The colour word keeps blue in its high byte, so 0x00FFFF paints as RGB (255, 255, 0), the
    // yellow counted below.
    planner->Sidebar()->SetBackground(0x00FFFF); // yellow
    Render();
    EXPECT_GT(Count(QColor(0xFF, 0xFF, 0x00), stripFree), stripFree.width() * stripFree.height() / 2);
}

TEST_F(PaintTest, TheHeaderScrollsWithThePositions)
{
    planner->Header()->SetVisible(true);
    planner->SetPositions(10);
    planner->SetPositionWidth(120);
    TZelHeader* header = planner->HeaderControl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->SectionOffset(), 0);
    // With the sidebar on the left, column 0 is the sidebar and positions begin at column 1, so
    // left column 4 hides positions 0 to 2, which is an offset of 3.
    planner->SetGridLeftCol(4); // the first position column is 1
    EXPECT_EQ(header->SectionOffset(), 3);
    // The sidebar on the right: positions start at column 0.
    Shape(spRight);
    planner->SetPositionWidth(120);
    // With the sidebar on the right, the first position is column 0, so left column 2 gives an
    // offset of 2.
    planner->SetGridLeftCol(2);
    EXPECT_EQ(header->SectionOffset(), 2);
}

TEST_F(PaintTest, ItemsRunningPastThePeriodShowChevrons)
{
    TPlannerItem* item = PlainItem(20, 24, 1);
    const QRect box = SlotsBox(20, 24, 1);
    // 16 × 14 pixel corners at the right of the item's box, where the chevrons are looked for.
    const QRect topRight(box.right() - 16, box.top(), 16, 14);
    const QRect bottomRight(box.right() - 16, box.bottom() - 14, 16, 14);
    const QColor blue(0x00, 0x00, 0xFF);
    Render();
    EXPECT_EQ(Count(blue, topRight) + Count(blue, bottomRight), 0);
    // BeginCrossing alone marks only the top-right corner; more than three blue pixels count as a
    // chevron.
    item->BeginCrossing = 1;
    Render();
    EXPECT_GT(Count(blue, topRight), 3);
    EXPECT_EQ(Count(blue, bottomRight), 0);
    item->BeginCrossing = 0;
    // With only EndCrossing set, the mark moves to the bottom-right corner.
    item->EndCrossing = 2;
    Render();
    EXPECT_EQ(Count(blue, topRight), 0);
    EXPECT_GT(Count(blue, bottomRight), 3);
}
