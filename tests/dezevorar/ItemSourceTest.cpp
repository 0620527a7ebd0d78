// The data-bound planner and the item source framework: attaching and
// refusing sources, removal, hooks with and without a source, the Active
// switch, and stepping through the days.
#include "tests/dezevorar/DEZevorarFixture.h"

#include "dezevorar/TDEZevorarDataLink.h"
#include "platform/controls/MessageBox.h"
#include "platform/core/Exceptions.h"
#include "planner/model/TNavigatorButtons.h"
#include "planner/model/TPlannerHeader.h"
#include "platform/controls/TSpeedButton.h"
#include "planner/view/TItemEditors.h"
#include "platform/controls/TInplaceMemo.h"

#include <QApplication>

#include <QTest>

using namespace dztest;

namespace {

// A source that counts what its planner asks of it.
class CountingSource : public TItemSource {
public:
    // One counter per overridden operation. Each override only counts, so the planner's own
    // bookkeeping is all that is tested.
    int loads = 0, writes = 0, inserts = 0, selects = 0, deletes = 0, nexts = 0, prevs = 0, plannerChanges = 0;
    // Holds the changed item only if it still has an index when DeleteItem runs, that is, if it
    // has not yet been freed.
    TPlannerItem* deletedWhileAlive = nullptr;
    // Runs inside GoNext, so a test can record whether the source steps before the planner's event
    // fires.
    std::function<void()> onNext;

