// The control base: timers by identifier, the exception boundary, key and
// mouse translation, capture, cursors and alignment.
#include "platform/controls/InputState.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/TCustomControl.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/core/Exceptions.h"
#include "tests/controls/ProbeGrid.h"
#include "tests/support/Render.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Records what the control base passes to each virtual, and can throw from the key and paint
// handlers.
class RecordingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<int> ticks;
    std::vector<Word> keys;
    std::vector<TShiftState> keyShifts;
    std::vector<QChar> chars;
    std::vector<TMouseButton> downs;
    std::vector<TShiftState> downShifts;
    // GetKeyState(VK_SHIFT) read inside KeyDown. It is negative while Shift is held in the current
    // event.
    std::vector<short> shiftKeyStates;
    int dblClicks = 0;
    int resizes = 0;
    bool throwOnKey = false;
    bool throwOnPaint = false;

    using TCustomControl::Timer;

protected:
    void Timer(int ID) override { ticks.push_back(ID); }
    // Throws before recording, so a failing key press leaves no entry in keys.
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        if (throwOnKey)
            throw EInvalidOperation("Key handler failed");
        keys.push_back(Key);
        keyShifts.push_back(Shift);
        shiftKeyStates.push_back(GetKeyState(VK_SHIFT));
        TCustomControl::KeyDown(Key, Shift);
    }
    void KeyPress(QChar& Key) override { chars.push_back(Key); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        downs.push_back(Button);
        downShifts.push_back(Shift);
        TCustomControl::MouseDown(Button, Shift, X, Y);
    }
    void DblClick() override { ++dblClicks; }
    void Resize() override { ++resizes; }
    void Paint() override
    {
        if (throwOnPaint)
            throw std::runtime_error("Paint failed");
        TCustomControl::Paint();
    }
};

// Counts the Qt timers registered for the object, to check that timer identifiers do not pile up
// real timers.
int qtTimersOf(QObject* object)
{
    return static_cast<int>(QAbstractEventDispatcher::instance()->registeredTimers(object).size());
}

// Collects the messages that would have been shown in a box.
class MessageLog {
public:
    // Installs a scoped message handler for its own lifetime that records each text and answers
    // mrOk.
    MessageLog()
        : handler_([this](const TMessageRequest& r) {
            texts.push_back(r.Text);
            return mrOk;
        })
    {
    }
    std::vector<QString> texts;

private:
    // Declared after texts, so it is built after texts and torn down before it; the handler never
    // writes to a destroyed vector.
    TScopedMessageHandler handler_;
};

TEST(TCustomControlTimers, RestartingAnIdKeepsOneTimer)
{
    RecordingControl control;
    EXPECT_TRUE(control.SetTimer(1, 5));
    // Setting identifier 1 again restarts its timer, so ids 1 and 2 give two Qt timers, not three.
    EXPECT_TRUE(control.SetTimer(1, 5));
    EXPECT_TRUE(control.SetTimer(2, 5));
    EXPECT_EQ(qtTimersOf(&control), 2);
    EXPECT_TRUE(control.TimerRunning(1));
    // At 5 ms intervals, four ticks within 2000 ms, with both identifiers among them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.ticks.size() >= 4; }, 2000));
    EXPECT_TRUE(std::count(control.ticks.begin(), control.ticks.end(), 1) > 0);
    EXPECT_TRUE(std::count(control.ticks.begin(), control.ticks.end(), 2) > 0);
}

TEST(TCustomControlTimers, KillStopsTheTimer)
{
    RecordingControl control;
    control.SetTimer(7, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !control.ticks.empty(); }, 2000));
    EXPECT_TRUE(control.KillTimer(7));
    EXPECT_FALSE(control.TimerRunning(7));
    EXPECT_EQ(qtTimersOf(&control), 0);
    control.ticks.clear();
    QTest::qWait(20);
    EXPECT_TRUE(control.ticks.empty());
    // KillTimer returns false for a stopped identifier and for one never set. SetTimer refuses a
    // negative interval.
    EXPECT_FALSE(control.KillTimer(7)); // not running any more
    EXPECT_FALSE(control.KillTimer(99));
    EXPECT_FALSE(control.SetTimer(3, -1));
}

