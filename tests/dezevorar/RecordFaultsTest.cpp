// What a write must not lose: the real start and end of records that cross
// midnight or run for days, the form the file keeps its dates in, the data
// of a dataset that was switched under the source, and the user's trust
// when a record cannot be found or an item cannot be stored.
#include "tests/dezevorar/DEZevorarFixture.h"

#include "platform/controls/MessageBox.h"
#include "platform/core/Exceptions.h"

#include <QEvent>
#include <QStringList>
#include <functional>

using namespace dztest;

namespace {

class MessageLog {
public:
    MessageLog()
        : handler_([this](const TMessageRequest& r) {
              texts << r.Text;
              return mrOk;
          })
    {
    }
    QStringList texts;

private:
    TScopedMessageHandler handler_;
};

double StoredTime(const DemoFile& file, const char* column, const QString& key)
{
    return file.QueryDouble(QStringLiteral("SELECT %1 FROM plandb WHERE PLANNERKEY = '%2'").arg(column, key));
}

} // namespace

// The display runs from 00:00 to 24:00 in half hours: slot 2h is hour h.
// Each case starts from one record, changes its item as the user would and
// reports the change through the hook the grid calls.
TEST_F(DEZevorarTest, WritesKeepTheRealStartAndEndOfARecord)
{
    const TDateTime seconds = EncodeTime(0, 0, 17, 0);
    struct Case {
        const char* name;
        TDateTime start, end;
        std::function<void(TDEZevorar&, TPlannerItem*)> change;
        TDateTime wantStart, wantEnd;
    };
    auto edit = [](TDEZevorar& p, TPlannerItem* i) {
        i->SetCaptionText("renamed");
        p.DoItemEndEdit(i);
    };
    auto move = [](int begin, int end, int pos) {
        return [=](TDEZevorar& p, TPlannerItem* i) {
            const int fromBegin = i->ItemBegin(), fromEnd = i->ItemEnd(), fromPos = i->ItemPos();
            i->SetItemPos(pos);
            i->SetItemBegin(begin);
            i->SetItemEnd(end);
            p.Items()->SetSelectedItem(i);
            p.DoItemMoved(fromBegin, fromEnd, fromPos, begin, end, pos);
        };
    };
    auto size = [](int begin, int end) {
        return [=](TDEZevorar& p, TPlannerItem* i) {
            const int fromBegin = i->ItemBegin(), fromEnd = i->ItemEnd();
            if (begin != fromBegin)
                i->SetItemBegin(begin);
            if (end != fromEnd)
                i->SetItemEnd(end);
            p.Items()->SetSelectedItem(i);
            p.DoItemSized(fromBegin, fromEnd, begin, end);
        };
    };
    const Case cases[] = {
        {"across midnight: caption edit", At(0, 22), At(1, 2), edit, At(0, 22), At(1, 2)},
        {"across midnight: moved an hour up", At(0, 22), At(1, 2), move(42, 46, 0), At(0, 21), At(1, 1)},
        {"across midnight: moved to the next day", At(0, 22), At(1, 2), move(44, 48, 1), At(1, 22), At(2, 2)},
        {"across midnight: end sized to 23:00", At(0, 22), At(1, 2), size(44, 46), At(0, 22), At(0, 23)},
        {"across midnight: begin sized to 21:00", At(0, 22), At(1, 2), size(42, 48), At(0, 21), At(1, 2)},
        {"three days: caption edit", At(0, 10), At(2, 12), edit, At(0, 10), At(2, 12)},
        {"three days: moved a day on", At(0, 10), At(2, 12), move(20, 48, 1), At(1, 10), At(3, 12)},
        {"three days: begin sized", At(0, 10), At(2, 12), size(22, 48), At(0, 11), At(2, 12)},
        {"seconds: caption edit", At(0, 9) + seconds, At(0, 10) + seconds, edit, At(0, 9) + seconds, At(0, 10) + seconds},
        {"seconds: end sized", At(0, 9) + seconds, At(0, 10) + seconds, size(18, 22), At(0, 9) + seconds, At(0, 11)},
        {"plain: moved", At(0, 9), At(0, 10), move(26, 28, 2), At(2, 13), At(2, 14)},
        // Placed by the application with its end before its begin: the
        // record is stored without length rather than ending before it starts.
        {"end before begin", At(0, 9), At(0, 10), size(24, 20), At(0, 12), At(0, 12)},
    };
    MakePlanner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->Close();
        file.Exec("DELETE FROM plandb");
        file.AddRow("K", c.start, c.end, "subject");
        table->Open();
        TPlannerItem* item = Item("K");
        ASSERT_NE(item, nullptr);
        c.change(*planner, item);
        EXPECT_DOUBLE_EQ(StoredTime(file, "STARTTIME", "K"), c.wantStart);
        EXPECT_DOUBLE_EQ(StoredTime(file, "ENDTIME", "K"), c.wantEnd);
        EXPECT_GE(StoredTime(file, "ENDTIME", "K"), StoredTime(file, "STARTTIME", "K"));
    }
}

