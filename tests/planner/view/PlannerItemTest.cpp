// Items: place setters, links, flags, caption and time texts, copying.
#include "tests/planner/view/PlannerFixture.h"

#include "platform/core/TStringList.h"
#include "platform/text/FormatDateTime.h"

TEST_F(PlannerTest, NewItemTakesTheDefaultItemsPlaceAndVisibility)
{
    TPlannerItem* item = planner->Items()->Add();
    // A new item copies the default item's place: [16, 17) at position 0.
    EXPECT_EQ(item->ItemBegin(), 16);
    EXPECT_EQ(item->ItemEnd(), 17);
    EXPECT_EQ(item->ItemPos(), 0);
    // The default item was never placed, so copies of it stay hidden until
    // the application places them.
    EXPECT_FALSE(item->Visible());
    // Setting any place makes the item placed, and from then on visible.
    item->SetItemEnd(18);
    EXPECT_TRUE(item->Visible());
    // The name comes with the copy; the default item is the first of its
    // own collection.
    EXPECT_EQ(planner->DefaultItem()->GetDisplayName(), "PlannerItem0");
    // A copy also takes the default item's name.
    EXPECT_EQ(planner->Items()->Add()->Name(), "PlannerItem0");
    // Once the default item itself is placed, every later copy starts visible.
    planner->DefaultItem()->SetItemBegin(16);
    EXPECT_TRUE(planner->Items()->Add()->Visible());
}

TEST_F(PlannerTest, PlaceSettersStoreAndDerivePreciseValues)
{
    // Without a link, a negative begin is clamped to 0; the end has no such clamp.
    TPlannerItem* item = AddItem(3, 5);
    item->SetItemBegin(-4);
    EXPECT_EQ(item->ItemBegin(), 0);
    item->SetItemEnd(-2); // stored as given, even below the begin
    EXPECT_EQ(item->ItemEnd(), -2);
    item->SetItemEnd(6);
    EXPECT_EQ(item->ItemBeginPrecise, 0);
    // Precise values count minutes, 30 per slot: slot 6 gives 180.
    EXPECT_EQ(item->ItemEndPrecise, 180);
    // Precise values count from the display start. With start 2, slot 1 gives (1 + 2) × 30 = 90.
    planner->Display()->SetDisplayStart(2);
    item->SetItemBegin(1);
    EXPECT_EQ(item->ItemBeginPrecise, 90);
}

TEST_F(PlannerTest, SamePositionDoesNothing)
{
    TPlannerItem* item = AddItem(3, 5, 1);
    TPlannerItem* linked = AddItem(8, 9, 2);
    item->LinkedItem = linked;
    // Setting the position the item already has moves neither it nor its linked item.
    item->SetItemPos(1);
    EXPECT_EQ(linked->ItemPos(), 2);
    // Moving from 1 to 0 shifts the linked item by -1, from 2 to 1.
    item->SetItemPos(0);
    EXPECT_EQ(linked->ItemPos(), 1); // moves by the same delta, whatever the link type
}

namespace {
// One edit of the first item's begin or end and the places both items must end up with.
struct LinkCase {
    TLinkType type;
    bool moveEnd; // else the begin moves
    int delta;
    int linkedBegin, linkedEnd; // expected
    int ownBegin, ownEnd;       // expected
};
} // namespace