TEST(TCustomControlExceptions, KeyHandlerFailureIsShownAndTheControlGoesOn)
{
    MessageLog log;
    RecordingControl control;
    control.show();
    control.throwOnKey = true;
    // The exception from KeyDown is caught. Its message is shown after the event loop runs, and
    // the next key press still reaches KeyDown.
    QTest::keyClick(&control, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Key handler failed");
    control.throwOnKey = false;
    QTest::keyClick(&control, Qt::Key_Up);
    ASSERT_EQ(control.keys.size(), 1u);
    EXPECT_EQ(control.keys[0], VK_UP);
}

TEST(TCustomControlExceptions, PaintFailureIsShownOnceWhileWaiting)
{
    MessageLog log;
    RecordingControl control;
    control.resize(50, 50);
    control.throwOnPaint = true;
    testsupport::renderWidget(control);
    // Two failing paints before the event loop runs give a single message.
    testsupport::renderWidget(control);
    EXPECT_TRUE(log.texts.empty()); // shown from the event loop, not inside paint
    QApplication::processEvents();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Paint failed");
    // A later failure is reported again.
    testsupport::renderWidget(control);
    QApplication::processEvents();
    EXPECT_EQ(log.texts.size(), 2u);
}

class ThrowingGrid : public ProbeGrid {
public:
    bool throwInDraw = false;
    bool throwInKey = false;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        if (throwInDraw && ACol == 2 && ARow == 2)
            throw EConvertError("Cell 2,2 cannot be drawn");
        ProbeGrid::DrawCell(ACol, ARow, ARect, AState);
    }
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        if (throwInKey)
            throw EDatabaseError("Record is locked");
        ProbeGrid::KeyDown(Key, Shift);
    }
};

TEST(TCustomControlExceptions, GridDrawCellAndKeyDownFailuresAreCaught)
{
    MessageLog log;
    ThrowingGrid grid;
    grid.show();
    grid.throwInDraw = true;
    // Cell (2, 2) throws partway through painting. The image still holds the cells painted before
    // it.
    const QImage image = testsupport::renderWidget(grid);
    grid.throwInDraw = false;
    QApplication::processEvents();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Cell 2,2 cannot be drawn");
    // Cells painted before the failure are there.
    EXPECT_EQ(testsupport::pixel(image, 20, 30), QColor(Qt::red));

    grid.throwInKey = true;
    QTest::keyClick(&grid, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(log.texts[1], "Record is locked");
    grid.throwInKey = false;
    QTest::keyClick(&grid, Qt::Key_Down);
    // The failing Down moved nothing, so one successful Down gives row 2.
    EXPECT_EQ(grid.Row(), 2);
}

TEST(TCustomControlExceptions, EventHandlerFailureIsCaught)
{
    MessageLog log;
    RecordingControl control;
    control.resize(50, 50);
    // A thrown value of a non-exception type is shown with the generic text.
    control.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw 42; };
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "An unknown error occurred.");
}

TEST(TCustomControlMessages, MessageDlgWithoutHandlerDoesNotBlockOffscreen)
{
    // With no handler installed, these dialogs return without blocking, each giving the result of
    // its first button.
    EXPECT_EQ(MessageDlg("Delete?", mtConfirmation, {mbYes, mbNo}), mrYes);
    EXPECT_EQ(MessageDlg("Stop", mtWarning, {mbCancel}), mrCancel);
}

TEST(TCustomControlMessages, ScopedHandlerRestoresThePreviousOne)
{
    std::vector<QString> outer;
    TScopedMessageHandler outerHandler([&](const TMessageRequest& r) {
        outer.push_back(r.Text);
        return mrOk;
    });
    {
        // The inner handler takes the message while in scope. When it is destroyed, the outer
        // handler becomes current again.
        MessageLog inner;
        ShowMessage("inner");
        EXPECT_EQ(inner.texts.size(), 1u);
    }
    ShowMessage("outer");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "outer");
}

