// The demo's main window, made offscreen on a table of known records
// around today: what it shows at start, and each of its handlers as the
// user reaches them (calendar, day steps, keys, item menu, image clicks,
// the filter).
#include "tests/dezevorar/DEZevorarFixture.h"
#include "tests/support/Render.h"

#include "demo/DemoFilter.h"
#include "demo/TForm1.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/view/TGridHitTest.h"
#include "planner/view/TPlannerMouse.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/core/Exceptions.h"
#include "platform/dbcontrols/TCheckBox.h"
#include "platform/dbcontrols/TColorDialog.h"
#include "platform/dbcontrols/TMonthCalendar.h"
#include "platform/text/FormatDateTime.h"

#include <QApplication>
#include <QTest>

namespace {

using dztest::DemoFile;

class DemoWindowTest : public ::testing::Test {
protected:
    // Saves the global format settings and resets them to defaults, so captions and filter texts
    // do not depend on the machine. It then adds three rows: one today from 9:00 to 10:00 carrying
    // notes, colour, image and caption, one tomorrow from 11:00 to 12:00, and one six days on.
    void SetUp() override
    {
        saved_ = FormatSettings();
        FormatSettings() = TFormatSettings();
        today = Date();
        file.AddRow("TODAY", today + EncodeTime(9, 0, 0, 0), today + EncodeTime(10, 0, 0, 0), "Standup", "daily", 0xFFFF, 1, true);
        file.AddRow("TOMORROW", today + 1 + EncodeTime(11, 0, 0, 0), today + 1 + EncodeTime(12, 0, 0, 0), "Review");
        file.AddRow("LATER", today + 6 + EncodeTime(9, 0, 0, 0), today + 6 + EncodeTime(9, 30, 0, 0), "Later");
    }
    void TearDown() override
    {
        // The form is destroyed first, and only then are the saved settings put back.
        form.reset();
        FormatSettings() = saved_;
    }
    // Builds the form on the test file's directory, shows it and makes it the active window, so
    // key clicks sent to its grids reach them.
    void Open()
    {
        form = std::make_unique<TForm1>(file.Dir());
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    QString Stored(const char* column, const char* key) const
    {
        // Reads one column of the record with this key straight from the file. It returns "" when
        // no such record exists.
        return file.Query(QStringLiteral("SELECT %1 FROM plandb WHERE PLANNERKEY = '%2'").arg(column, key));
    }
    TPlannerItem* Item1(const char* key) const { return form->DEZevorar1()->Items()->FindKey(key); }
    TPlannerItem* Item2(const char* key) const { return form->DEZevorar2()->Items()->FindKey(key); }
    // The expected header lines are an empty first line followed by the three shown days, starting
    // at the given day, each formatted as "DDD dd/mm/yyyy".
    QStringList ExpectedCaptions(TDateTime day) const
    {
        QStringList lines{QString()};
        for (int i = 0; i < 3; ++i)
            lines << FormatDateTime("DDD dd/mm/yyyy", day + i);
        return lines;
    }
    // A point inside an item of the first planner, in grid widget pixels.
    QPoint Inside(TPlannerItem* item) const
    {
        // The grid is rendered first so its geometry is laid out. The item's first cell then gives
        // its box, and the point is taken at the horizontal middle, 6 pixels above the box's
        // bottom, shifted by the border width from grid to widget pixels.
        TDEZevorar* planner = form->DEZevorar1();
        testsupport::renderWidget(*planner->Grid());
        const TCellIndex cell = planner->Geometry().CellOf({item->ItemBegin(), item->ItemPos()});
        const TRect box = TGridHitTest(*planner, *planner->Grid()).ItemBox(*item, {cell.Col, cell.Row});
        const int b = planner->Grid()->BorderWidth();
        return QPoint((box.Left + box.Right) / 2 + b, box.Bottom - 6 + b);
    }
    // The press may free the item: the point is taken once, before it.
    void RightClick(TPlannerItem* item)
    {
        const QPoint at = Inside(item);
        QTest::mousePress(form->DEZevorar1()->Grid(), Qt::RightButton, {}, at);
        QTest::mouseRelease(form->DEZevorar1()->Grid(), Qt::RightButton, {}, at);
    }

    DemoFile file;
    TDateTime today = 0;
    std::unique_ptr<TForm1> form;

private:
    TFormatSettings saved_;
};

} // namespace

TEST_F(DemoWindowTest, StartsOnTodayWithDatedHeadersAndBothPlannersLoaded)
{
    Open();
    EXPECT_EQ(form->DEZevorar1()->Header()->Captions()->Lines(), ExpectedCaptions(today));
    EXPECT_EQ(form->DBDaySource1()->Day(), today);
    EXPECT_EQ(form->DBDaySource2()->Day(), today);
    EXPECT_EQ(form->MonthCalendar1()->Date(), today);
    ASSERT_NE(Item1("TODAY"), nullptr);
    ASSERT_NE(Item2("TOMORROW"), nullptr);
    // TOMORROW sits at position 1 because it is the second of the three shown days.
    EXPECT_EQ(Item1("TOMORROW")->ItemPos(), 1);
    // LATER is six days on, so it falls outside the three days that start today.
    EXPECT_EQ(Item1("LATER"), nullptr) << "six days on is not shown";
    EXPECT_EQ(Item1("TODAY")->CaptionType(), ctTime);
    EXPECT_EQ(Item1("TODAY")->ImageID(), 1);
    EXPECT_EQ(form->DEZevorar1()->Grid()->TopRow(), 14);
    EXPECT_EQ(form->DEZevorar2()->Grid()->TopRow(), 16);
    testsupport::saveArtifact(form->grab().toImage(), "demo-window");
}

TEST_F(DemoWindowTest, TheCalendarAndTheDayStepsMoveOnlyTheFirstPlanner)
{
    Open();
    // SetDate alone fires nothing, so the test calls OnClick itself, with the calendar as sender,
    // as a click on a day would.
    form->MonthCalendar1()->SetDate(today + 5);
    form->MonthCalendar1()->OnClick(form->MonthCalendar1());
    EXPECT_EQ(form->DBDaySource1()->Day(), today + 5);
    EXPECT_EQ(form->DBDaySource2()->Day(), today);
    EXPECT_EQ(form->DEZevorar1()->Header()->Captions()->Lines(), ExpectedCaptions(today + 5));
    ASSERT_NE(Item1("LATER"), nullptr);
    EXPECT_EQ(Item1("LATER")->ItemPos(), 1);

    // Prev steps the first planner back one day, from today+5 to today+4. The two Next clicks that
    // follow reach today+6.
    QTest::mouseClick(form->DEZevorar1()->PrevButton(), Qt::LeftButton);
    EXPECT_EQ(form->DBDaySource1()->Day(), today + 4);
    EXPECT_EQ(form->DEZevorar1()->Header()->Captions()->Lines(), ExpectedCaptions(today + 4));
    QTest::mouseClick(form->DEZevorar1()->NextButton(), Qt::LeftButton);
    QTest::mouseClick(form->DEZevorar1()->NextButton(), Qt::LeftButton);
    EXPECT_EQ(form->DEZevorar1()->Header()->Captions()->Lines(), ExpectedCaptions(today + 6));
    EXPECT_EQ(form->MonthCalendar1()->Date(), today + 5) << "the steps leave the calendar where it was";
}

TEST_F(DemoWindowTest, InsertAndDeleteKeysMakeAndRemoveRecordsAndTheSecondPlannerFollows)
{
    Open();
    TDEZevorar* planner = form->DEZevorar1();
    planner->Grid()->SetFocus();
    // Three half hours from 13:00 on the second day.
    const TCellIndex first = planner->Geometry().CellOf({26, 1});
    planner->Grid()->SetSelection({first.Col, first.Row, first.Col, first.Row + 2});
    const int before = file.Query("SELECT COUNT(*) FROM plandb").toInt();
    QTest::keyClick(planner->Grid(), Qt::Key_Insert);
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb").toInt(), before + 1);
    // The new record is found by the start of the notes text the insert handler writes.
    const QString key = file.Query("SELECT PLANNERKEY FROM plandb WHERE NOTES LIKE 'Item created at runtime on %'");
    ASSERT_EQ(key.size(), 38) << "a GUID text";
    // STARTTIME is stored as a day count in a double, so the check allows 1e-6 of a day.
    EXPECT_NEAR(file.QueryDouble(QStringLiteral("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = '%1'").arg(key)),
                today + 1 + EncodeTime(13, 0, 0, 0), 1e-6);
    TPlannerItem* made = form->DEZevorar2()->Items()->FindKey(key);
    ASSERT_NE(made, nullptr) << "the second planner shows the new record";

    TPlannerItem* doomed = Item1("TOMORROW");
    planner->Items()->SelectAt(doomed->ItemBegin(), doomed->ItemPos(), false, 30);
    ASSERT_EQ(planner->Items()->SelectedItem(), doomed);
    QTest::keyClick(planner->Grid(), Qt::Key_Delete);
    // Stored gives "" when no row has this key, so an empty subject means the record is gone.
    EXPECT_EQ(Stored("SUBJECT", "TOMORROW"), "");
    EXPECT_EQ(Item1("TOMORROW"), nullptr);
    EXPECT_EQ(Item2("TOMORROW"), nullptr) << "the after-delete handler purges the second planner too";
}

TEST_F(DemoWindowTest, TheItemMenuTogglesTheCaptionWithItsCheckMark)
{
    Open();
    TPlannerItem* item = Item1("TODAY");
    std::vector<bool> checks;
    // The handler stands in for the menu. It records whether entry 1 is checked and returns 1 as
    // the chosen entry. The first click sees the caption on (checked) and turns it off, storing 0.
    // The second click sees it unchecked and turns it back on, storing 1.
    TScopedPopupMenuHandler menus([&](const TPopupMenu& menu, int, int) {
        checks.push_back(menu.Items(1)->Checked);
        return 1; // "Caption"
    });
    RightClick(item);
    EXPECT_EQ(Stored("CAPTION", "TODAY"), "0");
    EXPECT_EQ(Item2("TODAY")->CaptionType(), ctNone);
    // The item is looked up again rather than reusing item, because the first right-click may have
    // freed it.
    RightClick(Item1("TODAY"));
    EXPECT_EQ(Stored("CAPTION", "TODAY"), "1");
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
}

TEST_F(DemoWindowTest, TheColourEntryWritesTheChosenColourAndSurvivesTheItemGoing)
{
    Open();
    // The menu always answers entry 0. The dialog handler below sets the colour and returns true,
    // as an accepted dialog would.
    TScopedPopupMenuHandler menus([](const TPopupMenu&, int, int) { return 0; }); // "Color"
    {
        TScopedColorDialogHandler dialog([](const TColorDialog&, TColor& color) {
            color = 0x123456;
            return true;
        });
        RightClick(Item1("TODAY"));
    }
    // One choice shows in three places: the COLOR column, the first planner's caption background,
    // and the second planner's colour. The last two match because OnFieldsToItem copies the colour
    // into the caption background.
    EXPECT_EQ(Stored("COLOR", "TODAY").toInt(), 0x123456);
    EXPECT_EQ(Item1("TODAY")->CaptionBkg(), 0x123456);
    EXPECT_EQ(Item2("TODAY")->Color(), 0x123456);

    // The item goes while the dialog is open (a reload, say): nothing is
    // written anywhere.
    TScopedColorDialogHandler dialog([&](const TColorDialog&, TColor& color) {
        // Deleting the popup item inside the dialog leaves the handler with no item. The stored
        // colour must stay 0x123456 from the first pass.
        delete form->DEZevorar1()->PopupItem();
        color = 0x654321;
        return true;
    });
    RightClick(Item1("TODAY"));
    EXPECT_EQ(Stored("COLOR", "TODAY").toInt(), 0x123456);
}

TEST_F(DemoWindowTest, ImageClicksCycleThroughSixStatesWritingEach)
{
    Open();
    QStringList stored;
    for (int i = 0; i < 7; ++i) {
        // The item is fetched anew on each pass, because writing the record may replace it.
        TPlannerItem* item = Item1("TODAY");
        form->DEZevorar1()->OnItemImageClick(form->DEZevorar1(), item, 0);
        stored << Stored("IMAGE", "TODAY");
    }
    // Starting from image 1, seven clicks give 2, 3, 4, 5, then wrap to 0, then 1 and 2. That is
    // six states, 0 to 5.
    EXPECT_EQ(stored, (QStringList{"2", "3", "4", "5", "0", "1", "2"}));
}

TEST_F(DemoWindowTest, TheFilterTakesEffectAtTheNextLoadAndSurvivesAnApostropheInDates)
{
    // An apostrophe as the date separator puts quote characters into the dates of the filter text.
    FormatSettings().DateSeparator = u'\'';
    file.AddRow("OLD", today - 3 + EncodeTime(9, 0, 0, 0), today - 3 + EncodeTime(10, 0, 0, 0), "Old");
    Open();
    // Checking the box alone does not filter the table. The load started by the calendar below
    // applies it.
    form->DoFilter()->SetChecked(true);
    EXPECT_FALSE(form->PlannerTable()->Filtered()) << "not before the next load";
    form->MonthCalendar1()->SetDate(today + 1);
    form->MonthCalendar1()->OnClick(form->MonthCalendar1());
    EXPECT_TRUE(form->PlannerTable()->Filtered());
    // For tomorrow the filter keeps starts after tomorrow's date and ends before tomorrow+4. That
    // rules out TODAY (starts too early), OLD (three days back) and LATER (ends after today+5),
    // leaving TOMORROW alone.
    EXPECT_EQ(form->PlannerTable()->RecordCount(), 1) << "tomorrow's only: not today, not six days on";
    EXPECT_EQ(Item2("TODAY"), nullptr) << "the second planner loses what the table hides";
    EXPECT_NE(Item2("TOMORROW"), nullptr);

    form->DoFilter()->SetChecked(false);
    form->MonthCalendar1()->SetDate(today);
    form->MonthCalendar1()->OnClick(form->MonthCalendar1());
    // With the filter gone, all four rows come back: the three from SetUp plus OLD.
    EXPECT_EQ(form->PlannerTable()->RecordCount(), 4);
    EXPECT_NE(Item2("TODAY"), nullptr) << "and gets it back when the filter goes";
}

TEST(DemoFilterTest, DatesAreQuotedWithApostrophesDoubled)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings();
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    // For 30/12/2026, the lower bound is that date and the upper bound is four days on,
    // 03/01/2027. Both are written in ShortDateFormat inside single quotes.
    EXPECT_EQ(DemoFilterText(EncodeDate(2026, 12, 30)), "STARTTIME > '30/12/2026' AND ENDTIME < '03/01/2027'");
    FormatSettings().DateSeparator = u'\'';
    // With the separator set to an apostrophe, each separator is doubled inside the quoted
    // literal, so 30'12'2026 is written as '30''12''2026'.
    EXPECT_EQ(DemoFilterText(EncodeDate(2026, 12, 30)), "STARTTIME > '30''12''2026' AND ENDTIME < '03''01''2027'");
    FormatSettings() = saved;
}

