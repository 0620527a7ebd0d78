// The planner's stored form: defaults stay out, everything else survives a
// round trip, and setters that must wait for loading do.
#include "tests/planner/view/PlannerFixture.h"

#include "planner/stream/PlannerStoredForm.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItems.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"

TEST_F(PlannerTest, DefaultPlannerSavesOnlyTheDatesItStartedWith)
{
    // A size of one means Mode is the only top-level key written, and Mode must hold exactly these
    // eight date fields and nothing else.
    const TJson document = WriteComponent(*planner);
    ASSERT_EQ(document.size(), 1u) << document.dump();
    const TJson& mode = document.at("Mode");
    for (const char* field : {"Year", "Month", "PeriodStartDay", "PeriodStartMonth", "PeriodStartYear",
                              "PeriodEndDay", "PeriodEndMonth", "PeriodEndYear"})
        EXPECT_TRUE(mode.contains(field)) << field;
    EXPECT_EQ(mode.size(), 8u) << mode.dump();
}

TEST_F(PlannerTest, DatesSavedTodayLoadTheSameOnAnotherDay)
{
    // A planner made on another day starts with that day's dates; the
    // saved ones must win, even where they equal the saving day's.
    const QString saved = WriteComponentToText(*planner);
    // The later planner's dates are moved well away from the saved ones before loading, so each
    // field compared below must come from the text.
    TPlanner later;
    later.Mode()->SetYear(2031);
    later.Mode()->SetMonth(7);
    later.Mode()->SetPeriod(EncodeDate(2031, 7, 9), EncodeDate(2031, 8, 26));
    ReadComponentFromText(later, saved);
    const TPlannerMode* a = planner->Mode();
    const TPlannerMode* b = later.Mode();
    EXPECT_EQ(std::make_tuple(b->Year(), b->Month()), std::make_tuple(a->Year(), a->Month()));
    EXPECT_EQ(std::make_tuple(b->PeriodStartYear(), b->PeriodStartMonth(), b->PeriodStartDay()),
              std::make_tuple(a->PeriodStartYear(), a->PeriodStartMonth(), a->PeriodStartDay()));
    EXPECT_EQ(std::make_tuple(b->PeriodEndYear(), b->PeriodEndMonth(), b->PeriodEndDay()),
              std::make_tuple(a->PeriodEndYear(), a->PeriodEndMonth(), a->PeriodEndDay()));
}

TEST_F(PlannerTest, WeekendsAreInactiveInANewAndInALoadedPlanner)
{
    // Sunday is day 1, Saturday day 7.
    EXPECT_TRUE(planner->IsInactiveDay(1));
    EXPECT_TRUE(planner->IsInactiveDay(7));
    EXPECT_FALSE(planner->IsInactiveDay(4));
    TPlanner loaded;
    // A stored form that names only Positions must leave the default weekend inactive.
    ReadComponentFromText(loaded, R"({"Positions": 4})");
    EXPECT_TRUE(loaded.IsInactiveDay(1));
    EXPECT_TRUE(loaded.IsInactiveDay(7));
    EXPECT_FALSE(loaded.IsInactiveDay(2));
}

