// Two data-bound planners on one table, as the demo has them: a change
// written by the first source reaches the second planner through the
// dataset's notifications, in a fixed order, and never reloads the first.
#include "tests/dezevorar/DEZevorarFixture.h"

#include "platform/data/TDataLink.h"
#include "platform/data/TFieldDataLink.h"
#include "tests/support/Render.h"

#include "planner/view/TGridHitTest.h"

#include <QApplication>
#include <QTest>

using namespace dztest;

namespace {

// Prints the key, then the half-open slot range and the position, e.g. "K [18,20)@0". Slots are
// half hours, so 18 to 20 is 9:00 to 10:00 at the first position.
QString Describe(const TPlannerItem* item)
{
    return QStringLiteral("%1 [%2,%3)@%4").arg(item->RecordKey).arg(item->ItemBegin()).arg(item->ItemEnd()).arg(item->ItemPos());
}

// A day source that writes what happens to it into a shared log.
class LoggingDaySource : public TDBDaySource {
public:
    // The log is shared with the other source and the grid, and it is not owned. The fixture keeps
    // it alive for longer than the sources.
    LoggingDaySource(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}

    void ClearItems() override
    {
        *log_ << name_ + ".ClearItems";
        TDBDaySource::ClearItems();
    }
    void LoadItems() override
    {
        *log_ << name_ + ".LoadItems";
        TDBDaySource::LoadItems();
    }
    // Logs before and after the base call, so every notification the base write sets off lands
    // between the two entries. The closing entry reports UpdateCount, which the move test expects
    // to be back at 0.
    void WriteItem() override
    {
        // ChangedItem may be null; that case is logged as "nil".
        const TPlannerItem* changed = Planner()->Items()->ChangedItem();
        *log_ << name_ + ".WriteItem " + (changed ? changed->RecordKey : QStringLiteral("nil"));
        TDBDaySource::WriteItem();
        *log_ << name_ + QStringLiteral(".WriteItem done, updating %1").arg(UpdateCount());
    }
    void SyncRecord(const QString& Key) override
    {
        *log_ << name_ + ".SyncRecord " + Key;
        TDBDaySource::SyncRecord(Key);
    }
    // Logs after the base read, so the entry shows the values the item has just taken from the
    // record.
    void ReadItem() override
    {
        TDBDaySource::ReadItem();
        *log_ << name_ + ".ReadItem " + Describe(Planner()->Items()->ChangedItem());
    }

private:
    QString name_;
    QStringList* log_;
};

// A data-aware grid on the same data source: it logs each notification
// once, by kind.
class GridLink : public TDataLink {
public:
    explicit GridLink(QStringList* log) : log_(log) {}

protected:
    // Each notification kind gets its own line, so the expected log shows which kind the dataset
    // sent at each step.
    void DataSetChanged() override { *log_ << "grid changed"; }
    void DataSetScrolled(int) override { *log_ << "grid scrolled"; }
    // A null field means the whole record changed; otherwise the field's name is logged.
    void RecordChanged(TField* Field) override
    {
        *log_ << (Field ? "grid field " + Field->FieldName() : QStringLiteral("grid record"));
    }

private:
    QStringList* log_;
};

class TwoPlannersTest : public DEZevorarTest {
protected:
    void SetUp() override
    {
        DEZevorarTest::SetUp();
        // Both rows are on day 0: K0 from 8:00 to 9:00 and K from 9:00 to 10:00. K carries
        // "meeting" and "agenda", which the tests read back as its caption and its text.
        file.AddRow("K0", At(0, 8), At(0, 9), "first");
        file.AddRow("K", At(0, 9), At(0, 10), "meeting", "agenda", 0x00FFFF, 0, true);
        source1 = std::make_unique<LoggingDaySource>("S1", &log);
        source2 = std::make_unique<LoggingDaySource>("S2", &log);
        // Both sources share one data source and one day, so both planners show the same two rows.
        for (LoggingDaySource* s : {source1.get(), source2.get()}) {
            SetUpDemoSource(*s, data.get());
            s->SetDay(Day0);
        }
        planner1 = std::make_unique<TDEZevorar>();
        planner2 = std::make_unique<TDEZevorar>();
        planner1->SetItemSource(source1.get());
        planner2->SetItemSource(source2.get());
        // The grid uses the same data source, so its notifications interleave with the sources'
        // calls in one log.
        grid.SetDataSource(data.get());
        table->Open();
        // First makes K0 current; the move test expects that record to be current again
        // afterwards.
        table->First();
        // Cleared so that only the calls a test makes are compared.
        log.clear();
    }
    void TearDown() override
    {
        // Planners are released before the sources they point at, and both go before the base
        // fixture's own teardown, so no planner is left holding a released source.
        planner1.reset();
        planner2.reset();
        source1.reset();
        source2.reset();
        DEZevorarTest::TearDown();
    }