    void LoadItems() override { ++loads; }
    void WriteItem() override { ++writes; }
    void InsertItem() override { ++inserts; }
    void SelectItem() override { ++selects; }
    void DeleteItem(TDEZevorar* APlanner) override
    {
        ++deletes;
        TPlannerItem* item = APlanner->Items()->ChangedItem();
        if (item && item->Index() >= 0)
            deletedWhileAlive = item;
    }
    void GoNext() override
    {
        ++nexts;
        if (onNext)
            onNext();
    }
    void GoPrev() override { ++prevs; }
    void PlannerChanged() override { ++plannerChanges; }
};

class MessageLog {
public:
    // Every message request is logged and answered with mrOk, so nothing waits for a user.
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

} // namespace

TEST(ItemSourceFramework, ASourceFeedsOnePlannerOnly)
{
    MessageLog messages;
    CountingSource source;
    TDEZevorar first, second;
    first.SetItemSource(&source);
    TPlannerItem* kept = first.Items()->Add();
    EXPECT_EQ(source.Planner(), &first);
    // Attaching loads once.
    EXPECT_EQ(source.loads, 1);

    // The second planner is refused with a message, and the first keeps both its source and its
    // items.
    second.SetItemSource(&source);
    EXPECT_EQ(messages.texts, QStringList{"Cannot assign itemsource to multiple TDEZevorar components"});
    EXPECT_EQ(second.ItemSource(), nullptr);
    EXPECT_EQ(first.ItemSource(), &source);
    EXPECT_EQ(source.Planner(), &first);
    EXPECT_EQ(first.Items()->Count(), 1);
    EXPECT_EQ(first.Items()->Items(0), kept);

    // The same source again is accepted: re-attached and reloaded.
    first.SetItemSource(&source);
    EXPECT_EQ(messages.texts.size(), 1);
    // The source has heard of its planner twice: at the first attach and at the re-attach.
    EXPECT_EQ(source.plannerChanges, 2);
    EXPECT_EQ(source.loads, 2);
    EXPECT_EQ(first.Items()->Count(), 0) << "a reload starts from an empty planner";

    // None: the planner empties and the source is free for another planner.
    first.Items()->Add();
    // Detaching clears the items and the source's planner, so the second planner can then take the
    // source without a message.
    first.SetItemSource(nullptr);
    EXPECT_EQ(first.Items()->Count(), 0);
    EXPECT_EQ(source.Planner(), nullptr);
    second.SetItemSource(&source);
    EXPECT_EQ(source.Planner(), &second);
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST(ItemSourceFramework, FreeingEitherSideLeavesNoDanglingReference)
{
    auto source = std::make_unique<CountingSource>();
    auto planner = std::make_unique<TDEZevorar>();
    planner->SetItemSource(source.get());
    planner->Items()->Add();
    // Destroying the source clears the planner's reference and empties its items.
    source.reset();
    EXPECT_EQ(planner->ItemSource(), nullptr);
    EXPECT_EQ(planner->Items()->Count(), 0);

    source = std::make_unique<CountingSource>();
    planner->SetItemSource(source.get());
    // Destroying the planner detaches it. That is the second planner change after the attach.
    planner.reset();
    EXPECT_EQ(source->Planner(), nullptr);
    EXPECT_EQ(source->plannerChanges, 2);
}

TEST(ItemSourceFramework, HooksRecordTheChangedItemWithAndWithoutSource)
{
    // The same steps run with and without a source. The changed item must be tracked either way.
    for (const bool withSource : {false, true}) {
        SCOPED_TRACE(withSource ? "with source" : "without source");
        CountingSource source;
        TDEZevorar planner;
        if (withSource)
            planner.SetItemSource(&source);
        QStringList events;
        planner.OnItemMove = [&](TObject*, TPlannerItem*, int, int, int, int, int, int) { events << "move"; };
        planner.OnItemSize = [&](TObject*, TPlannerItem*, int, int, int, int, int) { events << "size"; };
        planner.OnItemEndEdit = [&](TObject*, TPlannerItem*) { events << "endedit"; };
        planner.OnItemSelect = [&](TObject*, TPlannerItem*) { events << "select"; };
        TPlannerItems* items = planner.Items();
        TPlannerItem* a = items->Add();
        TPlannerItem* b = items->Add();

        items->SetSelectedItem(a);
        // DoItemMoved takes its item from the selection, which is a.
        planner.DoItemMoved(0, 1, 0, 2, 3, 0);
        EXPECT_EQ(items->ChangedItem(), a);
        planner.DoItemEndEdit(b);
        EXPECT_EQ(items->ChangedItem(), b);
        // DoItemSized also uses the selected item a, even though b was the last changed item.
        planner.DoItemSized(0, 1, 0, 2);
        EXPECT_EQ(items->ChangedItem(), a);
        planner.DoItemSelect(b);
        EXPECT_EQ(items->ChangedItem(), b);
        a->CommitChange();
        EXPECT_EQ(items->ChangedItem(), a);
        TPlannerItem* c = planner.CreateNewItem();
        EXPECT_EQ(items->ChangedItem(), c);
        EXPECT_EQ(items->Count(), 3);
        planner.RemoveItem(b);
        EXPECT_EQ(items->Count(), 2);
        EXPECT_EQ(items->ChangedItem(), nullptr) << "the freed item is forgotten";

        // Only the four grid hooks reach the application. CommitChange, CreateNewItem and
        // RemoveItem fire none of these events.
        EXPECT_EQ(events, (QStringList{"move", "endedit", "size", "select"}));
        if (withSource) {
            // Four writes: move, end edit, size and CommitChange. Selecting, inserting and
            // deleting each have their own call.
            EXPECT_EQ(source.writes, 4);
            EXPECT_EQ(source.selects, 1);
            EXPECT_EQ(source.inserts, 1);
            EXPECT_EQ(source.deletes, 1);
            EXPECT_EQ(source.deletedWhileAlive, b) << "the source deletes before the item is freed";
        }
    }
}

TEST(ItemSourceFramework, NextAndPrevStepTheSourceBeforeTheEvent)
{
    CountingSource source;
    TDEZevorar planner;
    planner.SetItemSource(&source);
    QStringList order;
    source.onNext = [&] { order << "source"; };
    planner.OnPlannerNext = [&](TObject*) { order << "event"; };
    planner.DoPlannerNext();
    EXPECT_EQ(order, (QStringList{"source", "event"}));
    planner.DoPlannerPrev();
    EXPECT_EQ(source.prevs, 1);
}

TEST(ItemSourceFramework, ActiveSuspendsThroughTheCounter)
{
    CountingSource source;
    TDEZevorar planner;
    planner.SetItemSource(&source);
    planner.Items()->Add();
    // Switching off empties the planner and raises the update counter to 1.
    source.SetActive(false);
    EXPECT_EQ(planner.Items()->Count(), 0);
    EXPECT_EQ(source.UpdateCount(), 1);
    source.SetActive(false);
    EXPECT_EQ(source.UpdateCount(), 1) << "the same value twice does nothing";
    const int loads = source.loads;
    source.SetActive(true);
    EXPECT_EQ(source.UpdateCount(), 0);
    EXPECT_EQ(source.loads, loads + 1) << "re-activation reloads";
    source.SetActive(true);
    EXPECT_EQ(source.loads, loads + 1);

    // Reactivation while an operation still holds the counter waits for it.
    source.SetActive(false);
    // BeginUpdate raises the counter to 2. Switching back on brings it to 1, which is still held,
    // so no reload happens.
    source.BeginUpdate();
    source.SetActive(true);
    EXPECT_EQ(source.loads, loads + 1);
    source.EndUpdate();
    // The first EndUpdate reaches zero, and the second must not go below it.
    source.EndUpdate();
    EXPECT_EQ(source.UpdateCount(), 0) << "never below zero";
}

// --- the day source's switch and days -------------------------------------------

TEST_F(DEZevorarTest, SuspendedDaySourceIgnoresChangesButStillInsertsAndDeletes)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "one");
    MakePlanner();
    table->Open();
    source->SetActive(false);
    EXPECT_EQ(Items()->Count(), 0);