TEST_F(PlannerTest, LinkedItemsFollowByLinkType)
{
    // The first item sits at [10, 12), the linked one at [20, 24).
    const LinkCase cases[] = {
        {ltLinkFull, true, 2, 20, 26, 10, 14},     {ltLinkFull, false, -3, 17, 24, 7, 12},
        {ltLinkEndEnd, true, 1, 20, 25, 10, 13},   {ltLinkEndEnd, false, 1, 20, 24, 11, 12},
        {ltLinkBeginBegin, false, 2, 22, 24, 12, 12}, {ltLinkBeginBegin, true, 2, 20, 24, 10, 14},
        {ltLinkEndMove, true, 3, 23, 27, 10, 15},  {ltLinkBeginMove, false, -2, 18, 22, 8, 12},
        // Shifts past the display refuse the change of both items.
        {ltLinkFull, true, 30, 20, 24, 10, 12},    {ltLinkEndMove, true, 24, 20, 24, 10, 12},
        {ltLinkBeginMove, false, -21, 20, 24, 10, 12},
    };
    // Traces of the cases above. Full with end +2 stretches both ends: own [10, 14), linked [20,
    // 26). Begin-begin moving the end leaves the linked item alone. End-move +3 shifts the linked
    // item whole, to [23, 27). A refused begin of -11 stays at 10 instead of being clamped to 0.
    for (const LinkCase& c : cases) {
        TPlannerItem* item = AddItem(10, 12);
        TPlannerItem* linked = AddItem(20, 24, 1);
        item->LinkedItem = linked;
        item->LinkType = c.type;
        if (c.moveEnd)
            item->SetItemEnd(item->ItemEnd() + c.delta);
        else
            item->SetItemBegin(item->ItemBegin() + c.delta);
        EXPECT_EQ(linked->ItemBegin(), c.linkedBegin) << c.type << " " << c.moveEnd << " " << c.delta;
        EXPECT_EQ(linked->ItemEnd(), c.linkedEnd) << c.type << " " << c.moveEnd << " " << c.delta;
        EXPECT_EQ(item->ItemBegin(), c.ownBegin) << c.type << " " << c.moveEnd << " " << c.delta;
        EXPECT_EQ(item->ItemEnd(), c.ownEnd) << c.type << " " << c.moveEnd << " " << c.delta;
        // The link-updating flag is clear after every change, refused ones included.
        EXPECT_FALSE(planner->Items()->LinkUpdating());
        // Clearing means each case starts from exactly two new items.
        planner->Items()->Clear();
    }
}

TEST_F(PlannerTest, OnlyTheFirstLinkOfAChainFollows)
{
    // a's end moving by +1 moves b's end from 4 to 5. c stays at 6, so the change spreads one link
    // only.
    TPlannerItem* a = AddItem(1, 2);
    TPlannerItem* b = AddItem(3, 4);
    TPlannerItem* c = AddItem(5, 6);
    a->LinkedItem = b;
    b->LinkedItem = c;
    c->LinkedItem = a; // a cycle must not recurse
    a->SetItemEnd(3);
    EXPECT_EQ(b->ItemEnd(), 5);
    EXPECT_EQ(c->ItemEnd(), 6);
}

TEST_F(PlannerTest, BackgroundMakesAnItemSceneryEitherWay)
{
    TPlannerItem* item = AddItem(1, 2);
    // Background turns on read-only, fixed place and fixed size, and turns overlap off.
    item->SetBackground(true);
    EXPECT_TRUE(item->ReadOnly() && item->FixedPos() && item->FixedSize());
    EXPECT_FALSE(item->AllowOverlap());
    // Clearing Background does not undo any of those flags.
    item->SetBackground(false);
    EXPECT_TRUE(item->ReadOnly() && item->FixedPos() && item->FixedSize());
    EXPECT_FALSE(item->AllowOverlap());
}

TEST_F(PlannerTest, HeaderItemsReadAsInvisible)
{
    TPlannerItem* item = AddItem(1, 2);
    // A header item reads as invisible, and clearing the flag makes it visible again.
    item->SetInHeader(true);
    EXPECT_FALSE(item->Visible());
    item->SetInHeader(false);
    EXPECT_TRUE(item->Visible());
}

TEST_F(PlannerTest, ItemTextJoinsLinesWithCarriageReturns)
{
    TPlannerItem* item = AddItem(1, 2);
    item->Text()->SetLines({"one", "two", ""});
    // Lines are joined with \r between them. The final empty line leaves one trailing \r and no
    // more.
    EXPECT_EQ(item->ItemText(), QString("one\rtwo\r"));
}

