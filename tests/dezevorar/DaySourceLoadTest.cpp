// Loading a span of records into a planner: which records become items,
// where they sit, what they carry, and how opening and closing the table
// fill and empty the planner.
#include "tests/dezevorar/DEZevorarFixture.h"

using namespace dztest;

namespace {

struct SpanCase {
    const char* key;
    TDateTime start;
    // Position 0 is the first shown day, position 1 the second, and so on.
    int expectedPos; // -1: not loaded
};

} // namespace

TEST_F(DEZevorarTest, MultiDayLoadsRecordsStartingStrictlyInsideTheSpan)
{
    // The span runs from Day0 exclusive to Day0 + 3 exclusive. So At(0, 0), which equals Day0,
    // stays out, while one minute later loads at position 0.
    const SpanCase cases[] = {
        {"DAY0-MIDNIGHT", At(0, 0), -1},      // exactly Day 00:00: outside
        {"DAY0-0001", At(0, 0, 1), 0},
        {"DAY0-0900", At(0, 9), 0},
        {"DAY1-1000", At(1, 10), 1},
        {"DAY2-MIDNIGHT", At(2, 0), 2},       // 00:00 of a later shown day: inside
        {"DAY2-2330", At(2, 23, 30), 2},
        {"DAY3-MIDNIGHT", At(3, 0), -1},      // Day + Positions: outside
        {"DAY3-0900", At(3, 9), -1},
        {"DAYM1-0900", At(-1, 9), -1},
    };
    for (const SpanCase& c : cases)
        file.AddRow(c.key, c.start, c.start + 1.0 / 48, QStringLiteral("S-") + c.key);
    MakePlanner();
    ASSERT_EQ(Items()->Count(), 0) << "nothing loads while the table is closed";
    table->Open();
    int expectedCount = 0;
    // Five of the nine cases load. Each of them must sit at its position and carry its own
    // subject.
    for (const SpanCase& c : cases) {
        TPlannerItem* item = Item(c.key);
        if (c.expectedPos < 0) {
            EXPECT_EQ(item, nullptr) << c.key;
            continue;
        }
        ++expectedCount;
        ASSERT_NE(item, nullptr) << c.key;
        EXPECT_EQ(item->ItemPos(), c.expectedPos) << c.key;
        EXPECT_EQ(item->CaptionText(), QStringLiteral("S-") + c.key);
    }
    EXPECT_EQ(Items()->Count(), expectedCount);
}

TEST_F(DEZevorarTest, LoadedItemCarriesTimesTextsKeyAndMappedFields)
{
    // The notes mix CRLF and LF line breaks, and both split into lines. The false caption flag
    // maps to ctNone through OnFieldsToItem.
    file.AddRow("K1", At(1, 9), At(1, 10, 30), "Review", "first line\r\nsecond line\nthird", 0x00FF00, 3, false);
    MakePlanner();
    // The default item is changed before Open, so the load copies the new track colour into each
    // item.
    planner->DefaultItem()->SetTrackColor(clBlue);
    table->Open();
    TPlannerItem* item = Item("K1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemPos(), 1);
    // With 30-minute slots, 9:00 is 9 × 2 = slot 18 and 10:30 is slot 21.
    EXPECT_EQ(item->ItemBegin(), 18); // 09:00 in half hours
    EXPECT_EQ(item->ItemEnd(), 21);   // 10:30
    EXPECT_EQ(item->RecordKey, "K1");
    EXPECT_EQ(item->CaptionText(), "Review");
    EXPECT_EQ(item->Text()->Lines(), (QStringList{"first line", "second line", "third"}));
    EXPECT_EQ(item->Color(), 0x00FF00);
    EXPECT_EQ(item->ImageID(), 3);
    EXPECT_EQ(item->CaptionType(), ctNone);
    EXPECT_EQ(item->TrackColor(), clBlue) << "every loaded item starts from the default item";
    EXPECT_FALSE(item->ReadOnly());
}

TEST_F(DEZevorarTest, AttachingForcesTheDayTypeAndOpeningAndClosingFillAndEmpty)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    source = std::make_unique<TDBDaySource>();
    SetUpDemoSource(*source, data.get());
    source->SetDay(Day0);
    planner = std::make_unique<TDEZevorar>();
    // The week type set before attaching does not survive: attaching the day source sets the
    // planner back to plDay.
    planner->Mode()->SetPlannerType(plWeek);
    planner->SetItemSource(source.get());
    EXPECT_EQ(planner->Mode()->PlannerType(), plDay);
    EXPECT_EQ(planner->Caption()->Title(), "TDEZevorar");

    table->Open();
    EXPECT_EQ(Items()->Count(), 1);
    table->Close();
    EXPECT_EQ(Items()->Count(), 0);
    table->Open();
    EXPECT_EQ(Items()->Count(), 1);
    // A data source disabled to quiet the grids during a batch leaves the
    // planner showing its records.
    data->SetEnabled(false);
    EXPECT_EQ(Items()->Count(), 1);
    data->SetEnabled(true);
    EXPECT_EQ(Items()->Count(), 1);
}

