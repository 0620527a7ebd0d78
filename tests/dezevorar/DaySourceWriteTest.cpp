// Writing items back: moves, sizes, edits, inserts, deletes and selection
// reach their records (found by key), and nothing else is touched.
#include "tests/dezevorar/DEZevorarFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataLink.h"

#include <QRegularExpression>

using namespace dztest;

namespace {

// Reads one column of the record with the given key as text. The column name and key are pasted
// straight into the SQL, so neither may contain a quote.
QString Stored(const DemoFile& file, const char* column, const QString& key)
{
    return file.Query(QStringLiteral("SELECT %1 FROM plandb WHERE PLANNERKEY = '%2'").arg(column, key));
}

} // namespace

TEST_F(DEZevorarTest, MoveToAnotherDayWritesTheNewDateAndTimes)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "Review", "", 0xFFFF, 2, true);
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K1");
    int moved = 0;
    // Counts calls and checks that the hook receives the item being moved, so the test can show
    // the application hears about the move exactly once.
    planner->OnItemMove = [&](TObject*, TPlannerItem* i, int, int, int, int, int, int) {
        EXPECT_EQ(i, item);
        ++moved;
    };
    // Slots are half hours from 00:00, so slot 27 is 13:30 and slot 30 is 15:00. Position 2 is two
    // days after the first shown day.
    item->SetItemPos(2);
    item->SetItemBegin(27); // 13:30
    item->SetItemEnd(30);   // 15:00
    // The colour is changed only on the item, with no hook of its own, so it can reach the file
    // only through the same write as the move.
    item->SetColor(0x123456);
    Items()->SetSelectedItem(item);
    // The move runs from slots 18–20 at position 0 (the stored 09:00–10:00) to slots 27–30 at
    // position 2. The item itself comes from the selection, not from these numbers.
    planner->DoItemMoved(18, 20, 0, 27, 30, 2);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(Items()->ChangedItem(), item);
    EXPECT_DOUBLE_EQ(file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'K1'"), At(2, 13, 30));
    EXPECT_DOUBLE_EQ(file.QueryDouble("SELECT ENDTIME FROM plandb WHERE PLANNERKEY = 'K1'"), At(2, 15));
    EXPECT_EQ(Stored(file, "COLOR", "K1").toInt(), 0x123456) << "OnItemToFields runs before the post";
    EXPECT_EQ(Stored(file, "SUBJECT", "K1"), "Review");
    // After the write, the update counter is back at zero and the dataset has left edit mode,
    // which means the record was posted and not left pending.
    EXPECT_FALSE(source->IsUpdating());
    EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(DEZevorarTest, SizeEndEditAndCommitChangeWriteTheRecord)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "old");
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K1");
    Items()->SetSelectedItem(item);

    // Slot 24 is 12:00. Only the end changes, so the start must stay at 09:00.
    item->SetItemEnd(24);
    planner->DoItemSized(18, 20, 18, 24);
    EXPECT_DOUBLE_EQ(file.QueryDouble("SELECT ENDTIME FROM plandb WHERE PLANNERKEY = 'K1'"), At(0, 12));

    item->SetCaptionText("edited");
    // Each line of the text is stored followed by CR LF, including the last one, as the expected
    // NOTES value shows.
    item->Text()->SetLines({"one", "two"});
    planner->DoItemEndEdit(item);
    EXPECT_EQ(Stored(file, "SUBJECT", "K1"), "edited");
    EXPECT_EQ(Stored(file, "NOTES", "K1"), "one\r\ntwo\r\n");

    // CommitChange is the direct path for a change no grid hook reports. IMAGE comes back from the
    // query as the text "4".
    item->SetImageID(4);
    item->CommitChange();
    EXPECT_EQ(Stored(file, "IMAGE", "K1"), "4");
}