    QStringList log;
    // Declared after log, so the pointer it takes is to a list that is already constructed.
    GridLink grid{&log};
    std::unique_ptr<LoggingDaySource> source1, source2;
    std::unique_ptr<TDEZevorar> planner1, planner2;
};

} // namespace

TEST_F(TwoPlannersTest, AMoveReachesTheSecondPlannerInTheDocumentedOrder)
{
    TPlannerItem* item = planner1->Items()->FindKey("K");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(planner2->Items()->FindKey("K"), nullptr);
    // Logs the application's event so that its place in the order is checked too.
    planner1->OnItemMove = [&](TObject*, TPlannerItem*, int, int, int, int, int, int) { log << "OnItemMove"; };

    // The grid has moved the item to 13:00-14:00 of the second day.
    item->SetItemPos(1);
    item->SetItemBegin(26);
    item->SetItemEnd(28);
    planner1->Items()->SetSelectedItem(item);
    // The arguments are the old begin, end and position, then the new ones. They match the item's
    // [18,20)@0 before the grid moved it to [26,28)@1.
    planner1->DoItemMoved(18, 20, 0, 26, 28, 1);

    // Each field write reaches the second source on its own. After STARTTIME it reads [26,20)@1:
    // the new begin with the old end, because ENDTIME has not been written yet.
    const QStringList expected = {
        // 1. the hook: the application's event, then the source.
        "OnItemMove",
        "S1.WriteItem K",
        // 2. Locate makes K current; the first source's link drops it.
        "S2.SyncRecord K", "S2.ReadItem K [18,20)@0", "grid scrolled",
        // 3. Edit, then every field written, each re-read by the second source.
        "S2.SyncRecord K", "S2.ReadItem K [18,20)@0", "grid record",
        "S2.SyncRecord K", "S2.ReadItem K [26,20)@1", "grid field STARTTIME",
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid field ENDTIME",
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid field SUBJECT",
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid field NOTES",
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid field COLOR",
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid field CAPTION",
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid field IMAGE",
        // 4. Post: the posted values once more.
        "S2.SyncRecord K", "S2.ReadItem K [26,28)@1", "grid changed",
        // 5. back to the record that was current before.
        "S2.SyncRecord K0", "S2.ReadItem K0 [16,18)@0", "grid scrolled",
        // 6. the counter is down; the first planner was never reloaded.
        "S1.WriteItem done, updating 0",
    };
    // Joined into one string, so a mismatch prints the whole sequence at once.
    EXPECT_EQ(log.join("\n").toStdString(), expected.join("\n").toStdString());
    // The same pointer shows the first planner kept its item rather than rebuilding its list.
    EXPECT_EQ(planner1->Items()->FindKey("K"), item) << "the first planner kept its item";
    TPlannerItem* follower = planner2->Items()->FindKey("K");
    EXPECT_EQ(Describe(follower), "K [26,28)@1");
    EXPECT_EQ(follower->CaptionText(), "meeting");
    EXPECT_EQ(follower->Text()->Lines(), QStringList{"agenda"});
    EXPECT_EQ(CurrentKey(), "K0");
}

TEST_F(TwoPlannersTest, AnEditorsFieldWriteUpdatesTheItemsBeforeThePost)
{
    // An editor bound to SUBJECT, on the same data source as both sources.
    TFieldDataLink editor;
    editor.SetFieldName("SUBJECT");
    editor.SetDataSource(data.get());
    GoTo("K");
    // Edit puts the table into edit state on K.
    ASSERT_TRUE(editor.Edit());
    // The field change reaches both planners while the record is still unposted.
    editor.Field()->SetAsString("typed");
    EXPECT_EQ(table->State(), dsEdit) << "not posted yet";
    EXPECT_EQ(planner1->Items()->FindKey("K")->CaptionText(), "typed");
    EXPECT_EQ(planner2->Items()->FindKey("K")->CaptionText(), "typed");

    // 7:00 on day 2 is slot 14 at position 2. ENDTIME is unchanged, so the item reads [14,20)@2.
    Field("STARTTIME")->SetAsDateTime(At(2, 7));
    EXPECT_EQ(Describe(planner1->Items()->FindKey("K")), "K [14,20)@2");
    // Cancel drops the unposted values.
    table->Cancel();
    EXPECT_EQ(planner1->Items()->FindKey("K")->CaptionText(), "meeting") << "cancel shows the stored record again";
    EXPECT_EQ(Describe(planner1->Items()->FindKey("K")), "K [18,20)@0");
    // The stored row never saw "typed".
    EXPECT_EQ(file.Query("SELECT SUBJECT FROM plandb WHERE PLANNERKEY = 'K'"), "meeting");
}

