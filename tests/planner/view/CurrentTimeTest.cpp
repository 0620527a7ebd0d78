// The current-time timer: which slot is current, which items are active,
// and which rows repaint when the time moves on.
#include "tests/planner/view/PlannerFixture.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <vector>

namespace {

// Collects what the grid repaints.
class PaintRecorder : public QObject {
public:
    // Adds every paint region of the watched object to painted. Returning false lets the grid
    // still handle the event.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

class CurrentTime : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // The handler hands out now, so a test moves the clock by assigning it. Activation and
        // deactivation are logged in the order they happen.
        planner->OnGetCurrentTime = [this](TObject*, TDateTime& time) { time = now; };
        planner->OnItemActivate = [this](TObject*, TPlannerItem* item) { events.push_back({item, true}); };
        planner->OnItemDeActivate = [this](TObject*, TPlannerItem* item) { events.push_back({item, false}); };
    }
    TDateTime now = EncodeDate(2026, 3, 4) + EncodeTime(9, 40, 0, 0); // slot 19 at 30 minutes
    std::vector<std::pair<TPlannerItem*, bool>> events;
};

} // namespace

// The timer runs while either ShowCurrent or ShowCurrentItem is on, and stops only when both are
// off.
TEST_F(CurrentTime, TheTimerRunsOnlyWhileSomethingFollowsTheTime)
{
    EXPECT_FALSE(planner->TimerRunning());
    planner->Display()->SetShowCurrent(true);
    EXPECT_TRUE(planner->TimerRunning());
    planner->Display()->SetShowCurrent(false);
    planner->Display()->SetShowCurrentItem(true);
    EXPECT_TRUE(planner->TimerRunning());
    planner->Display()->SetShowCurrentItem(false);
    EXPECT_FALSE(planner->TimerRunning());
}

TEST_F(CurrentTime, WithShowCurrentOnlyNoItemIsActivated)
{
    TPlannerItem* item = AddItem(18, 21);
    planner->Display()->SetShowCurrent(true);
    // ShowCurrent marks the slot but activates no item, so neither the item's state nor the event
    // log changes.
    planner->TimerTick();
    EXPECT_TRUE(planner->IsCurrentSlot(19));
    EXPECT_FALSE(item->Active());
    EXPECT_TRUE(events.empty());
}

TEST_F(CurrentTime, ItemsFollowTheTimeTheHandlerGives)
{
    TPlannerItem* morning = AddItem(18, 21);       // 9:00 to 10:30
    TPlannerItem* later = AddItem(22, 24, 1);      // 11:00 to 12:00
    TPlannerItem* header = AddItem(18, 21, 2);
    header->SetInHeader(true);
    planner->Display()->SetShowCurrentItem(true);
    // At 9:40, slot 19 lies inside the morning item's 18 to 21. At 11:15, slot 22 lies in the
    // later item's 22 to 24.
    planner->TimerTick();
    EXPECT_TRUE(morning->Active());
    EXPECT_FALSE(later->Active());
    EXPECT_FALSE(header->Active()); // the header's items do not follow
    now = EncodeDate(2026, 3, 4) + EncodeTime(11, 15, 0, 0);
    planner->TimerTick();
    EXPECT_FALSE(morning->Active());
    EXPECT_TRUE(later->Active());
    using Event = std::pair<TPlannerItem*, bool>;
    // The old item is deactivated before the new one is activated.
    EXPECT_EQ(events, (std::vector<Event>{{morning, true}, {morning, false}, {later, true}}));
    // Switching the items off lets every item go.
    planner->Display()->SetShowCurrentItem(false);
    EXPECT_FALSE(later->Active());
}

TEST_F(CurrentTime, TheRowThatStoppedBeingCurrentRepaints)
{
    // The first tick at 9:40 makes slot 19 current before the recorder is installed, so only the
    // repaints caused by the second tick are collected.
    planner->resize(400, 2000); // every row in view
    planner->Display()->SetShowCurrent(true);
    planner->show();
    QApplication::processEvents();
    planner->TimerTick(); // 9:40: slot 19
    QApplication::processEvents();
    PaintRecorder recorder;
    planner->Grid()->installEventFilter(&recorder);
    now = EncodeDate(2026, 3, 4) + EncodeTime(11, 5, 0, 0); // slot 22
    planner->TimerTick();
    QApplication::processEvents();
    planner->Grid()->removeEventFilter(&recorder);
    const TPlannerGeometry geometry = planner->Geometry();
    // Both the row that stopped being current and the one that became current must be repainted;
    // each is tested at its cell's centre.
    for (int slot : {19, 22}) {
        const TCellIndex cell = geometry.CellOf({slot, 0});
        const TRect r = planner->Grid()->CellRect(cell.Col, cell.Row);
        EXPECT_TRUE(recorder.painted.contains(QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2))) << slot;
    }
    // Rows far from either are left alone.
    const TCellIndex far = geometry.CellOf({40, 0});
    const TRect r = planner->Grid()->CellRect(far.Col, far.Row);
    EXPECT_FALSE(recorder.painted.contains(QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
}

TEST_F(CurrentTime, AFuturePeriodHasNoCurrentSlotAndNoActiveItem)
{
    // The period lies in April while the clock stays on 4 March, so the time falls before every
    // slot.
    planner->Mode()->SetPlannerType(plDayPeriod);
    planner->Mode()->SetPeriod(EncodeDate(2026, 4, 1), EncodeDate(2026, 4, 10));
    TPlannerItem* first = AddItem(0, 2);
    planner->Display()->SetShowCurrentItem(true);
    planner->TimerTick();
    EXPECT_FALSE(planner->IsCurrentSlot(0));
    EXPECT_FALSE(first->Active());
}

TEST_F(CurrentTime, APaintAsksForTheTimeOnce)
{
    planner->Display()->SetShowCurrent(true);
    int asked = 0;
    planner->OnGetCurrentTime = [&](TObject*, TDateTime& time) {
        ++asked;
        time = now;
    };
    // Across the repaint and the rendering into an image, the handler is expected to be asked
    // exactly once, so a single time value serves every cell.
    planner->Grid()->Repaint();
    QImage image(planner->Grid()->Width(), planner->Grid()->Height(), QImage::Format_RGB32);
    planner->Grid()->render(&image);
    EXPECT_EQ(asked, 1);
}