TEST_F(DEZevorarTest, TwoRecordsWithOneKeyShareOneItem)
{
    // The table is rebuilt by this statement, with no constraint on PLANNERKEY, so two rows can
    // share the key K.
    file.Exec("DROP TABLE plandb");
    file.Exec("CREATE TABLE plandb (PLANNERKEY VARCHAR(38), STARTTIME DATETIME, ENDTIME DATETIME, SUBJECT VARCHAR(100),"
              " NOTES TEXT, COLOR INTEGER, IMAGE INTEGER, CAPTION BOOLEAN)");
    file.AddRow("K", At(0, 9), At(0, 10), "first");
    file.AddRow("K", At(1, 11), At(1, 12), "second");
    MakePlanner();
    table->Open();
    ASSERT_EQ(Items()->Count(), 1);
    // The later row fills the single item: caption "second" at position 1, its day.
    EXPECT_EQ(Items()->Items(0)->CaptionText(), "second");
    EXPECT_EQ(Items()->Items(0)->ItemPos(), 1);
}

TEST_F(DEZevorarTest, ReadOnlyTableGivesFixedReadOnlyItems)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    MakePlanner();
    table->SetReadOnly(true);
    table->Open();
    TPlannerItem* item = Item("K1");
    ASSERT_NE(item, nullptr);
    // On a read-only table, each loaded item can be neither moved nor resized nor edited.
    EXPECT_TRUE(item->FixedPos());
    EXPECT_TRUE(item->FixedSize());
    EXPECT_TRUE(item->ReadOnly());
}

TEST_F(DEZevorarTest, OnAcceptKeepsARecordOutUntilItBecomesCurrent)
{
    file.AddRow("KEEP", At(0, 9), At(0, 10));
    file.AddRow("SKIP", At(1, 9), At(1, 10));
    MakePlanner();
    int asked = 0;
    // The handler is asked once per record at load. It refuses only SKIP.
    source->OnAccept = [&](TObject* sender, TFields* fields, bool& accept) {
        EXPECT_EQ(sender, source.get());
        ++asked;
        accept = fields->FieldByName("PLANNERKEY")->AsString() != "SKIP";
    };
    table->Open();
    EXPECT_EQ(asked, 2);
    EXPECT_NE(Item("KEEP"), nullptr);
    EXPECT_EQ(Item("SKIP"), nullptr);
    // Making SKIP the current record brings it into the planner even though OnAccept refused it at
    // load.
    GoTo("SKIP"); // a grid scrolled onto it
    ASSERT_NE(Item("SKIP"), nullptr);
    EXPECT_EQ(Item("SKIP")->ItemPos(), 1);
}

TEST_F(DEZevorarTest, LoadLeavesTheCursorAndControlsAsTheyWere)
{
    // Rows K0 to K4 fall on days i % 3, giving days 0, 1, 2, 0, 1, and start at 9 + i o'clock.
    for (int i = 0; i < 5; ++i)
        file.AddRow(QStringLiteral("K%1").arg(i), At(i % 3, 9 + i), At(i % 3, 10 + i));
    MakePlanner();
    table->Open();
    GoTo("K3");
    int scrolls = 0;
    table->AfterScroll = [&](TDataSet*) { ++scrolls; };
    // Changing the day reloads the planner. Afterwards the cursor is back on K3, controls are
    // enabled and the source is not updating, yet AfterScroll counted more than five moves during
    // the load.
    source->SetDay(Day0 + 1);
    EXPECT_EQ(CurrentKey(), "K3");
    EXPECT_FALSE(table->ControlsDisabled());
    EXPECT_FALSE(source->IsUpdating());
    EXPECT_GT(scrolls, 5) << "the load walked the records";
}

// --- across resources ---------------------------------------------------------