namespace {
struct CaptionCase {
    TPlannerType type;
    TCaptionType captionType;
    int begin, end;
    const char* expected;
    // Most cases cross nothing; only the half-day rows that reach back set it.
    int beginCrossing = 0;
};
} // namespace

TEST_F(PlannerTest, CaptionStringByPlannerType)
{
    // The fixture's TearDown restores the format settings changed here.
    FormatSettings().ShortDateFormat = "d/m/yyyy";
    planner->Mode()->SetDateTimeFormat("d mmm");
    planner->Mode()->SetYear(2026);
    planner->Mode()->SetMonth(3);
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    // Slots are half hours and ends are exclusive, so [18, 20) is 9:00 to 10:00. In half-day mode
    // slot 2 is 2 Mar AM and [1, 6) runs from 1 Mar PM to 3 Mar PM. Each crossing steps back one
    // half-day from 1 Mar AM. ctNone still shows the text, and plCustom gives an empty time part
    // before the space.
    const CaptionCase cases[] = {
        {plDay, ctTime, 18, 20, "9:00 - 10:00"},
        {plDay, ctTimeText, 18, 20, "9:00 - 10:00 Meet"},
        {plDay, ctText, 18, 20, "Meet"},
        {plDay, ctNone, 18, 20, "Meet"},
        {plWeek, ctTime, 2, 3, "Mon"},
        {plWeek, ctTime, 2, 5, "Mon - Wed"},
        {plMonth, ctTime, 3, 4, "4 Mar"},
        {plMonth, ctTime, 3, 6, "4 Mar - 6 Mar"},
        {plDayPeriod, ctTime, 0, 2, "1 Mar - 2 Mar"},
        {plHalfDayPeriod, ctTime, 2, 4, "2 Mar AM - 2 Mar PM"},
        {plHalfDayPeriod, ctTime, 3, 4, "2 Mar PM - 2 Mar PM"},
        {plHalfDayPeriod, ctTime, 1, 6, "1 Mar PM - 3 Mar PM"},
        // Crossings reach back before the period: the day before, not day 0.
        {plHalfDayPeriod, ctTime, 0, 2, "28 Feb PM - 1 Mar PM", 1},
        {plHalfDayPeriod, ctTime, 0, 2, "28 Feb AM - 1 Mar PM", 2},
        {plHalfDayPeriod, ctTime, 0, 2, "27 Feb PM - 1 Mar PM", 3},
        {plCustom, ctTimeText, 2, 4, " Meet"},
    };
    // Each case first switches the planner type, since CaptionString reads the current mode.
    for (const CaptionCase& c : cases) {
        planner->Mode()->SetPlannerType(c.type);
        TPlannerItem* item = AddItem(c.begin, c.end);
        item->SetCaptionText("Meet");
        item->SetCaptionType(c.captionType);
        item->BeginCrossing = c.beginCrossing;
        EXPECT_EQ(item->CaptionString(), c.expected) << c.type << " " << c.captionType << " " << c.beginCrossing;
        delete item;
    }
}

TEST_F(PlannerTest, CrossingCountsWidenTheDateCaption)
{
    // In day-period mode, two crossings move the start back from 1 Mar to 27 Feb. One crossing
    // moves the last day, 2 Mar (end 2 exclusive), on to 3 Mar.
    planner->Mode()->SetPlannerType(plDayPeriod);
    planner->Mode()->SetDateTimeFormat("d/m");
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    TPlannerItem* item = AddItem(0, 2);
    item->SetCaptionType(ctTime);
    item->BeginCrossing = 2;
    item->EndCrossing = 1;
    EXPECT_EQ(item->CaptionString(), "27/2 - 3/3");
}