    // A stray item carrying K1's key. While the source is off, its write is dropped and moving the
    // cursor onto K1 does not sync it either.
    TPlannerItem* stray = Items()->Add();
    stray->RecordKey = "K1";
    stray->SetCaptionText("not written");
    stray->CommitChange();
    EXPECT_EQ(file.Query("SELECT SUBJECT FROM plandb WHERE PLANNERKEY = 'K1'"), "one");
    GoTo("K1");
    EXPECT_EQ(stray->CaptionText(), "not written") << "the link's sync is blocked";

    // Inserts and deletes still reach the file while the source is off: 1 record becomes 2, then
    // back to 1.
    TPlannerItem* inserted = planner->CreateNewItem();
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "2");
    planner->RemoveItem(inserted);
    EXPECT_EQ(file.Query("SELECT COUNT(*) FROM plandb"), "1");

    // Switching on reloads from the file, so only K1 remains, with its stored subject.
    source->SetActive(true);
    ASSERT_EQ(Items()->Count(), 1);
    EXPECT_EQ(Items()->Items(0)->CaptionText(), "one");
}

TEST_F(DEZevorarTest, NextAndPrevStepTheDayAndReloadBeforeTheApplicationHears)
{
    // Records D-1 to D4, one per day from Day0-1 to Day0+4, all 09:00–10:00.
    for (int d = -1; d <= 4; ++d)
        file.AddRow(QStringLiteral("D%1").arg(d), At(d, 9), At(d, 10));
    MakePlanner();
    table->Open();
    QStringList seen;
    int queries = 0;
    source->OnChangeQuery = [&](TObject* sender) {
        EXPECT_EQ(sender, source.get());
        ++queries;
    };
    // Records the items the application sees when the event fires. Each one is listed as
    // key@position, where position is the day's offset from the source's day, sorted.
    planner->OnPlannerNext = planner->OnPlannerPrev = [&](TObject*) {
        QStringList keys;
        for (int i = 0; i < Items()->Count(); ++i)
            keys << QStringLiteral("%1@%2").arg(Items()->Items(i)->RecordKey).arg(Items()->Items(i)->ItemPos());
        keys.sort();
        seen << keys.join(' ');
    };
    planner->DoPlannerNext();
    EXPECT_DOUBLE_EQ(source->Day(), Day0 + 1);
    planner->DoPlannerNext();
    planner->DoPlannerPrev();
    planner->DoPlannerPrev();
    planner->DoPlannerPrev();
    // Three days are shown from the current day: after the first Next, the day is Day0+1 and shows
    // D1, D2 and D3. Every step reloads and fires OnChangeQuery, five times in all.
    EXPECT_EQ(seen, (QStringList{"D1@0 D2@1 D3@2", "D2@0 D3@1 D4@2", "D1@0 D2@1 D3@2", "D0@0 D1@1 D2@2",
                                 "D-1@0 D0@1 D1@2"}));
    EXPECT_EQ(queries, 5);

    // After +1, +1, -1, -1, -1 the day is Day0-1, so one step of -2 gives Day0-3. An increment of
    // 0 leaves the day where it is.
    source->SetDayIncrement(-2);
    planner->DoPlannerNext();
    EXPECT_DOUBLE_EQ(source->Day(), Day0 - 3);
    source->SetDayIncrement(0);
    planner->DoPlannerNext();
    EXPECT_DOUBLE_EQ(source->Day(), Day0 - 3);
}