TEST(TCustomControlInput, KeysAreTranslated)
{
    RecordingControl control;
    control.show();
    struct Case {
        Qt::Key key;
        Word vk;
    };
    // Return and keypad Enter both give VK_RETURN. Letter and digit keys give their upper-case
    // character codes.
    const Case cases[] = {
        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Up, VK_UP},         {Qt::Key_Down, VK_DOWN},
        {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Home, VK_HOME},   {Qt::Key_End, VK_END},
        {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_F2, VK_F2},         {Qt::Key_A, 'A'},          {Qt::Key_7, '7'},
        {Qt::Key_Space, VK_SPACE},
    };
    for (const Case& c : cases) {
        control.keys.clear();
        QTest::keyClick(&control, c.key);
        ASSERT_EQ(control.keys.size(), 1u) << c.key;
        EXPECT_EQ(control.keys[0], c.vk) << c.key;
    }
}

TEST(TCustomControlInput, ShiftStateAndKeyStateOfTheCurrentEvent)
{
    RecordingControl control;
    control.show();
    // The modifier keys come as keys of their own first.
    QTest::keyClick(&control, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Down);
    std::vector<size_t> downs;
    for (size_t i = 0; i < control.keys.size(); ++i)
        if (control.keys[i] == VK_DOWN)
            downs.push_back(i);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_NE(std::find(control.keys.begin(), control.keys.end(), VK_SHIFT), control.keys.end());
    EXPECT_EQ(control.keyShifts[downs[0]], (TShiftState{ssShift, ssCtrl}));
    EXPECT_EQ(control.keyShifts[downs[1]], TShiftState{});
    // The Shift key state is negative during the shifted Down and 0 during the plain one.
    EXPECT_LT(control.shiftKeyStates[downs[0]], 0);
    EXPECT_EQ(control.shiftKeyStates[downs[1]], 0);
}

TEST(TCustomControlInput, CharactersFollowKeys)
{
    RecordingControl control;
    control.show();
    QTest::keyClicks(&control, "ab");
    QTest::keyClick(&control, Qt::Key_Return);
    ASSERT_EQ(control.chars.size(), 3u);
    EXPECT_EQ(control.chars[0], QChar('a'));
    EXPECT_EQ(control.chars[1], QChar('b'));
    EXPECT_EQ(control.chars[2], QChar('\r'));
}

