// In-process drag and drop between controls: the drag-over states a target
// hears, drops in target pixels, refusals, thresholds, Escape, the cursor,
// controls freed by handlers, and a drag made of real mouse events.
#include "platform/controls/MessageBox.h"
#include "platform/controls/TCustomControl.h"
#include "platform/controls/TDragManager.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Names each drag state for the log; any value outside the three states logs as "?".
const char* stateName(TDragState s)
{
    switch (s) {
    case dsDragEnter: return "enter";
    case dsDragMove: return "move";
    case dsDragLeave: return "leave";
    }
    return "?";
}

// Records what the drag tells it into a log shared by all controls of a test.
class DragProbe : public TCustomControl {
public:
    // Passes no owner, so the window it is parented to deletes it. The log is held by reference,
    // so the vector must outlive the probe.
    DragProbe(std::string name, std::vector<std::string>& log, QWidget* parent)
        : TCustomControl(nullptr, parent), name_(std::move(name)), log_(log)
    {
    }

    // Written into Accept on every DragOver, after the base class has run, so this flag alone
    // decides acceptance. Its default refuses every drag.
    bool accept = false;
    // Runs inside DragOver after the entry is logged (may free controls).
    std::function<void(TDragState)> onOver;
    // Runs after the base DragDrop and the log entry. It is copied before the call, like onOver,
    // because it may free this control.
    std::function<void()> onDrop;
    // Click and MouseUp below only count and do not call the base, so these counters show whether
    // the drag consumed a press or a release.
    int clicks = 0;
    int mouseUps = 0;

protected:
    // The base runs first so its default acceptance and OnDragOver run. The test's accept flag
    // then overrides both, and the hook runs last.
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override
    {
        TCustomControl::DragOver(Source, X, Y, State, Accept);
        // Each entry reads as name, state and the point in this control's client pixels, e.g. "a
        // enter 10,20".
        log_.push_back(name_ + " " + stateName(State) + " " + std::to_string(X) + "," + std::to_string(Y));
        Accept = accept;
        // A copy: the hook may free this control and with it the member.
        if (auto hook = onOver)
            hook(State);
    }
    void DragDrop(TObject* Source, int X, int Y) override
    {
        // " no source" is appended only for a null Source. No expected log has it, so every
        // checked drop carried its source.
        log_.push_back(name_ + " drop " + std::to_string(X) + "," + std::to_string(Y) +
                       (Source ? "" : " no source"));
        TCustomControl::DragDrop(Source, X, Y);
        if (auto hook = onDrop)
            hook();
    }
    // Logged before the base runs, so in the mouse tests "source start" comes before any enter.
    void DoStartDrag() override
    {
        log_.push_back(name_ + " start");
        TCustomControl::DoStartDrag();
    }
    void DoEndDrag(TObject* Target, int X, int Y) override
    {
        // The target is logged as a probe's name, "?" for another object, or "none" for null.
        // Ended drags that found no target log 0,0.
        const auto* t = dynamic_cast<DragProbe*>(Target);
        log_.push_back(name_ + " end " + (t ? t->name_ : std::string(Target ? "?" : "none")) + " " +
                       std::to_string(X) + "," + std::to_string(Y));
        TCustomControl::DoEndDrag(Target, X, Y);
    }
    void Click() override { ++clicks; }
    void MouseUp(TMouseButton, TShiftState, int, int) override { ++mouseUps; }

private:
    // Used in DoEndDrag to name the target.
    std::string name_;
    // Shared by all probes in a test. The fixture declares the log before the window, so the
    // window and its probes are destroyed first.
    std::vector<std::string>& log_;
};