TEST_F(TwoPlannersTest, InsertAndDeleteInOnePlannerFollowInTheOther)
{
    // The demo purges both planners after every delete.
    table->AfterDelete = [&](TDataSet*) {
        // Purging both sources after each delete is what takes the record out of the second
        // planner here.
        source1->PurgeItems();
        source2->PurgeItems();
    };
    // Rows 30 and 31 are two half-hour slots, and the new item is expected to begin at slot 30.
    planner1->Grid()->SetSelection(TGridRect{3, 30, 3, 31}); // position 2, 15:00 to 16:00
    TPlannerItem* added = planner1->AddItemAtSelection();
    added->Text()->SetLines({"Item created at runtime"});
    // Committing writes the record; the second planner picks it up from the dataset's
    // notifications.
    added->CommitChange();
    TPlannerItem* copy = planner2->Items()->FindKey(added->RecordKey);
    ASSERT_NE(copy, nullptr) << "the second planner follows the append";
    EXPECT_EQ(copy->ItemPos(), 2);
    EXPECT_EQ(copy->ItemBegin(), 30);
    EXPECT_EQ(copy->Text()->Lines(), QStringList{"Item created at runtime"});

    const QString key = added->RecordKey;
    // Cleared so that the LoadItems checks below cover only the removal.
    log.clear();
    planner1->RemoveItem(added);
    EXPECT_EQ(planner1->Items()->FindKey(key), nullptr);
    EXPECT_EQ(planner2->Items()->FindKey(key), nullptr) << "purged after the delete";
    // Only K0 and K are left.
    EXPECT_EQ(planner2->Items()->Count(), 2);
    EXPECT_FALSE(log.contains("S1.LoadItems"));
    EXPECT_FALSE(log.contains("S2.LoadItems"));
}

TEST_F(TwoPlannersTest, EachPlannerKeepsItsOwnDay)
{
    // Both rows start on day 0, so moving the first source's day forward empties the first planner
    // while the second keeps both rows.
    source1->SetDay(Day0 + 1);
    EXPECT_EQ(planner1->Items()->Count(), 0);
    EXPECT_EQ(planner2->Items()->Count(), 2);
    TPlannerItem* item = planner2->Items()->FindKey("K");
    item->SetItemPos(1);
    planner2->Items()->SetSelectedItem(item);
    // Same slots, moved from position 0 to 1, which in the second planner's days is Day0 + 1.
    planner2->DoItemMoved(18, 20, 0, 18, 20, 1);
    // The record now starts on Day0 + 1, which the first planner shows at position 0.
    ASSERT_NE(planner1->Items()->FindKey("K"), nullptr);
    EXPECT_EQ(planner1->Items()->FindKey("K")->ItemPos(), 0);
}

TEST_F(TwoPlannersTest, ARecordMovedOutOfTheSpanIsUpdatedInPlaceNotRemoved)
{
    // K turns green as it moves, so that its pixels cannot be taken for
    // those of the yellow K0.
    const QColor k0Colour(0xFF, 0xFF, 0x00);
    const QColor kColour(0x00, 0xC0, 0x00);
    GoTo("K");
    table->Edit();
    // Day 4 is the position the item is expected to report below.
    Field("STARTTIME")->SetAsDateTime(At(4, 9));
    Field("ENDTIME")->SetAsDateTime(At(4, 10));
    Field("COLOR")->SetAsInteger(0x00C000);
    table->Post();
    for (TDEZevorar* p : {planner1.get(), planner2.get()}) {
        SCOPED_TRACE(p == planner1.get() ? "first planner" : "second planner");
        TPlannerItem* item = p->Items()->FindKey("K");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ItemPos(), 4) << "past the last position, kept until the next load";
        EXPECT_EQ(item->Color(), TColor(0x00C000));
        p->show();
        p->resize(400, 500);
        // CellOf turns slot 16 at position 0 into a grid cell, and its row becomes the top row so
        // that K0 is on screen.
        p->Grid()->SetTopRow(p->Geometry().CellOf({16, 0}).Row); // 8:00 at the top
        const QImage image = testsupport::renderWidget(*p->Grid());
        // K0, 8:00 to 9:00 at position 0, is drawn in its cells.
        const int border = p->Grid()->BorderWidth();
        // Cell rectangles are measured inside the grid's border, while the rendered image includes
        // it, so each box is shifted by the border width.
        auto box = [&](int slot, int pos) {
            const TCellIndex cell = p->Geometry().CellOf({slot, pos});
            const TRect r = p->Grid()->CellRect(cell.Col, cell.Row);
            return QRect(r.Left + border, r.Top + border, r.Width(), r.Height());
        };
        // K0 covers slots 16 and 17, so its box is the union of those two cells.
        const QRect k0 = box(16, 0).united(box(17, 0));
        ASSERT_FALSE(k0.isEmpty()) << "K0's cells are shown";
        // More than half of that box must be K0's colour, which leaves room for whatever is drawn
        // over the fill.
        EXPECT_GT(testsupport::countPixels(image, k0Colour, k0), k0.width() * k0.height() / 2);
        // K, past the last position, is drawn nowhere.
        EXPECT_EQ(testsupport::countPixels(image, kColour), 0);
        p->hide();
    }
    // Saves the first planner's picture; nothing is checked on it.
    testsupport::saveArtifact(testsupport::renderWidget(*planner1), "dezevorar_out_of_span");
    source1->SetDay(Day0);
    // A reload rebuilds the list from the source's day, and K, now on day 4, is no longer in it.
    planner1->ReloadItems();
    EXPECT_EQ(planner1->Items()->FindKey("K"), nullptr);
}