TEST(TCustomControlInput, MouseButtonsCaptureAndDoubleClick)
{
    RecordingControl control;
    control.resize(50, 50);
    control.show();
    // A right-button press captures the mouse until its release. The shift state includes both the
    // Shift key and ssRight.
    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_TRUE(control.MouseCapture());
    QTest::mouseRelease(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_FALSE(control.MouseCapture());
    ASSERT_EQ(control.downs.size(), 1u);
    EXPECT_EQ(control.downs[0], mbRight);
    EXPECT_EQ(control.downShifts[0], (TShiftState{ssShift, ssRight}));

    int clicks = 0;
    control.OnClick = [&](TObject*) { ++clicks; };
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(6, 6));
    // The press from mouseClick and the two presses from mouseDClick make three downs. Only the
    // second press of the double click carries ssDouble and fires DblClick.
    QTest::mouseDClick(&control, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(control.dblClicks, 1);
    EXPECT_EQ(clicks, 1); // the first press-release pair only
    ASSERT_EQ(control.downs.size(), 3u);
    EXPECT_FALSE(control.downShifts[1].Contains(ssDouble));
    EXPECT_TRUE(control.downShifts[2].Contains(ssDouble));
}

TEST(TCustomControlInput, ExplicitCaptureIsReleased)
{
    RecordingControl control;
    control.resize(50, 50);
    control.show();
    // SetCapture makes the control Qt's mouse grabber, and ReleaseCapture clears it.
    control.SetCapture();
    EXPECT_TRUE(control.MouseCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), &control);
    control.ReleaseCapture();
    EXPECT_FALSE(control.MouseCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(TCustomControlProperties, CursorsMapToQtShapes)
{
    RecordingControl control;
    struct Case {
        TCursor cursor;
        Qt::CursorShape shape;
    };
    for (const Case c : {Case{crSizeAll, Qt::SizeAllCursor}, Case{crSizeNS, Qt::SizeVerCursor},
                         Case{crSizeWE, Qt::SizeHorCursor}, Case{crHandPoint, Qt::PointingHandCursor},
                         Case{crDrag, Qt::DragMoveCursor}, Case{crDefault, Qt::ArrowCursor}}) {
        control.SetCursor(c.cursor);
        EXPECT_EQ(control.Cursor(), c.cursor);
        EXPECT_EQ(control.cursor().shape(), c.shape) << c.cursor;
    }
}

TEST(TCustomControlProperties, ResizeAndBoundsOfAHiddenControl)
{
    RecordingControl control;
    control.SetBounds(3, 4, 60, 70);
    // A hidden control gets Resize from SetBounds immediately.
    EXPECT_EQ(control.resizes, 1); // at once, not when shown
    EXPECT_EQ(control.Left(), 3);
    EXPECT_EQ(control.Top(), 4);
    EXPECT_EQ(control.Width(), 60);
    EXPECT_EQ(control.Height(), 70);
    // A negative width is clamped to 0.
    control.SetBounds(3, 4, -5, 70);
    EXPECT_EQ(control.Width(), 0);
}

TEST(TCustomControlProperties, AChildOfAShownWindowShowsToo)
{
    QWidget parent;
    parent.show();
    auto* control = new RecordingControl(nullptr, &parent);
    EXPECT_TRUE(control->isVisible());
    control->SetVisible(false);
    EXPECT_FALSE(control->isVisible());
    control->SetParent(nullptr);
    // Reparenting does not show the control again, because its own Visible flag stays false.
    control->SetParent(&parent); // keeps its own Visible flag
    EXPECT_FALSE(control->isVisible());
    control->SetVisible(true);
    EXPECT_TRUE(control->isVisible());
}

TEST(TCustomControlProperties, ClientAndScreenPointsConvertBothWays)
{
    QWidget parent;
    parent.move(100, 50);
    auto* control = new RecordingControl(nullptr, &parent);
    control->SetBounds(10, 20, 30, 30);
    parent.show();
    // The control sits at (10, 20) in its parent, so its (3, 4) is the parent's (13, 24) mapped to
    // the screen. The reverse mapping gives (3, 4) back.
    const TPoint screen = control->ClientToScreen(TPoint(3, 4));
    EXPECT_EQ(screen, TPoint::FromQPoint(parent.mapToGlobal(QPoint(13, 24))));
    EXPECT_EQ(control->ScreenToClient(screen), TPoint(3, 4));
}

TEST(TCustomControlProperties, PaintFillsWithColor)
{
    RecordingControl control;
    control.resize(20, 20);
    control.SetColor(clRed);
    const QImage image = testsupport::renderWidget(control);
    // All 20×20 = 400 pixels take the control's colour.
    EXPECT_EQ(testsupport::countPixels(image, Qt::red), 400);
}

TEST(TCustomControlProperties, AlignedChildrenShareTheParent)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    auto* top = new RecordingControl;
    auto* left = new RecordingControl;
    auto* client = new RecordingControl;
    for (RecordingControl* c : {top, left, client})
        c->SetParent(&parent);
    top->SetHeight(20);
    top->SetAlign(alTop);
    left->SetWidth(30);
    left->SetAlign(alLeft);
    client->SetAlign(alClient);
    // top takes the full width at 20 pixels high. left sits below it, 30 wide and 100-20 = 80
    // high. client fills the remaining 170×80.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 20));
    EXPECT_EQ(left->geometry(), QRect(0, 20, 30, 80));
    EXPECT_EQ(client->geometry(), QRect(30, 20, 170, 80));
    parent.resize(300, 150);
    // Delivers posted events so the geometry is read after the resize is handled.
    QApplication::sendPostedEvents();
    // At 300×150, client becomes 300-30 = 270 wide and 150-20 = 130 high.
    EXPECT_EQ(client->geometry(), QRect(30, 20, 270, 130));
    top->SetVisible(false);
    // Hiding top gives its strip back at once, so client starts at y 0 with the full height.
    EXPECT_EQ(client->geometry(), QRect(30, 0, 270, 150));
}

TEST(TCustomControlProperties, OwnerAndParentAreSeparate)
{
    auto* owner = new RecordingControl;
    QWidget parent;
    auto* child = new RecordingControl(owner, &parent);
    EXPECT_EQ(child->Owner(), owner);
    EXPECT_EQ(child->Parent(), &parent);
    // The child counts as one of the owner's components, while its widget parent is a separate
    // object.
    EXPECT_EQ(owner->ComponentCount(), 1);
    // The owner decides the lifetime: the child leaves its parent with it.
    delete owner;
    EXPECT_TRUE(parent.findChildren<RecordingControl*>().isEmpty());
}

class HintControl : public TCustomControl {
protected:
    // Refuses the hint from x = 25 onward. Otherwise it sets the text to the cursor's x and the
    // colour to yellow.
    bool HintShow(THintInfo& HintInfo) override
    {
        if (HintInfo.CursorPos.X >= 25)
            return false;
        HintInfo.HintStr = QString("Item at %1").arg(HintInfo.CursorPos.X);
        HintInfo.HintColor = clYellow;
        return true;
    }
};

// Sends a ToolTip help event synchronously with the local point and its screen position, as Qt
// does when the mouse rests.
void requestHint(QWidget& widget, QPoint pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &help);
}

