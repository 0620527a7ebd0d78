// The planner's stored form: defaults stay out, everything else survives a
// round trip, and setters that must wait for loading do.
#include "tests/planner/view/PlannerFixture.h"

#include "planner/stream/PlannerStoredForm.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItems.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"

TEST_F(PlannerTest, DefaultPlannerSavesAnEmptyDocument)
{
    const TJson document = WriteComponent(*planner);
    EXPECT_TRUE(document.empty()) << document.dump();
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
    EXPECT_EQ(WriteComponentToText(copy).toStdString(), saved.toStdString());
    EXPECT_FALSE(copy.IsLoading());
    EXPECT_EQ(copy.Positions(), 5);
    EXPECT_EQ(copy.Display()->DisplayUnit(), 15);
    EXPECT_EQ(copy.Display()->DisplayStart(), 28);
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
    EXPECT_EQ(copy.Display()->AbsoluteDisplayStart(), 360);
    EXPECT_EQ(copy.Grid()->RowCount(), 4);
    EXPECT_TRUE(copy.TimerRunning());
}

TEST_F(PlannerTest, BadStoredFormNamesTheProblemAndLeavesThePlannerUsable)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Display": {"DisplayUnit": "x"}})", "Display.DisplayUnit"},
        {R"({"Mode": {"PlannerType": "plYear"}})", "Mode.PlannerType"},
        {R"({"Positions": 4, "Colour": 3})", "Colour"},
        {R"({"Items": {"ItemBegin": 1}})", "Items"},
        {R"({"Items": [{"ItemBegin": 1, "Shape": 7}]})", "Shape"},
        {R"({"Display": )", ""},
    };
    for (const auto& [text, named] : cases) {
        try {
            ReadComponentFromText(*planner, text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EStreamError& e) {
            EXPECT_TRUE(e.Message().contains(named)) << e.Message().toStdString();
        }
        EXPECT_FALSE(planner->IsLoading());
        EXPECT_EQ(planner->Positions(), 3) << text;
    }
    AddItem(1, 3);
    EXPECT_EQ(planner->Items()->Count(), 1);
}