// A window with a source on the left and two targets beside it, placed away
// from the screen origin so that window and screen pixels differ.
class DragDropTest : public ::testing::Test {
protected:
    // Puts the real pointer at the screen corner, outside the window placed at (150, 120), so it
    // starts over no control.
    void SetUp() override
    {
        QCursor::setPos(0, 0);
        // With the bounds below, source covers window x 0–100, a 120–220 and b 240–340, all with
        // top 0 and height 100. Gaps lie at 100–120 and 220–240.
        window.setGeometry(150, 120, 400, 150);
        source = new DragProbe("source", log, &window);
        source->SetBounds(0, 0, 100, 100);
        a = new DragProbe("a", log, &window);
        a->SetBounds(120, 0, 100, 100);
        b = new DragProbe("b", log, &window);
        b->SetBounds(240, 0, 100, 100);
        window.show();
        // An ASSERT in SetUp stops the test if the window is never exposed, since screen mapping
        // needs a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // Ends any drag a test left running so the next test starts with none, then checks the
        // drag cursor was removed.
        TDragManager::Cancel();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The drag manager takes screen points; this maps a point in a widget's pixels to the screen.
    static QPoint at(QWidget* w, int x, int y) { return w->mapToGlobal(QPoint(x, y)); }

    // BeginDrag(true) starts at once, without a threshold. The log is cleared so expectations
    // cover only what follows the start.
    void startDrag()
    {
        source->BeginDrag(true);
        ASSERT_TRUE(source->Dragging());
        log.clear();
    }

    std::vector<std::string> log;
    QWidget window;
    DragProbe* source = nullptr;
    DragProbe* a = nullptr;
    DragProbe* b = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(DragDropTest, TargetIsTheEnabledControlUnderTheScreenPoint)
{
    // FindTarget takes a screen point and returns the control under it, or null.
    EXPECT_EQ(TDragManager::FindTarget(at(a, 5, 5)), a);
    EXPECT_EQ(TDragManager::FindTarget(at(b, 99, 99)), b);
    // Window point (110, 50) lies in the gap between source and a.
    EXPECT_EQ(TDragManager::FindTarget(at(&window, 110, 50)), nullptr); // the window itself is no control
    // A plain child widget leads to the control it sits in.
    auto* inner = new QWidget(a);
    inner->setGeometry(10, 10, 20, 20);
    inner->show();
    EXPECT_EQ(TDragManager::FindTarget(at(a, 15, 15)), a);
    // A disabled control hands the drag to its enabled parent control.
    auto* nested = new DragProbe("nested", log, b);
    nested->SetBounds(10, 10, 30, 30);
    nested->SetEnabled(false);
    EXPECT_EQ(TDragManager::FindTarget(at(b, 15, 15)), b);
    b->SetEnabled(false);
    // b's (50, 50) is outside nested, so b itself is hit. A disabled control with no enabled
    // parent control gives no target, and the window is not used.
    EXPECT_EQ(TDragManager::FindTarget(at(b, 50, 50)), nullptr);
}

TEST_F(DragDropTest, TargetsHearEnterMoveAndLeaveInOrder)
{
    a->accept = true;
    b->accept = true;
    startDrag();
    // The first point over a target sends only an enter, not an enter followed by a move.
    TDragManager::MoveTo(at(a, 10, 20));
    TDragManager::MoveTo(at(a, 11, 21));
    // Leaving a sends a's leave at the new point in a's pixels: b's (5, 6) is window (245, 6),
    // minus a's left of 120, giving 125,6.
    TDragManager::MoveTo(at(b, 5, 6));
    // Window (110, 50) minus b's left of 240 gives b's leave at -130,50.
    TDragManager::MoveTo(at(&window, 110, 50)); // between the controls
    TDragManager::MoveTo(at(b, 7, 8));
    // A drop at a new point first sends a move there, then the drop, then the source's end with
    // the target and point.
    TDragManager::Drop(at(b, 9, 9));
    EXPECT_EQ(log, (Log{"a enter 10,20", "a move 11,21", "a leave 125,6", "b enter 5,6", "b leave -130,50",
                        "b enter 7,8", "b move 9,9", "b drop 9,9", "source end b 9,9"}));
    EXPECT_FALSE(source->Dragging());
    EXPECT_FALSE(TDragManager::Active());
}

TEST_F(DragDropTest, DropPointIsInTheTargetsClientPixels)
{
    b->accept = true;
    // Drop coordinates subtract the client offset: b's (12, 17) becomes (10, 15).
    b->SetBorderStyle(bsSingle); // a 2-pixel sunken edge: client starts at (2, 2)
    startDrag();
    // The drop point is the first point over b, so b hears an enter but no move before the drop.
    TDragManager::Drop(at(b, 12, 17));
    EXPECT_EQ(log, (Log{"b enter 10,15", "b drop 10,15", "source end b 10,15"}));
}

TEST_F(DragDropTest, RefusedDropEndsWithoutDropAndWithNoTarget)
{
    a->accept = false;
    startDrag();
    TDragManager::MoveTo(at(a, 10, 10));
    EXPECT_FALSE(TDragManager::Accepted());
    // A refused target hears the move to the drop point and then a leave instead of a drop. The
    // source's end carries no target and 0,0.
    TDragManager::Drop(at(a, 12, 12));
    // Once the drag has ended, Drop logs nothing.
    TDragManager::Drop(at(a, 12, 12)); // no drag any more: nothing
    EXPECT_EQ(log, (Log{"a enter 10,10", "a move 12,12", "a leave 12,12", "source end none 0,0"}));
}

TEST_F(DragDropTest, DropOutsideAnyControlEndsWithNoTarget)
{
    a->accept = true;
    startDrag();
    TDragManager::MoveTo(at(a, 10, 10));
    // Window (110, 10) is in the gap, so a hears a leave at 110-120 = -10,10 and the drag ends
    // with no target.
    TDragManager::Drop(at(&window, 110, 10));
    EXPECT_EQ(log, (Log{"a enter 10,10", "a leave -10,10", "source end none 0,0"}));
}

// For controls with no DragOver override, the initial Accept is true only where an OnDragOver
// handler is assigned. listens' handler never sets Accept, yet the drag is accepted.
TEST_F(DragDropTest, AcceptStartsAsWhetherOnDragOverIsAssigned)
{
    // Plain controls: only the default operation and the events.
    TCustomControl listens(nullptr, &window);
    listens.SetBounds(0, 110, 100, 30);
    TCustomControl deaf(nullptr, &window);
    deaf.SetBounds(120, 110, 100, 30);
    int drops = 0;
    TObject* seenSource = nullptr;
    // Starts at leave, so seeing dsDragEnter at the check proves the handler ran for the first
    // visit.
    TDragState lastState = dsDragLeave;
    listens.OnDragOver = [&](TObject*, TObject* Source, int, int, TDragState State, bool&) {
        seenSource = Source;
        lastState = State;
    };
    // Counts only when Sender is listens, so a drop passed to the wrong control would not count.
    listens.OnDragDrop = [&](TObject* Sender, TObject*, int, int) { drops += Sender == &listens; };
    // deaf refuses, so it never receives the drop and drops stays at 1.
    deaf.OnDragDrop = [&](TObject*, TObject*, int, int) { ++drops; };
    startDrag();
    TDragManager::MoveTo(at(&deaf, 5, 5));
    EXPECT_FALSE(TDragManager::Accepted());
    TDragManager::MoveTo(at(&listens, 5, 5));
    EXPECT_TRUE(TDragManager::Accepted());
    EXPECT_EQ(seenSource, source);
    EXPECT_EQ(lastState, dsDragEnter);
    TDragManager::Drop(at(&listens, 6, 6));
    EXPECT_EQ(drops, 1);
}

TEST_F(DragDropTest, CursorShowsWhetherTheControlUnderTheMouseAccepts)
{
    a->accept = true;
    startDrag();
    TDragManager::MoveTo(at(a, 5, 5));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // An accepting target shows the move cursor, a refusing one the forbidden cursor. The override
    // is removed when the drag ends.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    TDragManager::MoveTo(at(b, 5, 5));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    TDragManager::Drop(at(b, 5, 5));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DragDropTest, EscapeCancelsTheDrag)
{
    a->accept = true;
    // Gives a the keyboard focus so the Escape key press goes to a.
    a->SetFocus();
    int keys = 0;
    a->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keys; };
    startDrag();
    TDragManager::MoveTo(at(a, 10, 10));
    QTest::keyClick(a, Qt::Key_Escape);
    // Escape cancels: a hears a leave at the last point, 10,10, and the source ends with no
    // target.
    EXPECT_EQ(log, (Log{"a enter 10,10", "a leave 10,10", "source end none 0,0"}));
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(keys, 0) << "the Escape that cancels a drag is the drag's";
    // With no drag running, Escape reaches a's OnKeyDown again.
    QTest::keyClick(a, Qt::Key_Escape);
    EXPECT_EQ(keys, 1);
}

TEST_F(DragDropTest, EndDragDropsOrCancelsWhereTheDragIs)
{
    a->accept = true;
    startDrag();
    TDragManager::MoveTo(at(a, 3, 4));
    // EndDrag(true) drops at the point where the drag already is, so no move entry comes before
    // the drop.
    source->EndDrag(true);
    EXPECT_EQ(log, (Log{"a enter 3,4", "a drop 3,4", "source end a 3,4"}));

    startDrag();
    TDragManager::MoveTo(at(a, 3, 4));
    // EndDrag(false) cancels at the current point instead.
    source->EndDrag(false);
    EXPECT_EQ(log, (Log{"a enter 3,4", "a leave 3,4", "source end none 0,0"}));

    startDrag();
    // Only the control whose drag is running can end it.
    a->EndDrag(true); // not a's drag
    EXPECT_TRUE(source->Dragging());
}

TEST_F(DragDropTest, OnlyOneDragRunsAtATime)
{
    startDrag();
    // A BeginDrag while another drag runs is ignored, and the source stays the first control.
    a->BeginDrag(true);
    EXPECT_TRUE(source->Dragging());
    EXPECT_FALSE(a->Dragging());
    EXPECT_EQ(TDragManager::Source(), source);
}

TEST_F(DragDropTest, SourceFreedDuringDragOverEndsTheDrag)
{
    a->accept = true;
    // Frees the source during a's first move. After that the drag is inactive, the cursor is
    // restored, and later moves and drops log nothing. There is no leave for a and no end for the
    // source.
    a->onOver = [&](TDragState State) {
        if (State == dsDragMove) {
            delete source;
            source = nullptr;
        }
    };
    startDrag();
    TDragManager::MoveTo(at(a, 10, 10));
    TDragManager::MoveTo(at(a, 11, 11));
    EXPECT_EQ(source, nullptr);
    EXPECT_FALSE(TDragManager::Active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TDragManager::MoveTo(at(b, 5, 5));
    TDragManager::Drop(at(a, 5, 5));
    EXPECT_EQ(log, (Log{"a enter 10,10", "a move 11,11"}));
}

TEST_F(DragDropTest, SourceFreedByTheDropIsNotToldOfTheEnd)
{
    a->accept = true;
    // The source freed by the drop handler gets no DoEndDrag, so the log stops at the drop.
    a->onDrop = [&] {
        delete source;
        source = nullptr;
    };
    startDrag();
    TDragManager::Drop(at(a, 10, 10));
    EXPECT_EQ(log, (Log{"a enter 10,10", "a drop 10,10"}));
}

TEST_F(DragDropTest, TargetFreedDuringDragOverIsForgotten)
{
    b->accept = true;
    a->accept = true;
    // a frees itself in its enter. Window (130, 10) is a's (10, 10).
    a->onOver = [&](TDragState State) {
        if (State == dsDragEnter) {
            delete a;
            a = nullptr;
        }
    };
    startDrag();
    TDragManager::MoveTo(at(&window, 130, 10)); // where a was
    EXPECT_EQ(a, nullptr);
    // The freed target is dropped: no target and no acceptance, even though a set Accept before
    // its hook ran. The drag keeps going.
    EXPECT_EQ(TDragManager::Target(), nullptr);
    EXPECT_FALSE(TDragManager::Accepted());
    EXPECT_TRUE(source->Dragging());
    TDragManager::Drop(at(b, 5, 5));
    // No leave is sent for the freed a. The drop at b is b's first point, so b hears an enter and
    // a drop with no move.
    EXPECT_EQ(log, (Log{"a enter 10,10", "b enter 5,5", "b drop 5,5", "source end b 5,5"}));
}

TEST_F(DragDropTest, TargetFreedByItsLeaveDoesNotStopTheDrag)
{
    // a keeps accept false. It frees itself in its leave, and the drag still moves on to b.
    a->onOver = [&](TDragState State) {
        if (State == dsDragLeave) {
            delete a;
            a = nullptr;
        }
    };
    b->accept = true;
    startDrag();
    TDragManager::MoveTo(at(a, 1, 1));
    TDragManager::MoveTo(at(b, 2, 2));
    TDragManager::Drop(at(b, 3, 3));
    // b's (2, 2) is window (242, 2), which is a's (122, 2).
    EXPECT_EQ(log, (Log{"a enter 1,1", "a leave 122,2", "b enter 2,2", "b move 3,3", "b drop 3,3",
                        "source end b 3,3"}));
}

TEST_F(DragDropTest, TargetFreedByItsDropIsReportedAsNoTarget)
{
    a->accept = true;
    // A target that frees itself in its drop is reported to the source as no target, with 0,0.
    a->onDrop = [&] {
        delete a;
        a = nullptr;
    };
    startDrag();
    TDragManager::Drop(at(a, 4, 4));
    EXPECT_EQ(log, (Log{"a enter 4,4", "a drop 4,4", "source end none 0,0"}));
}

TEST_F(DragDropTest, HandlerThatThrowsRefusesAndTheDragGoesOn)
{
    a->accept = true;
    // The hook throws after Accept was set true, yet the drag counts as refused and goes on to b.
    a->onOver = [](TDragState) { throw std::runtime_error("drag-over failed"); };
    b->accept = true;
    std::vector<QString> shown;
    // Collects message texts instead of showing a box.
    TScopedMessageHandler messages([&](const TMessageRequest& r) {
        shown.push_back(r.Text);
        return mrOk;
    });
    startDrag();
    TDragManager::MoveTo(at(a, 1, 1));
    EXPECT_FALSE(TDragManager::Accepted());
    EXPECT_TRUE(source->Dragging());
    TDragManager::Drop(at(b, 1, 1));
    EXPECT_EQ(log.back(), "source end b 1,1");
    // The failure message is shown from the event loop, so it appears only after posted events are
    // processed.
    QApplication::processEvents();
    EXPECT_EQ(shown, std::vector<QString>{"drag-over failed"});
}

TEST_F(DragDropTest, HandlerMayEndTheDragFromInside)
{
    a->accept = true;
    a->onOver = [&](TDragState State) {
        // Cancels the drag from inside a's enter.
        if (State == dsDragEnter)
            source->EndDrag(false);
    };
    startDrag();
    TDragManager::MoveTo(at(a, 1, 1));
    TDragManager::MoveTo(at(b, 1, 1));
    // The cancel from inside the enter handler sends a's leave and ends the
    // drag; the move to b is no drag any more.
    EXPECT_EQ(log, (Log{"a enter 1,1", "a leave 1,1", "source end none 0,0"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Real mouse input through the window, as the platform delivers it: the
// press grabs the mouse for the source, so the moves and the release over
// the targets reach the source, which drives the drag.
class MouseDragTest : public DragDropTest {
protected:
    // QTest mouse functions given the QWindow deliver events through the window as the platform
    // does, so the press's grab applies.
    QWindow* win() { return window.windowHandle(); }
    // Maps a point in a control's pixels to window pixels, the coordinates the window-level QTest
    // calls take.
    QPoint inWindow(QWidget* w, int x, int y) { return w->mapTo(&window, QPoint(x, y)); }
};

TEST_F(MouseDragTest, AutomaticDragRunsFromPressToRelease)
{
    source->SetDragMode(dmAutomatic);
    b->accept = true;
    QTest::mousePress(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    EXPECT_FALSE(source->Dragging()) << "a press alone starts no drag";
    // The first move past the threshold starts the drag and enters a at that same point.
    QTest::mouseMove(win(), inWindow(a, 10, 10));
    EXPECT_TRUE(source->Dragging());
    QTest::mouseMove(win(), inWindow(b, 20, 30));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, inWindow(b, 21, 31));
    // b's (20, 30) is window (260, 30), which is a's (140, 30). The release at a new point adds a
    // move before the drop.
    EXPECT_EQ(log, (Log{"source start", "a enter 10,10", "a leave 140,30", "b enter 20,30", "b move 21,31",
                        "b drop 21,31", "source end b 21,31"}));
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(source->clicks, 0);
    EXPECT_EQ(source->mouseUps, 0) << "the release was the drag's";
    // The drag gave up the mouse capture taken by the press.
    EXPECT_FALSE(source->MouseCapture());
    // The next plain click is a click again.
    QTest::mouseClick(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    EXPECT_EQ(source->clicks, 1);
    EXPECT_EQ(source->mouseUps, 1);
}

TEST_F(MouseDragTest, MoveBelowTheThresholdLeavesAClick)
{
    source->SetDragMode(dmAutomatic);
    const int threshold = QApplication::startDragDistance();
    // Needs a threshold of at least 2 so that threshold-1 is a real move that stays below it.
    ASSERT_GT(threshold, 1);
    QTest::mousePress(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    // A move of threshold-1 pixels does not arm the drag, so the release counts as a click with no
    // log entries.
    QTest::mouseMove(win(), inWindow(source, 10 + threshold - 1, 10));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, inWindow(source, 10 + threshold - 1, 10));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(source->clicks, 1);
    EXPECT_FALSE(source->Dragging());
    // The armed drag was given up with the release: moving now starts none.
    QTest::mouseMove(win(), inWindow(a, 10, 10));
    EXPECT_FALSE(TDragManager::Active());
}

TEST_F(MouseDragTest, ThresholdCountsFromThePress)
{
    // A manual BeginDrag with a threshold of 30 pixels, called from OnMouseDown at the press point
    // (10, 10).
    source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(false, 30); };
    QTest::mousePress(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    // 29 pixels from the press: no drag.
    QTest::mouseMove(win(), inWindow(source, 39, 10));
    EXPECT_FALSE(source->Dragging());
    // 30 pixels straight down from the press: the drag starts, so distance is measured from the
    // press point and a distance equal to 30 is enough.
    QTest::mouseMove(win(), inWindow(source, 10, 40));
    EXPECT_TRUE(source->Dragging());
    QTest::mouseRelease(win(), Qt::LeftButton, {}, inWindow(source, 10, 40));
    EXPECT_FALSE(source->Dragging());
    // The source is its own refusing target. The release at the last point adds no move, so the
    // drag goes from enter to leave and ends with no target.
    EXPECT_EQ(log, (Log{"source start", "source enter 10,40", "source leave 10,40", "source end none 0,0"}));
}

TEST_F(MouseDragTest, ManualModeStartsNoDragByItself)
{
    // The drag mode is never set here, and a press plus a move onto a starts no drag.
    QTest::mousePress(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    QTest::mouseMove(win(), inWindow(a, 10, 10));
    EXPECT_FALSE(TDragManager::Active());
    QTest::mouseRelease(win(), Qt::LeftButton, {}, inWindow(a, 10, 10));
    EXPECT_TRUE(log.empty());
}

TEST_F(MouseDragTest, EscapeDuringAMouseDragSwallowsTheRestOfThePress)
{
    source->SetDragMode(dmAutomatic);
    a->accept = true;
    QTest::mousePress(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    QTest::mouseMove(win(), inWindow(a, 10, 10));
    // Escape goes to the window and cancels the running drag.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(TDragManager::Active());
    QTest::mouseMove(win(), inWindow(a, 12, 12));
    // The rest of the press, a move and the release, is neither a click nor a MouseUp.
    QTest::mouseRelease(win(), Qt::LeftButton, {}, inWindow(source, 12, 12));
    EXPECT_EQ(log, (Log{"source start", "a enter 10,10", "a leave 10,10", "source end none 0,0"}));
    EXPECT_EQ(source->clicks, 0);
    EXPECT_EQ(source->mouseUps, 0);
}

TEST_F(MouseDragTest, SourceFreedWhileTheButtonIsHeld)
{
    source->SetDragMode(dmAutomatic);
    a->accept = true;
    // Frees the source on a's first move while the button is still held. Later moves and the
    // release start nothing and log nothing.
    a->onOver = [&](TDragState State) {
        if (State == dsDragMove) {
            delete source;
            source = nullptr;
        }
    };
    QTest::mousePress(win(), Qt::LeftButton, {}, inWindow(source, 10, 10));
    QTest::mouseMove(win(), inWindow(a, 10, 10));
    QTest::mouseMove(win(), inWindow(a, 11, 11));
    EXPECT_EQ(source, nullptr);
    QTest::mouseMove(win(), inWindow(b, 11, 11));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, inWindow(b, 11, 11));
    EXPECT_FALSE(TDragManager::Active());
    EXPECT_EQ(log, (Log{"source start", "a enter 10,10", "a move 11,11"}));
}

} // namespace