TEST_F(PlannerTest, TimeStringsForHintsAndDrags)
{
    FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    FormatSettings().DateSeparator = '-';
    TPlannerItem* item = AddItem(18, 21);
    // Slots 18 to 21 are 9:00 to 10:30.
    EXPECT_EQ(item->TimeString(), "9:00 - 10:30");
    planner->Mode()->SetPlannerType(plDayPeriod);
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    // Day slots 2 and 3 are 3 Mar and 4 Mar. The end string names the last day covered, not the
    // exclusive end.
    item->SetBeginEnd(2, 4);
    EXPECT_EQ(item->StartTimeString(), "2026-03-03");
    EXPECT_EQ(item->EndTimeString(), "2026-03-04");
    planner->Mode()->SetPlannerType(plWeek);
    // Week mode has no times here, so both sides of the dash are empty.
    EXPECT_EQ(item->TimeString(), " - ");
}

TEST_F(PlannerTest, ItemTimesInTheDay)
{
    TPlannerItem* item = AddItem(0, 1);
    // 9:10:20 falls in slot 18 (9:00 to 9:30). Its precise begin is 9 × 60 + 10 = 550, with
    // seconds dropped.
    item->SetItemStartTime(EncodeTime(9, 10, 20, 0));
    item->SetItemEndTime(EncodeTime(10, 0, 0, 0));
    EXPECT_EQ(item->ItemBegin(), 18);
    EXPECT_EQ(item->ItemEnd(), 20);
    EXPECT_EQ(item->ItemBeginPrecise, 550); // seconds dropped, minutes kept
    EXPECT_EQ(item->ItemEndPrecise, 600);
    EXPECT_DOUBLE_EQ(item->ItemStartTime(), EncodeTime(9, 10, 0, 0));
    EXPECT_DOUBLE_EQ(item->ItemEndTime(), EncodeTime(10, 0, 0, 0));
    item->SetItemEndTime(EncodeTime(10, 1, 0, 0)); // a started slot counts whole
    EXPECT_EQ(item->ItemEnd(), 21);
}

TEST_F(PlannerTest, ItemTimesInThePeriodModesCountCrossings)
{
    planner->Mode()->SetPlannerType(plDayPeriod);
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    TPlannerItem* item = AddItem(0, 1);
    // 3 Mar is day slot 2. An end on 5 Mar covers that day, so the exclusive end is 5.
    item->SetItemStartTime(EncodeDate(2026, 3, 3));
    item->SetItemEndTime(EncodeDate(2026, 3, 5));
    EXPECT_EQ(item->ItemBegin(), 2);
    EXPECT_EQ(item->ItemEnd(), 5);
    EXPECT_EQ(item->BeginCrossing, 0);

    // 26 Feb lies three days before the period, so the begin clamps to 0 with three crossings. 12
    // Mar is two days past 10 Mar.
    item->SetItemStartTime(EncodeDate(2026, 2, 26));
    item->SetItemEndTime(EncodeDate(2026, 3, 12));
    EXPECT_EQ(item->ItemBegin(), 0);
    EXPECT_EQ(item->BeginCrossing, 3);
    EXPECT_EQ(item->EndCrossing, 2);

    planner->Mode()->SetPlannerType(plHalfDayPeriod);
    // Noon on 2 Mar is half-day slot 1 × 2 + 1 = 3. The end covers 3 Mar's morning, slot 4, so the
    // end is 5 and the end time reads as noon of 3 Mar.
    item->SetItemStartTime(EncodeDate(2026, 3, 2) + 0.5);
    item->SetItemEndTime(EncodeDate(2026, 3, 3));
    EXPECT_EQ(item->ItemBegin(), 3);
    EXPECT_EQ(item->ItemEnd(), 5);
    EXPECT_DOUBLE_EQ(item->ItemStartTime(), EncodeDate(2026, 3, 2) + 0.5); // slot 3: the afternoon
    EXPECT_DOUBLE_EQ(item->ItemEndTime(), EncodeDate(2026, 3, 3) + 0.5);
}