TEST_F(DEZevorarTest, TheNavigatorButtonsStepTheDays)
{
    file.AddRow("D0", At(0, 9), At(0, 10));
    file.AddRow("D1", At(1, 9), At(1, 10));
    MakePlanner();
    table->Open();
    // The header is shown as well, because the buttons sit beside it.
    planner->Header()->SetVisible(true); // the buttons flank the header
    planner->NavigatorButtons()->SetVisible(true);
    planner->resize(500, 400);
    planner->show();
    ASSERT_TRUE(planner->NextButton()->isVisible());
    // (8, 8) lies inside the button. One Next and then two Prevs give Day0-1.
    QTest::mouseClick(planner->NextButton(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_DOUBLE_EQ(source->Day(), Day0 + 1);
    QTest::mouseClick(planner->PrevButton(), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(planner->PrevButton(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_DOUBLE_EQ(source->Day(), Day0 - 1);
}

TEST_F(DEZevorarTest, AnInplaceEditIsStoredInTheNotes)
{
    file.AddRow("K1", At(0, 9), At(0, 10), "subject", "old notes");
    MakePlanner();
    table->Open();
    planner->resize(500, 600);
    planner->show();
    // The planner is shown and made the active window so the in-place editor can open and take
    // keys.
    QApplication::setActiveWindow(planner.get());
    TPlannerItem* item = Item("K1");
    ASSERT_NE(item, nullptr);
    planner->EditItem(item);
    TInplaceMemo* memo = planner->Editors().Memo();
    ASSERT_TRUE(memo && memo->isVisible());
    QTest::keyClicks(memo, "new notes");
    // Moving focus to the grid ends the edit. processEvents lets that focus change be handled
    // before the file is read.
    planner->Grid()->setFocus();
    QApplication::processEvents();
    // The notes hold the text's lines, each ended by a line break.
    EXPECT_EQ(file.Query("SELECT NOTES FROM plandb WHERE PLANNERKEY = 'K1'"), "new notes\r\n");
}

TEST_F(DEZevorarTest, SettingTheDayStoresAWholeDayAndReloadsOnAnyChange)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K1");
    item->SetCaptionText("local change");
    // The same day keeps the items, so the local caption survives.
    source->SetDay(Day0);
    EXPECT_EQ(Item("K1"), item) << "the same value does not reload";
    // 0.75 is 18:00. The day is cut to Day0, but the value differed, so the items reload and the
    // record's empty subject returns.
    source->SetDay(Day0 + 0.75);
    EXPECT_DOUBLE_EQ(source->Day(), Day0);
    ASSERT_NE(Item("K1"), nullptr);
    EXPECT_EQ(Item("K1")->CaptionText(), "") << "a value with a time part reloads the same date";
}

TEST_F(DEZevorarTest, BareDatasetSourceNeverCreatesItems)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    // The base dataset source, with only key and time fields set, loads nothing.
    TDBItemSource bare;
    bare.SetKeyField("PLANNERKEY");
    bare.SetStartTimeField("STARTTIME");
    bare.SetEndTimeField("ENDTIME");
    bare.SetDataSource(data.get());
    TDEZevorar p;
    p.SetItemSource(&bare);
    table->Open();
    GoTo("K1");
    EXPECT_EQ(p.Items()->Count(), 0);
    p.Items()->Add();
    int queries = 0;
    bare.OnChangeQuery = [&](TObject*) { ++queries; };
    // A load empties the planner even with an item added by hand, and the query change is
    // announced once.
    p.DoPlannerNext();
    EXPECT_EQ(p.Items()->Count(), 0);
    EXPECT_EQ(queries, 1);
}

TEST_F(DEZevorarTest, LinkNotificationsNeedANamedKeyField)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    MakePlanner();
    table->Open();
    // With an empty key field, scrolling the table causes no error.
    source->SetKeyField("");
    EXPECT_NO_THROW(table->Next()) << "a source without a key field is not set up and stays quiet";
    // A key field the table lacks raises EDatabaseError on the next scroll.
    source->SetKeyField("NO_SUCH_KEY");
    EXPECT_THROW(table->First(), EDatabaseError);
}

TEST_F(DEZevorarTest, SettingTheSameDataSourceDoesNotReload)
{
    file.AddRow("K1", At(0, 9), At(0, 10));
    MakePlanner();
    table->Open();
    TPlannerItem* item = Item("K1");
    // Setting the data source it already has keeps the same item object.
    source->SetDataSource(data.get());
    EXPECT_EQ(Item("K1"), item);
    source->SetSubjectField("NOTES");
    EXPECT_EQ(Item("K1"), item) << "field names do not reload";
    // Removing the data source empties the planner.
    source->SetDataSource(nullptr);
    EXPECT_EQ(Items()->Count(), 0);
}