TEST_F(DEZevorarTest, ACaptionEditLeavesTextDatesAsTheyAre)
{
    file.Exec("INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, COLOR, IMAGE, CAPTION)"
              " VALUES ('K', '2026-12-14 09:00:00', '2026-12-14 10:00:00', 'old', 0, 0, 1)");
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K");
    ASSERT_NE(item, nullptr);
    item->SetCaptionText("new");
    planner->DoItemEndEdit(item);
    EXPECT_EQ(file.Query("SELECT SUBJECT FROM plandb"), "new");
    EXPECT_EQ(file.Query("SELECT STARTTIME || ' / ' || ENDTIME FROM plandb"), "2026-12-14 09:00:00 / 2026-12-14 10:00:00");
}

// A source follows the dataset it sees, not only the opening and closing
// of one: switching its data source, or the data source's dataset, to
// another open table reloads the planner, and a later write goes there.
TEST_F(DEZevorarTest, SwitchingToAnotherOpenDatasetReloadsAndWritesThere)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "first file");
    DemoFile otherFile;
    otherFile.AddRow("X1", At(1, 9), At(1, 10), "second file");
    TTable other;
    other.SetDatabaseName(otherFile.Dir());
    other.SetTableName(QStringLiteral("plandb.db"));
    other.Open();
    TDataSource otherData;
    otherData.SetDataSet(&other);
    MakePlanner();
    table->Open();
    ASSERT_NE(Item("K1"), nullptr);

    source->SetDataSource(&otherData);
    EXPECT_EQ(Item("K1"), nullptr);
    TPlannerItem* x1 = Item("X1");
    ASSERT_NE(x1, nullptr);
    x1->SetItemBegin(22);
    x1->SetItemEnd(24);
    Items()->SetSelectedItem(x1);
    planner->DoItemMoved(18, 20, 1, 22, 24, 1);
    EXPECT_DOUBLE_EQ(StoredTime(otherFile, "STARTTIME", "X1"), At(1, 11));

    otherData.SetDataSet(table.get());
    EXPECT_EQ(Item("X1"), nullptr);
    ASSERT_NE(Item("K1"), nullptr);
    Item("K1")->SetCaptionText("renamed");
    planner->DoItemEndEdit(Item("K1"));
    EXPECT_EQ(file.Query("SELECT SUBJECT FROM plandb WHERE PLANNERKEY = 'K1'"), "renamed");
    source->SetDataSource(nullptr);
}

// A record deleted elsewhere: the change the planner showed was never
// stored, so the user is told (naming the key) and the item goes.
TEST_F(DEZevorarTest, AWriteOrDeleteOfAMissingRecordIsReportedAndUndone)
{
    struct Case {
        const char* name;
        std::function<void(TDEZevorar&, TPlannerItem*)> run;
        const char* outcome;
    };
    const Case cases[] = {
        {"move",
         [](TDEZevorar& p, TPlannerItem* i) {
             i->SetItemBegin(30);
             i->SetItemEnd(32);
             p.Items()->SetSelectedItem(i);
             p.DoItemMoved(18, 20, 1, 30, 32, 1);
         },
         "not saved"},
        {"edit",
         [](TDEZevorar& p, TPlannerItem* i) {
             i->SetCaptionText("lost?");
             p.DoItemEndEdit(i);
         },
         "not saved"},
        {"delete", [](TDEZevorar& p, TPlannerItem* i) { p.RemoveItem(i); }, "nothing was deleted"},
    };
    file.AddRow("K1", At(0, 9), At(0, 10), "one");
    MakePlanner();
    table->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.Exec("DELETE FROM plandb WHERE PLANNERKEY = 'GONE'");
        file.AddRow("GONE", At(1, 9), At(1, 10), "gone");
        table->Refresh();
        planner->ReloadItems();
        TPlannerItem* orphan = Item("GONE");
        ASSERT_NE(orphan, nullptr);
        file.Exec("DELETE FROM plandb WHERE PLANNERKEY = 'GONE'");
        table->Refresh(); // deleted elsewhere; the planner still shows it
        ASSERT_NE(Item("GONE"), nullptr);
        MessageLog messages;
        c.run(*planner, orphan);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains("\"GONE\"")) << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].contains(c.outcome)) << messages.texts[0].toStdString();
        EXPECT_EQ(Item("GONE"), nullptr) << "the planner shows what the data holds";
        ASSERT_NE(Item("K1"), nullptr);
        EXPECT_EQ(Items()->Count(), 1);
        EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "1");
        EXPECT_EQ(file.Query("SELECT SUBJECT FROM plandb"), "one");
        EXPECT_FALSE(source->IsUpdating());
    }
}