TEST_F(PlannerTest, MoveWithCrossingKeepsThePartOutside)
{
    planner->Mode()->SetPlannerType(plDayPeriod);
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10));
    // Ten rows, one for each day from 1 to 10 Mar.
    ASSERT_EQ(planner->Grid()->RowCount(), 10);
    TPlannerItem* item = AddItem(1, 4);
    int offset = 0;
    // Begin -2 lies before the first row. It becomes 0 with two crossings, and the call writes 3
    // into offset in this case.
    item->MoveWithCrossing(-2, 1, 0, offset);
    EXPECT_EQ(item->ItemBegin(), 0);
    EXPECT_EQ(item->BeginCrossing, 2);
    EXPECT_EQ(offset, 3);
    offset = 0;
    // End 12 lies past the 10 rows. It becomes 10 with two crossings, and the item moves to
    // position 1 at the same time.
    item->MoveWithCrossing(8, 12, 1, offset);
    EXPECT_EQ(item->ItemEnd(), 10);
    EXPECT_EQ(item->EndCrossing, 2);
    EXPECT_EQ(item->ItemPos(), 1);
}

TEST_F(PlannerTest, AssignCopiesInOrderAndLeavesLinksAlone)
{
    TPlannerItem* source = AddItem(4, 9, 2);
    source->SetColor(clRed);
    source->Text()->SetLines({"a", "b"});
    source->SetCaptionText("cap");
    source->SetAllowOverlap(true);
    // After Background has forced overlap off, this line turns it on again.
    source->SetBackground(true); // forces AllowOverlap off
    source->SetAllowOverlap(true);
    source->RecordKey = "{key}";
    source->LinkedItem = source;
    source->SetFixedPosition(true);
    TPlannerItem* copy = AddItem(0, 1);
    // Assign copies place, colour, text, caption and flags, with overlap after Background. It
    // leaves the record key, the link and the fixed position at their defaults.
    copy->Assign(source);
    EXPECT_EQ(copy->ItemBegin(), 4);
    EXPECT_EQ(copy->ItemEnd(), 9);
    EXPECT_EQ(copy->ItemPos(), 2);
    EXPECT_EQ(copy->Color(), clRed);
    EXPECT_EQ(copy->Text()->Lines(), (QStringList{"a", "b"}));
    EXPECT_EQ(copy->CaptionText(), "cap");
    EXPECT_TRUE(copy->ReadOnly() && copy->FixedPos() && copy->FixedSize());
    EXPECT_TRUE(copy->AllowOverlap()); // copied after Background
    EXPECT_TRUE(copy->RecordKey.isEmpty());
    EXPECT_EQ(copy->LinkedItem, nullptr);
    EXPECT_FALSE(copy->FixedPosition());
}

TEST_F(PlannerTest, FocusAndActiveReportTheirChanges)
{
    std::vector<QString> seen;
    planner->OnItemEnter = [&](TObject*, TPlannerItem*) { seen.push_back("enter"); };
    planner->OnItemExit = [&](TObject*, TPlannerItem*) { seen.push_back("exit"); };
    planner->OnItemActivate = [&](TObject*, TPlannerItem*) { seen.push_back("on"); };
    planner->OnItemDeActivate = [&](TObject*, TPlannerItem*) { seen.push_back("off"); };
    TPlannerItem* item = AddItem(1, 3);
    // A second SetFocus(true) fires no second enter.
    item->SetFocus(true);
    item->SetFocus(true);
    item->SetFocus(false);
    // Slot 2 lies in [1, 3) and activates the item. Slot 1 changes nothing, and -1 deactivates it.
    planner->Items()->SetActiveSlot(2);
    planner->Items()->SetActiveSlot(1);
    planner->Items()->SetActiveSlot(-1);
    EXPECT_EQ(seen, (std::vector<QString>{"enter", "exit", "on", "off"}));
}

TEST_F(PlannerTest, CommitChangeReachesTheHook)
{
    // The spy records the item that the planner's update hook receives, which shows that
    // CommitChange reaches it.
    struct Spy : TPlanner {
        TPlannerItem* notified = nullptr;
        void NotifyItemUpdate(TPlannerItem* Item) override { notified = Item; }
    } spy;
    TPlannerItem* item = spy.Items()->Add();
    item->CommitChange();
    EXPECT_EQ(spy.notified, item);
}