TEST_F(DEZevorarTest, ItemEndingAtMidnightIsStoredOnTheNextDay)
{
    file.AddRow("K1", At(1, 22), At(1, 23));
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K1");
    // Slot 47 is the last half hour, 23:30–24:00, so an end of 48 means 24:00.
    ASSERT_EQ(planner->Display()->DisplayEnd(), 47) << "the display runs to 24:00";
    item->SetItemEnd(48);
    Items()->SetSelectedItem(item);
    // 44 is 22:00 and 46 is 23:00. The item grows to midnight, which must be stored as 00:00 of
    // the next day, not of the same day.
    planner->DoItemSized(44, 46, 44, 48);
    const double start = file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'K1'");
    const double end = file.QueryDouble("SELECT ENDTIME FROM plandb WHERE PLANNERKEY = 'K1'");
    EXPECT_DOUBLE_EQ(start, At(1, 22));
    EXPECT_DOUBLE_EQ(end, At(2, 0));
    EXPECT_GT(end, start);

    // Read back, the item ends at the bottom of the day again.
    planner->ReloadItems();
    item = Item("K1");
    ASSERT_NE(item, nullptr);
    // On reload, an end at the next day's midnight maps back to slot 48 at position 1 rather than
    // to slot 0 at position 2.
    EXPECT_EQ(item->ItemBegin(), 44);
    EXPECT_EQ(item->ItemEnd(), 48);
    EXPECT_EQ(item->ItemPos(), 1);
}

TEST_F(DEZevorarTest, InsertAppendsARecordWithANewGuidKey)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    MakePlanner();
    table->Open();
    GoTo("K1");
    // Rows 20 to 23 are the half hours starting 10:00 through 11:30, so the new item ends at slot
    // 24 (12:00). Column 2 maps to position 1, the next day.
    planner->Grid()->SetSelection(TGridRect{2, 20, 2, 23}); // position 1, 10:00 to 12:00
    TPlannerItem* item = planner->AddItemAtSelection();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Items()->ChangedItem(), item);
    // The generated key is an upper-case GUID in braces, 38 characters long.
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$")
                    .match(item->RecordKey)
                    .hasMatch())
        << item->RecordKey.toStdString();
    EXPECT_DOUBLE_EQ(file.QueryDouble(QStringLiteral("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = '%1'").arg(item->RecordKey)),
                     At(1, 10));
    EXPECT_DOUBLE_EQ(file.QueryDouble(QStringLiteral("SELECT ENDTIME FROM plandb WHERE PLANNERKEY = '%1'").arg(item->RecordKey)),
                     At(1, 12));
    EXPECT_EQ(CurrentKey(), "K1") << "the cursor returns to the record that was current";

    // A second insert gets its own key, so the file then holds K1 plus the two new records.
    TPlannerItem* second = planner->CreateNewItem();
    EXPECT_NE(second->RecordKey, item->RecordKey);
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "3");
}

TEST_F(DEZevorarTest, InsertTakesTheApplicationsKeyAsTheFieldStoresIt)
{
    MakePlanner();
    table->Open();
    const QString longKey = QString(40, u'x');
    // The handler is called with an empty key, and the item being inserted is already the changed
    // item. Whatever key it returns is what gets stored.
    source->OnCreateKey = [&](TObject* sender, TPlannerItem* item, QString& key) {
        EXPECT_EQ(sender, source.get());
        EXPECT_EQ(item, Items()->ChangedItem());
        EXPECT_TRUE(key.isEmpty());
        key = longKey;
    };
    TPlannerItem* item = planner->CreateNewItem();
    EXPECT_EQ(item->RecordKey, longKey.left(38)) << "PLANNERKEY holds 38 characters";
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb WHERE PLANNERKEY = '" + longKey.left(38) + "'"), "1");

    // A handler that leaves the key empty keeps it empty: no GUID is substituted, and the record
    // is stored with an empty key.
    source->OnCreateKey = [](TObject*, TPlannerItem*, QString&) {};
    TPlannerItem* unkeyed = planner->CreateNewItem();
    EXPECT_EQ(unkeyed->RecordKey, "");
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb WHERE PLANNERKEY = ''"), "1");
}

TEST_F(DEZevorarTest, CreateKeyGivesADifferentGuidEachTime)
{
    // A source with no planner or dataset can still make keys. Twenty calls each give 38
    // characters and no repeats.
    TDBDaySource bare;
    QStringList keys;
    for (int i = 0; i < 20; ++i) {
        keys << bare.CreateKey();
        EXPECT_EQ(keys.back().size(), 38);
    }
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 20);
}