TEST_F(PlannerTest, PopupsAndScrollPlacesAreStoredByReference)
{
    // The menus are named and share one owner with both planners. The copy is expected to resolve
    // its references to the very same menu objects.
    TComponent form;
    auto* gridMenu = new TPopupMenu(&form);
    gridMenu->SetName("GridMenu");
    auto* itemMenu = new TPopupMenu(&form);
    itemMenu->SetName("ItemMenu");
    auto* source = new TPlanner(&form);
    source->resize(400, 300);
    source->SetGridPopup(gridMenu);
    source->SetItemPopup(itemMenu);
    TPlannerItem* item = source->Items()->Add();
    item->SetPopupMenu(gridMenu);
    source->SetGridTopRow(20);
    // Checked first so that the round trip of the scroll place actually proves something: the 400
    // by 300 planner must be able to scroll to row 20.
    ASSERT_EQ(source->GridTopRow(), 20);
    const QString saved = WriteComponentToText(*source);

    auto* copy = new TPlanner(&form);
    copy->resize(400, 300);
    ReadComponentFromText(*copy, saved);
    EXPECT_EQ(copy->GridPopup(), gridMenu);
    EXPECT_EQ(copy->ItemPopup(), itemMenu);
    ASSERT_EQ(copy->Items()->Count(), 1);
    EXPECT_EQ(copy->Items()->Items(0)->PopupMenu(), gridMenu);
    EXPECT_EQ(copy->GridTopRow(), 20);

    // A menu freed elsewhere leaves no dangling reference behind.
    delete gridMenu;
    // Both planners drop the freed grid menu, both as grid popup and as item popup, while the
    // other menu stays set.
    for (TPlanner* p : {source, copy}) {
        EXPECT_EQ(p->GridPopup(), nullptr);
        EXPECT_EQ(p->ItemPopup(), itemMenu);
        EXPECT_EQ(p->Items()->Items(0)->PopupMenu(), nullptr);
    }
}

namespace {
// Changes many settings of every kind, and adds linked, texted items.
void Customise(TPlanner& p)
{
    p.SetPositions(5);
    p.SetAlign(alClient);
    p.Sidebar()->SetPosition(spLeftRight);
    p.Sidebar()->SetWidth(52);
    p.Sidebar()->Font()->SetStyle(TFontStyles{fsItalic});
    p.Display()->SetDisplayUnit(15);
    p.Display()->SetDisplayStart(28);
    p.Display()->SetDisplayEnd(80);
    p.Display()->SetActiveStart(4);
    p.Display()->SetColorCurrent(clAqua);
    p.Mode()->SetPlannerType(plWeek);
    p.Mode()->SetWeekStart(2);
    p.Mode()->SetDateTimeFormat("dd/mm");
    p.Mode()->SetYear(2031);
    // Friday is added to the default weekend. After loading it is checked as day 6, counting
    // Sunday as 1.
    p.InActiveDays()->SetFri(true);
    p.DayNames()->SetLines({"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"});
    p.SetHourType(ht12hrs);
    p.Caption()->SetTitle("Rooms");
    p.Caption()->SetHeight(40);
    p.Caption()->Font()->SetColor(clYellow);
    p.Header()->SetVisible(true);
    p.Header()->Captions()->SetLines({"", "Red", "Green", "Blue", "Jade", "Onyx"});
    p.NavigatorButtons()->SetVisible(true);
    p.NavigatorButtons()->SetNextHint("Later");
    p.SetItemGap(6);
    p.SetLayer(3);
    p.SetGridLineColor(clNone);
    p.SetColor(clCream);
    p.Font().SetName("DejaVu Sans");
    p.ScrollBarStyle()->SetStyle(ssFlat);
    p.PrintOptions()->JobName = "Week";
    p.PrintOptions()->Header()->SetLines({"top"});
    p.HTMLOptions()->CellFontStyle = TFontStyles{fsBold, fsUnderline};
    p.DefaultItem()->SetColor(clLime);

    TPlannerItems* items = p.Items();
    for (int i = 0; i < 6; ++i) {
        TPlannerItem* item = items->Add();
        // Items spread over the five positions, with begins 2 to 7 and ends 5 to 10, so item 3
        // runs from 5 to 8.
        item->SetItemPos(i % 5);
        item->SetItemBegin(2 + i);
        item->SetItemEnd(5 + i);
        item->Text()->SetLines({QString("Line %1").arg(i), "second"});
        item->SetCaptionType(i % 2 ? ctTimeText : ctText);
        item->SetCaptionText(QString("Item %1").arg(i));
        item->SetShape(i % 3 == 0 ? psRounded : psRect);
        item->SetLayer(i % 4);
        item->Font()->SetColor(clRed);
        item->SetURL("https://example.org/" + QString::number(i));
    }
    // The round-trip test expects this background item to come back read-only.
    items->Items(4)->SetBackground(true);
    items->Items(5)->SetVisible(false);
}
} // namespace