TEST_F(TwoPlannersTest, AMouseDragWritesTheRecordOnceAndTheSecondPlannerFollows)
{
    // Used as a person would: the first planner on screen, the item
    // clicked, then dragged by its track to 11:00 of the second day.
    planner1->show();
    planner1->resize(500, 600);
    planner1->Display()->SetDisplayScale(20);
    QApplication::setActiveWindow(planner1.get());
    TPlannerGrid* grid1 = planner1->Grid();
    TPlannerItem* item = planner1->Items()->FindKey("K");
    ASSERT_NE(item, nullptr);
    const int begin = item->ItemBegin();
    // Scrolls so that the item is on screen before it is measured and clicked.
    grid1->SetTopRow(begin - 2);
    testsupport::renderWidget(*grid1);
    const TCellIndex cell = planner1->Geometry().CellOf({begin, item->ItemPos()});
    const TRect box = TGridHitTest(*planner1, *grid1).ItemBox(*item, {cell.Col, cell.Row});
    const int b = grid1->BorderWidth();
    // Horizontally centred, 8 pixels above the item's bottom, and shifted by the border like the
    // boxes in the span test.
    const QPoint inside((box.Left + box.Right) / 2 + b, box.Bottom - 8 + b);
    QTest::mouseClick(grid1, Qt::LeftButton, {}, inside);
    ASSERT_EQ(planner1->Items()->SelectedItem(), item);
    planner1->EndEdits();

    // The track is at the item's left edge: one pixel in from its left side, halfway down.
    const QPoint track(box.Left + 1 + b, (box.Top + box.Bottom) / 2 + b);
    // One position column wide, so the full move shifts the item by one position.
    const int across = grid1->ColWidths(planner1->Geometry().FirstPosCol());
    const int row = grid1->DefaultRowHeight();
    log.clear();
    QTest::mousePress(grid1, Qt::LeftButton, {}, track);
    // A halfway step first, then the full offset of one column and four rows.
    QTest::mouseMove(grid1, track + QPoint(across / 2, row));
    QTest::mouseMove(grid1, track + QPoint(across, 4 * row));
    EXPECT_EQ(log.filter("S1.WriteItem").size(), 0) << "nothing is written while dragging";
    QTest::mouseRelease(grid1, Qt::LeftButton, {}, track + QPoint(across, 4 * row));

    // Exactly one write, on release. With K's begin at 18, the item becomes [22,24)@1, which is
    // 11:00 to 12:00 on the second day.
    EXPECT_EQ(log.filter("S1.WriteItem K").size(), 1);
    EXPECT_EQ(Describe(item), QStringLiteral("K [%1,%2)@1").arg(begin + 4).arg(begin + 6));
    EXPECT_EQ(Describe(planner2->Items()->FindKey("K")), Describe(item)) << "the second planner follows";
    // The start is read back from the file as a day number and compared with At(1, 11) within a
    // small tolerance.
    const double start = file.QueryDouble("SELECT STARTTIME FROM plandb WHERE PLANNERKEY = 'K'");
    EXPECT_NEAR(start, At(1, 11), 1e-6) << "the record holds the new start";
}