TEST_F(DEZevorarTest, RemoveItemDeletesTheRecordWhileTheItemIsStillThere)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    file.AddRow("K2", At(0, 11), At(0, 12));
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K1");
    bool sawItem = false;
    // Runs while the record is current and about to go. At that moment the item must still be in
    // the list and be the changed item, which shows the record is deleted before the item is
    // freed.
    table->BeforeDelete = [&](TDataSet*) {
        sawItem = Items()->ChangedItem() == item && Item("K1") == item;
        EXPECT_EQ(CurrentKey(), "K1");
    };
    planner->RemoveItem(item);
    EXPECT_TRUE(sawItem);
    EXPECT_EQ(Item("K1"), nullptr);
    EXPECT_EQ(Items()->Count(), 1);
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb WHERE PLANNERKEY = 'K1'"), "0");
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "1");
}

TEST_F(DEZevorarTest, SelectingAnItemMakesItsRecordCurrent)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    file.AddRow("K2", At(1, 9), At(1, 10));
    MakePlanner();
    table->Open();
    // The cursor starts on K1, so ending on K2 can only be the selection's doing.
    table->First();
    int selected = 0;
    planner->OnItemSelect = [&](TObject*, TPlannerItem*) { ++selected; };
    planner->DoItemSelect(Item("K2"));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(CurrentKey(), "K2");
    EXPECT_FALSE(source->IsUpdating());
}

// An item whose record is gone must not be written over, deleted in place
// of, or selected as, whatever record happens to be current.
TEST_F(DEZevorarTest, OperationsOnAnItemWithoutARecordLeaveTheCurrentRecordAlone)
{
    struct Case {
        const char* name;
        std::function<void(TDEZevorar&, TPlannerItem*)> run;
    };
    const Case cases[] = {
        {"write", [](TDEZevorar& p, TPlannerItem* i) { i->CommitChange(); (void)p; }},
        {"move", [](TDEZevorar& p, TPlannerItem* i) { p.Items()->SetSelectedItem(i); p.DoItemMoved(0, 1, 0, 30, 32, 1); }},
        {"delete", [](TDEZevorar& p, TPlannerItem* i) { p.RemoveItem(i); }},
        {"select", [](TDEZevorar& p, TPlannerItem* i) { p.DoItemSelect(i); }},
    };
    file.AddRow("K1", At(0, 9), At(0, 10), "one");
    file.AddRow("K2", At(0, 11), At(0, 12), "two");
    file.AddRow("GONE", At(1, 9), At(1, 10), "gone");
    MakePlanner();
    table->Open();
    TPlannerItem* orphan = Item("GONE");
    ASSERT_NE(orphan, nullptr);
    // The record disappears behind the planner's back. After the refresh the table holds only K1
    // and K2.
    file.Exec("DELETE FROM plandb WHERE PLANNERKEY = 'GONE'");
    table->Refresh(); // deleted elsewhere; the planner still shows it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have removed the orphan item, so a bare item with the same key is
        // added back.
        if (!Item("GONE")) {
            orphan = Items()->Add();
            orphan->RecordKey = "GONE";
        }
        // Slots 30 to 32 are 15:00 to 16:00. A write that landed on K2 would change its stored
        // start from 11:00.
        orphan->SetItemBegin(30);
        orphan->SetItemEnd(32);
        // K2 is made current before each case so that any operation falling back on the current
        // record would show up on K2.
        GoTo("K2");
        c.run(*planner, orphan);
        EXPECT_EQ(CurrentKey(), "K2");
        EXPECT_EQ(table->State(), dsBrowse);
        EXPECT_EQ(table->RecordCount(), 2);
        EXPECT_EQ(Stored(file, "SUBJECT", "K2"), "two");
        EXPECT_DOUBLE_EQ(file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'K2'"), At(0, 11));
        EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "2");
        EXPECT_FALSE(source->IsUpdating());
    }
}

// --- errors inside a source operation -------------------------------------------

namespace {

struct ErrorCase {
    const char* name;
    // Sets up the fault, then runs the operation that meets it.
    std::function<void(TTable&, TDBDaySource&, TDEZevorar&)> run;
};

} // namespace