TEST_F(PlannerTest, CustomisedPlannerRoundTripsExactly)
{
    Customise(*planner);
    const QString saved = WriteComponentToText(*planner);
    TPlanner copy;
    ReadComponentFromText(copy, saved);
    // Writing the copy again must give the identical text, so no field is lost, added or changed
    // by the read.
    EXPECT_EQ(WriteComponentToText(copy).toStdString(), saved.toStdString());
    EXPECT_FALSE(copy.IsLoading());
    EXPECT_EQ(copy.Positions(), 5);
    EXPECT_EQ(copy.Display()->DisplayUnit(), 15);
    EXPECT_EQ(copy.Display()->DisplayStart(), 28);
    // Display slots 28 to 80 inclusive give 53 rows.
    EXPECT_EQ(copy.Grid()->RowCount(), 80 - 28 + 1);
    EXPECT_EQ(copy.Grid()->ColCount(), 7);
    ASSERT_EQ(copy.Items()->Count(), 6);
    EXPECT_EQ(copy.Items()->Items(3)->ItemBegin(), 5);
    EXPECT_EQ(copy.Items()->Items(3)->Text()->Lines(), (QStringList{"Line 3", "second"}));
    EXPECT_TRUE(copy.Items()->Items(4)->ReadOnly());
    EXPECT_FALSE(copy.Items()->Items(5)->Visible());
    EXPECT_EQ(copy.Caption()->Font()->Color(), clYellow);
    EXPECT_TRUE(copy.IsInactiveDay(6));
}

TEST_F(PlannerTest, LoadingDefersTheAxisThePeriodAndTheTimer)
{
    // A stored planner keeps its own display range even though its mode
    // would re-apply the period, and its timer starts only after loading.
    const QString text = R"({
        "Display": {"DisplayUnit": 60, "DisplayStart": 6, "DisplayEnd": 9, "ShowCurrent": true},
        "Mode": {"PlannerType": "plDayPeriod", "PeriodStartDay": 1, "PeriodStartMonth": 3,
                 "PeriodStartYear": 2026, "PeriodEndDay": 20, "PeriodEndMonth": 3, "PeriodEndYear": 2026}
    })";
    TPlanner copy;
    ReadComponentFromText(copy, text);
    EXPECT_EQ(copy.Display()->DisplayStart(), 6);
    EXPECT_EQ(copy.Display()->DisplayEnd(), 9);
    // Six 60-minute units from midnight make 360 minutes, and slots 6 to 9 inclusive give the 4
    // rows.
    EXPECT_EQ(copy.Display()->AbsoluteDisplayStart(), 360);
    EXPECT_EQ(copy.Grid()->RowCount(), 4);
    EXPECT_TRUE(copy.TimerRunning());
}

TEST_F(PlannerTest, BadStoredFormNamesTheProblemAndLeavesThePlannerUsable)
{
    // Each message must name the path to the bad value, down to an item's index and field when the
    // text breaks off inside it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Display": {"DisplayUnit": "x"}})", "Display.DisplayUnit"},
        {R"({"Mode": {"PlannerType": "plYear"}})", "Mode.PlannerType"},
        {R"({"Positions": 4, "Colour": 3})", "Colour"},
        {R"({"Items": {"ItemBegin": 1}})", "Items"},
        {R"({"Items": [{"ItemBegin": 1, "Shape": 7}]})", "Shape"},
        {R"({"Display": )", "Display: Invalid JSON"},
        {R"({"Items": [{"ItemBegin": 1}, {"ItemBegin": })", "Items[1].ItemBegin: Invalid JSON"},
    };
    for (const auto& [text, named] : cases) {
        try {
            ReadComponentFromText(*planner, text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EStreamError& e) {
            EXPECT_TRUE(e.Message().contains(named)) << e.Message().toStdString();
        }
        EXPECT_FALSE(planner->IsLoading());
        // A failed read applies nothing, not even a valid Positions 4 that comes before the bad
        // key, so the planner keeps its 3 positions.
        EXPECT_EQ(planner->Positions(), 3) << text;
    }
    // After all those failures the planner still takes new items.
    AddItem(1, 3);
    EXPECT_EQ(planner->Items()->Count(), 1);
}