TEST(TCustomControlHints, HintShowDecidesTextAndWhetherAHintShows)
{
    HintControl control;
    control.resize(50, 50);
    control.show();
    requestHint(control, QPoint(10, 10));
    EXPECT_FALSE(QToolTip::isVisible()); // ShowHint is off
    control.SetShowHint(true);
    requestHint(control, QPoint(10, 10));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Item at 10");
    // x = 40 is past 25, so HintShow refuses and the visible tooltip is taken down.
    requestHint(control, QPoint(40, 10));
    // Qt takes a hint down after a short fade delay.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST(TCustomControlHints, DefaultHintIsTheHintProperty)
{
    RecordingControl control;
    control.resize(50, 50);
    control.show();
    control.SetShowHint(true);
    control.SetHint("Plain hint");
    requestHint(control, QPoint(5, 5));
    EXPECT_EQ(QToolTip::text(), "Plain hint");
    // Hides the current hint so the next test starts without one.
    TCustomControl::CancelHint();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST(TCustomControlHints, MarkupInAHintIsShownAsTextNeverRendered)
{
    RecordingControl control;
    control.resize(50, 50);
    control.show();
    control.SetShowHint(true);
    // Rendered as rich text, the tag would make Qt read the file.
    control.SetHint("<img src=\"file:///etc/hostname\"> & <b>bold</b>");
    requestHint(control, QPoint(5, 5));
    const QString shown = QToolTip::text();
    EXPECT_FALSE(shown.contains("<img")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("<b>")) << shown.toStdString();
    // Every "<", ">" and "&" is shown as an entity, so the tooltip displays the markup as literal
    // text.
    EXPECT_TRUE(shown.contains("&lt;img src=\"file:///etc/hostname\"&gt; &amp; &lt;b&gt;bold&lt;/b&gt;"))
        << shown.toStdString();
    TCustomControl::CancelHint();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

} // namespace