// Three records over two days: K3 lies on the day after Day0, so the load case has a record to
// walk when it switches day.
class DaySourceErrorTest : public DEZevorarTest {
protected:
    void SetUp() override
    {
        DEZevorarTest::SetUp();
        file.AddRow("K1", At(0, 9), At(0, 10), "one");
        file.AddRow("K2", At(0, 11), At(0, 12), "two");
        file.AddRow("K3", At(1, 11), At(1, 12), "three");
        MakePlanner();
        table->Open();
    }
};

TEST_F(DaySourceErrorTest, CounterBookmarkAndControlsAreRestoredWhenTheDatasetRaises)
{
    const ErrorCase cases[] = {
        {"write: missing field after Edit",
         [](TTable&, TDBDaySource& s, TDEZevorar& p) {
             // The notes field name points at no column, so the write fails after the source has
             // begun editing the record.
             s.SetNotesField("NO_SUCH_FIELD");
             p.Items()->FindKey("K1")->CommitChange();
         }},
        {"insert: key violation at Post",
         [](TTable&, TDBDaySource& s, TDEZevorar& p) {
             // K1 already exists, so posting the new record breaks the key.
             s.OnCreateKey = [](TObject*, TPlannerItem*, QString& key) { key = "K1"; };
             p.CreateNewItem();
         }},
        {"load: missing field during the walk",
         [](TTable&, TDBDaySource& s, TDEZevorar&) {
             // The bad subject field is read only when records are loaded, which the change of day
             // forces.
             s.SetSubjectField("NO_SUCH_FIELD");
             s.SetDay(Day0 + 1);
         }},
        {"purge: raising filter handler",
         [](TTable&, TDBDaySource& s, TDEZevorar&) {
             // The filter handler throws inside PurgeItems.
             s.OnSetFilter = [](TObject*) { throw EDatabaseError("filter failed"); };
             s.PurgeItems();
         }},
        {"delete: raising before-delete event",
         [](TTable& t, TDBDaySource&, TDEZevorar& p) {
             t.BeforeDelete = [](TDataSet*) { throw EDatabaseError("locked"); };
             p.RemoveItem(p.Items()->FindKey("K1"));
         }},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every hook and field a previous case changed is reset, and the day and items are
        // reloaded, so each case starts from Day0 with K2 current.
        table->BeforeDelete = nullptr;
        source->OnCreateKey = nullptr;
        source->OnSetFilter = nullptr;
        SetUpDemoSource(*source, data.get());
        source->SetDay(Day0);
        planner->ReloadItems();
        GoTo("K2");
        const int itemCount = Items()->Count();
        // Every case must let the EDatabaseError through to the caller. The checks after it show
        // what the source restored on the way out.
        EXPECT_THROW(c.run(*table, *source, *planner), EDatabaseError);
        EXPECT_FALSE(source->IsUpdating()) << "the counter came back down";
        EXPECT_FALSE(table->ControlsDisabled());
        EXPECT_EQ(table->State(), dsBrowse) << "the source's own edit was dropped";
        EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "3");
        EXPECT_EQ(Stored(file, "SUBJECT", "K1"), "one");
        if (QString(c.name).startsWith("delete"))
            EXPECT_EQ(CurrentKey(), "K1") << "delete keeps its record current, as it located it";
        else
            EXPECT_EQ(CurrentKey(), "K2") << "back on the record that was current";
        if (QString(c.name).startsWith("insert")) {
            EXPECT_EQ(Items()->Count(), itemCount) << "an item that got no record does not stay";
        } else if (QString(c.name).startsWith("delete")) {
            EXPECT_EQ(Items()->Count(), itemCount) << "an item whose record survived is not freed";
        }
        // The source still works afterwards.
        SetUpDemoSource(*source, data.get());
        table->BeforeDelete = nullptr;
        source->OnSetFilter = nullptr;
        source->OnCreateKey = nullptr;
        source->SetDay(Day0);
        planner->ReloadItems();
        TPlannerItem* k2 = Item("K2");
        ASSERT_NE(k2, nullptr);
        // A value the file does not hold yet, so that only a real write
        // can put it there.
        const QString fresh = QStringLiteral("two after %1").arg(QString::fromLatin1(c.name).section(u':', 0, 0));
        k2->SetCaptionText(fresh);
        k2->CommitChange();
        EXPECT_EQ(Stored(file, "SUBJECT", "K2"), fresh);
    }
}