TEST(DemoStartTest, AMissingTableFailsWithTheDatasetsError)
{
    QTemporaryDir empty;
    // An empty directory holds no plandb table, so building the form throws EDatabaseError.
    EXPECT_THROW(TForm1 form(empty.path()), EDatabaseError);
}

TEST_F(DemoWindowTest, AMouseMoveInTheFirstPlannerReachesTheSecondWithoutReloadingTheFirst)
{
    Open();
    TDEZevorar* planner = form->DEZevorar1();
    TPlannerItem* item = Item1("TODAY");
    TPlannerItem* other = Item1("TOMORROW");
    TPlannerItem* follower = Item2("TODAY");
    const QPoint inside = Inside(item);
    QTest::mouseClick(planner->Grid(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(planner->Items()->SelectedItem(), item);
    planner->EndEdits();
    // By the track: two slots later, one day on.
    const TCellIndex cell = planner->Geometry().CellOf({item->ItemBegin(), item->ItemPos()});
    const TRect box = TGridHitTest(*planner, *planner->Grid()).ItemBox(*item, {cell.Col, cell.Row});
    const int b = planner->Grid()->BorderWidth();
    // The press lands 1 pixel in from the box's left edge and 10 pixels below its top, shifted by
    // the border width.
    const QPoint track(box.Left + 1 + b, box.Top + 10 + b);
    // The drag moves one column width to the right and two default row heights down. That is one
    // day on and two half-hour slots later, so the 9:00 start becomes 10:00 the next day.
    const QPoint to = track + QPoint(planner->Grid()->ColWidths(cell.Col), 2 * planner->Grid()->DefaultRowHeight());
    QTest::mousePress(planner->Grid(), Qt::LeftButton, {}, track);
    QTest::mouseMove(planner->Grid(), to);
    QTest::mouseRelease(planner->Grid(), Qt::LeftButton, {}, to);
    EXPECT_NEAR(file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'TODAY'"),
                today + 1 + EncodeTime(10, 0, 0, 0), 1e-6);
    // Pointer identity shows the first planner kept the same item objects, rather than building
    // new ones by reloading.
    EXPECT_EQ(Item1("TODAY"), item) << "the first planner was not reloaded";
    EXPECT_EQ(Item1("TOMORROW"), other);
    EXPECT_EQ(Item2("TODAY"), follower) << "the second planner re-read its item";
    // The second planner's copy now sits at position 1, the next day, and starts at the same slot
    // as the moved item.
    EXPECT_EQ(follower->ItemPos(), 1);
    EXPECT_EQ(follower->ItemBegin(), item->ItemBegin());
}