namespace {

class ResourceTest : public DEZevorarTest {
protected:
    // Adds a ROOM column and five one-hour rows: three on Day0 in rooms 0, 2 and 7, one on the
    // next day, and one starting exactly at Day0's midnight.
    void SetUp() override
    {
        DEZevorarTest::SetUp();
        file.Exec("ALTER TABLE plandb ADD COLUMN ROOM INTEGER");
        AddRoomRow("R0", At(0, 9), 0);
        AddRoomRow("R2", At(0, 11), 2);
        AddRoomRow("R7", At(0, 13), 7); // beyond Positions: placed all the same
        AddRoomRow("NEXTDAY", At(1, 9), 1);
        AddRoomRow("MIDNIGHT", At(0, 0), 1);
    }
    void AddRoomRow(const QString& key, TDateTime start, int room)
    {
        file.AddRow(key, start, start + 1.0 / 24);
        // The room is set by a separate UPDATE because AddRow writes only the demo's columns.
        file.Exec(QStringLiteral("UPDATE plandb SET ROOM = %1 WHERE PLANNERKEY = '%2'").arg(room).arg(key));
    }
    void MakeResourcePlanner()
    {
        MakePlanner();
        // Across resources, positions come from the ROOM field instead of the day, and the planner
        // shows five positions.
        source->SetMode(dmMultiResource);
        source->SetResourceField("ROOM");
        planner->SetPositions(5);
    }
};

} // namespace

TEST_F(ResourceTest, OnlyTheDayItselfIsShownAcrossResources)
{
    MakeResourcePlanner();
    table->Open();
    // Only R0, R2 and R7 load. NEXTDAY lies beyond the one-day span, and MIDNIGHT starts exactly
    // at the day's start, which the span leaves out. The position is the room number itself.
    EXPECT_EQ(Items()->Count(), 3);
    EXPECT_EQ(Item("R0")->ItemPos(), 0);
    EXPECT_EQ(Item("R2")->ItemPos(), 2);
    EXPECT_EQ(Item("R7")->ItemPos(), 7);
    EXPECT_EQ(Item("NEXTDAY"), nullptr);
    EXPECT_EQ(Item("MIDNIGHT"), nullptr);
    EXPECT_EQ(source->SpanDays(), 1);
}

TEST_F(ResourceTest, ResourceHandlerMapsAndRejects)
{
    MakeResourcePlanner();
    // The handler shifts each room up by one and rejects room 7. That gives R0 at position 1 and
    // R2 at position 3, leaving two items.
    source->OnResourceToPosition = [](TObject*, TField* field, int& position, bool& accept) {
        const int room = field->AsInteger();
        accept = room != 7;
        position = room + 1;
    };
    table->Open();
    EXPECT_EQ(Items()->Count(), 2);
    EXPECT_EQ(Item("R0")->ItemPos(), 1);
    EXPECT_EQ(Item("R2")->ItemPos(), 3);
}

TEST_F(ResourceTest, WithoutResourceFieldItemsKeepTheDefaultPosition)
{
    // No resource field is set, so the three Day0 items all keep the default item's position, 2.
    MakePlanner();
    source->SetMode(dmMultiResource);
    planner->DefaultItem()->SetItemPos(2);
    table->Open();
    ASSERT_EQ(Items()->Count(), 3);
    for (int i = 0; i < Items()->Count(); ++i)
        EXPECT_EQ(Items()->Items(i)->ItemPos(), 2);
}

TEST_F(ResourceTest, MovingAnItemToAnotherResourceWritesTheResource)
{
    MakeResourcePlanner();
    table->Open();
    TPlannerItem* item = Item("R2");
    // R2 ran from 11:00 to 12:00 (slots 22 to 24) at position 2. It is moved to slots 20 to 22 at
    // position 4, and DoItemMoved gets the old place, then the new. ROOM becomes 4 and the start
    // becomes 10:00.
    item->SetItemPos(4);
    item->SetItemBegin(20);
    item->SetItemEnd(22);
    Items()->SetSelectedItem(item);
    planner->DoItemMoved(22, 24, 2, 20, 22, 4);
    EXPECT_EQ(file.Query("SELECT ROOM FROM plandb WHERE PLANNERKEY = 'R2'"), "4");
    EXPECT_DOUBLE_EQ(file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'R2'"), At(0, 10));

    int written = -1;
    // Once OnPositionToResource is set, it fills the field itself. Position 1 is therefore stored
    // as 101 instead of 1.
    source->OnPositionToResource = [&](TObject*, TField* field, int position) {
        written = position;
        field->SetAsInteger(100 + position);
    };
    item->SetItemPos(1);
    planner->DoItemMoved(20, 22, 4, 20, 22, 1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(file.Query("SELECT ROOM FROM plandb WHERE PLANNERKEY = 'R2'"), "101");
    // A change of position changes only the resource. The start stays 10:00 on Day0.
    EXPECT_DOUBLE_EQ(file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'R2'"), At(0, 10))
        << "across resources the date stays the shown day";
}