// Another source's filter hides the record: nothing is written or deleted,
// the user is told, and the reload (through this source's own filter
// handler) brings the item back as the record still has it.
TEST_F(DEZevorarTest, ARecordHiddenByAnotherSourcesFilterComesBack)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "one");
    file.AddRow("K2", At(0, 11), At(0, 12), "two");
    MakePlanner();
    source->OnSetFilter = [this](TObject*) { table->SetFiltered(false); };
    TDBDaySource other;
    SetUpDemoSource(other, data.get());
    other.SetDay(Day0);
    TDEZevorar otherPlanner;
    other.OnSetFilter = [this](TObject*) {
        table->SetFilter(QStringLiteral("SUBJECT <> 'one'"));
        table->SetFiltered(true);
    };
    otherPlanner.SetItemSource(&other);
    table->Open();
    ASSERT_NE(Item("K1"), nullptr);
    ASSERT_EQ(otherPlanner.Items()->FindKey("K1"), nullptr) << "the other planner filters it out";
    ASSERT_TRUE(table->Filtered());

    MessageLog messages;
    TPlannerItem* k1 = Item("K1");
    k1->SetItemBegin(30);
    k1->SetItemEnd(32);
    Items()->SetSelectedItem(k1);
    planner->DoItemMoved(18, 20, 0, 30, 32, 0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("\"K1\""));
    ASSERT_NE(Item("K1"), nullptr) << "its record still exists";
    EXPECT_EQ(Item("K1")->ItemBegin(), 18) << "shown where the record has it";
    EXPECT_DOUBLE_EQ(StoredTime(file, "STARTTIME", "K1"), At(0, 9));

    otherPlanner.ReloadItems(); // the other source filters again
    ASSERT_TRUE(table->Filtered());
    planner->RemoveItem(Item("K1"));
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_NE(Item("K1"), nullptr) << "an item whose record was not deleted comes back";
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "2");
    otherPlanner.SetItemSource(nullptr);
}

// Disabling the data source quiets the grids during a batch; the planner
// keeps its items, and an insert made meanwhile gets its record.
TEST_F(DEZevorarTest, ADisabledDataSourceStillShowsAndStores)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "one");
    MakePlanner();
    table->Open();
    data->SetEnabled(false);
    ASSERT_NE(Item("K1"), nullptr);
    planner->Grid()->SetSelection(TGridRect{2, 20, 2, 23}); // position 1, 10:00 to 12:00
    TPlannerItem* item = planner->AddItemAtSelection();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->RecordKey.isEmpty());
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "2");
    // Enabling reloads: the item is freed and its record comes back as a new one.
    const QString key = item->RecordKey;
    data->SetEnabled(true);
    EXPECT_NE(Item(key), nullptr) << "and it survives the next load";
    EXPECT_EQ(Items()->Count(), 2);
}

// A source that cannot store an item says so instead of leaving an item
// that looks stored and is gone at the next load.
TEST_F(DEZevorarTest, AnInsertThatCannotBeStoredRaisesAndLeavesNoItem)
{
    const std::function<void(TDBDaySource&, TTable&)> faults[] = {
        [](TDBDaySource&, TTable& t) { t.Close(); },
        [](TDBDaySource& s, TTable&) { s.SetStartTimeField(QString()); },
        [](TDBDaySource& s, TTable&) { s.SetDataSource(nullptr); },
    };
    const char* reasons[] = {"closed", "start or end time field", "no data source"};
    MakePlanner();
    for (size_t i = 0; i < std::size(faults); ++i) {
        SCOPED_TRACE(reasons[i]);
        SetUpDemoSource(*source, data.get());
        table->Open();
        faults[i](*source, *table);
        const int before = Items()->Count();
        for (bool atSelection : {false, true}) {
            try {
                if (atSelection)
                    planner->AddItemAtSelection();
                else
                    planner->CreateNewItem();
                ADD_FAILURE() << "stored nowhere without an error";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromLatin1(reasons[i]))) << e.Message().toStdString();
            }
            EXPECT_EQ(Items()->Count(), before);
        }
        table->Close();
    }
}

namespace {

class TRoomPlanner : public TDEZevorar {
public:
    QString ClassName() const override { return QStringLiteral("TRoomPlanner"); }
};

} // namespace

TEST(DEZevorarTitle, TheCaptionShowsTheClassName)
{
    TDEZevorar plain;
    plain.ensurePolished();
    EXPECT_EQ(plain.Caption()->Title(), "TDEZevorar");
    TRoomPlanner rooms;
    rooms.ensurePolished();
    EXPECT_EQ(rooms.Caption()->Title(), "TRoomPlanner");
    TRoomPlanner titled;
    titled.Caption()->SetTitle("Rooms");
    titled.ensurePolished();
    EXPECT_EQ(titled.Caption()->Title(), "Rooms") << "a title the application gave stays";
}
