// The header control: section geometry, edge resizing, section drag and
// drop, clicks, the caption editor, painting, and handlers that change or
// free the header while it reports to them.
#include "platform/controls/MessageBox.h"
#include "platform/controls/THeader.h"
#include "platform/core/Exceptions.h"
#include "tests/support/Render.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

// Readable failures for the event logs.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using testsupport::boundsOf;
using testsupport::countPixels;
using testsupport::pixel;
using testsupport::renderWidget;
using testsupport::saveArtifact;

namespace {

// A header whose hooks a test can answer, and which can paint each section
// in a colour that names it, so a pixel tells which section painted there.
class ProbeHeader : public THeader {
public:
    using THeader::THeader;

    // Each hook is consulted by the matching override below; left empty, the override allows the
    // drag or drop, or falls back to THeader's own text and commit behaviour.
    std::function<bool(int)> canDrag;
    std::function<bool(int)> canDrop;
    std::function<QString(int)> editText;
    std::function<void(int, const QString&)> edited;
    // When false, PaintSection still records the call but leaves the drawing to THeader; painted
    // and paintedRects grow on every call in either mode, in paint order, so a test clears them
    // before the paint it wants to count.
    bool probeColours = false;
    std::vector<int> painted;
    std::vector<TRect> paintedRects;

    // The red channel carries the index and green 200 with blue 100 mark a probe colour: section 2
    // paints (25, 200, 100). The index fits in the channel only up to 25.
    static QColor SectionColour(int index) { return QColor(10 * index + 5, 200, 100); }
    static int SectionOfColour(QColor c)
    {
        // Inverts SectionColour by integer division: red 25 gives (25 - 5) / 10 = 2. Any pixel
        // without the green and blue marks, such as the header's own face, yields -1.
        return c.green() == 200 && c.blue() == 100 ? (c.red() - 5) / 10 : -1;
    }

protected:
    // An empty hook means yes, so every section can be dragged and dropped on unless a test
    // narrows it.
    bool CanDragSection(int index) const override { return canDrag ? canDrag(index) : true; }
    bool CanDropOnSection(int index) const override { return canDrop ? canDrop(index) : true; }
    QString SectionEditText(int index) const override
    {
        return editText ? editText(index) : THeader::SectionEditText(index);
    }
    void SectionEdited(int index, const QString& text) override
    {
        if (edited)
            edited(index, text);
        else
            THeader::SectionEdited(index, text);
    }
    // The index and rectangle are recorded before the mode is chosen, so the paint log is the same
    // whether the probe colours or the default painting are in use.
    void PaintSection(TCanvas& canvas, int index, const TRect& rect) override
    {
        painted.push_back(index);
        paintedRects.push_back(rect);
        if (!probeColours) {
            THeader::PaintSection(canvas, index, rect);
            return;
        }
        const QColor c = SectionColour(index);
        // The brush is set before FillRect, because the fill uses the canvas's current brush; RGB
        // packs the same channels that SectionOfColour later reads back from the image.
        canvas.Brush().SetColor(RGB(c.red(), c.green(), c.blue()));
        canvas.FillRect(rect);
    }
};

// Integer midpoint of a rectangle: section 1 at TRect(40, 0, 100, 20) gives (70, 10), well clear
// of both resize edges.
QPoint centerOf(const TRect& r)
{
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// What the header reported, in order, as text: "click 1", "drop 0>2", ...
struct EventLog {
    std::vector<QString> events;

    // Replaces whatever handlers the header had. The lambdas capture this, so the log must outlive
    // every report the header makes; the fixture owns both. A drop of section 0 on section 2 logs
    // "drop 0>2".
    void Attach(THeader& h)
    {
        h.OnClick = [this](TObject*, int s) { events.push_back(QString("click %1").arg(s)); };
        h.OnRightClick = [this](TObject*, int s) { events.push_back(QString("right %1").arg(s)); };
        h.OnDragDrop = [this](TObject*, int f, int t) { events.push_back(QString("drop %1>%2").arg(f).arg(t)); };
        h.OnSized = [this](TObject*, int s, int w) { events.push_back(QString("sized %1=%2").arg(s).arg(w)); };
        h.OnSectionEditStart = [this](TObject*, int s) { events.push_back(QString("edit %1").arg(s)); };
        h.OnSectionEditEnd = [this](TObject*, int s) { events.push_back(QString("end %1").arg(s)); };
    }
};

// The count is set before any width, because SetSectionWidth ignores indices outside the current
// count and those widths would be lost.
void SetWidths(THeader& h, const std::vector<int>& widths)
{
    h.SetSectionCount(static_cast<int>(widths.size()));
    for (size_t i = 0; i < widths.size(); ++i)
        h.SetSectionWidth(static_cast<int>(i), widths[i]);
}

// A shown header inside a window that also holds a line edit to move the
// focus to. The header is on the heap so that a test can free it.
class HeaderTest : public ::testing::Test {
public:
    // The line edit sits at y = 100, below the 20-pixel header, so focus can move to it without
    // covering any section. With widths 40, 60, 50 in 300 pixels the sections span 0..40, 40..100
    // and, stretched as the last shown, 100..300.
    void SetUp() override
    {
        window.resize(400, 200);
        other = new QLineEdit(&window);
        other->setGeometry(0, 100, 100, 20);
        header = new ProbeHeader(nullptr, &window);
        header->SetBounds(0, 0, 300, 20);
        header->Sections().SetLines({"One", "Two", "Three"});
        SetWidths(*header, {40, 60, 50});
        log.Attach(*header);
        window.show();
        window.activateWindow();
        // Lets the show and activation take effect before the first synthetic mouse or key event
        // is sent.
        QApplication::processEvents();
    }
    // data() is null when a handler already freed the header, since QPointer clears itself, and
    // deleting a null pointer does nothing.
    void TearDown() override { delete header.data(); }

    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(header, button, {}, p);
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(header, button, {}, p);
    }
    void move(QPoint p) { QTest::mouseMove(header, p); }
    // The release is skipped when the press alone freed the header, since QTest would otherwise be
    // handed a dangling widget.
    void click(QPoint p)
    {
        press(p);
        if (header) // a handler may have freed it
            release(p);
    }
    QPoint mid(int section) { return centerOf(header->SectionRect(section)); }

    QWidget window;
    QLineEdit* other = nullptr;
    // A guarded pointer, so tests can tell whether a handler deleted the header; the window still
    // parents it and would free it otherwise.
    QPointer<ProbeHeader> header;
    EventLog log;
};

using Events = std::vector<QString>;

} // namespace

// Geometry.

struct GeometryCase {
    const char* name;
    THeaderOrientation orientation;
    // The header is always 20 pixels across; only this extent along the axis varies between cases.
    int extent; // along the axis; 20 across
    int offset;
    std::vector<int> widths;
    // Zero-width sections have a real empty span such as {100, 100}, distinct from {-1, -1}, which
    // means not shown and an empty TRect.
    std::vector<std::pair<int, int>> spans; // expected [start, end) per section; {-1,-1}: TRect()
    // Index of the section that owns pixels at or past the far edge, or -1 when the offset leaves
    // nothing shown.
    int lastShown;
    int fixed = 0; // sections that never scroll
};

TEST(THeaderGeometry, SectionRectsAndLastShownSection)
{
    // In the first case the last section would end at 180 but is stretched to 300. At 101 pixels
    // the 1 pixel left after 40 + 60 is absorbed by section 1 and section 2 is not shown; at 102
    // the 2 pixels left over do show section 2. With one fixed section and offset 2, sections 1
    // and 2 are hidden and section 3 follows section 0 at 40, so the offset counts past the fixed
    // sections.
    const std::vector<GeometryCase> cases = {
        {"all fit, last stretched", hoHorizontal, 300, 0, {40, 60, 0, 50, 30},
         {{0, 40}, {40, 100}, {100, 100}, {100, 150}, {150, 300}}, 4},
        {"scrolled by one", hoHorizontal, 300, 1, {40, 60, 0, 50, 30},
         {{-1, -1}, {0, 60}, {60, 60}, {60, 110}, {110, 300}}, 4},
        {"scrolled past the end", hoHorizontal, 300, 5, {40, 60, 0, 50, 30},
         {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}, -1},
        {"cut at the far edge", hoHorizontal, 120, 0, {40, 60, 50, 30},
         {{0, 40}, {40, 100}, {100, 120}, {-1, -1}}, 2},
        {"within 2 px of the edge", hoHorizontal, 101, 0, {40, 60, 50},
         {{0, 40}, {40, 101}, {-1, -1}}, 1},
        {"2 px left over", hoHorizontal, 102, 0, {40, 60, 50},
         {{0, 40}, {40, 100}, {100, 102}}, 2},
        {"exactly filled", hoHorizontal, 100, 0, {40, 60, 50},
         {{0, 40}, {40, 100}, {-1, -1}}, 1},
        {"vertical", hoVertical, 300, 0, {40, 60, 0, 50, 30},
         {{0, 40}, {40, 100}, {100, 100}, {100, 150}, {150, 300}}, 4},
        {"vertical scrolled and cut", hoVertical, 90, 1, {40, 60, 50},
         {{-1, -1}, {0, 60}, {60, 90}}, 2},
        {"huge widths do not overflow", hoHorizontal, 300, 0, {2147483647, 2147483647},
         {{0, 300}, {-1, -1}}, 0},
        {"a fixed section stays while the rest scroll", hoHorizontal, 300, 2, {40, 60, 0, 50, 30},
         {{0, 40}, {-1, -1}, {-1, -1}, {40, 90}, {90, 300}}, 4, 1},
        {"a fixed section, not scrolled", hoHorizontal, 300, 0, {40, 60, 0, 50, 30},
         {{0, 40}, {40, 100}, {100, 100}, {100, 150}, {150, 300}}, 4, 1},
        {"two fixed, scrolled down by one", hoVertical, 300, 1, {40, 60, 0, 50, 30},
         {{0, 40}, {40, 100}, {-1, -1}, {100, 150}, {150, 300}}, 4, 2},
        {"fixed sections only", hoHorizontal, 300, 3, {40, 60, 0},
         {{0, 40}, {40, 300}, {-1, -1}}, 1, 2},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        THeader h;
        h.SetOrientation(c.orientation);
        if (c.orientation == hoHorizontal)
            h.SetBounds(0, 0, c.extent, 20);
        else
            h.SetBounds(0, 0, 20, c.extent);
        SetWidths(h, c.widths);
        // The offset is set before the fixed count; the case with three fixed-only sections and
        // offset 3 expects the offset to stand even though it passes the last section.
        h.SetSectionOffset(c.offset);
        h.SetFixedSections(c.fixed);
        EXPECT_EQ(h.LastShownSection(), c.lastShown);
        for (size_t i = 0; i < c.spans.size(); ++i) {
            const auto [a, b] = c.spans[i];
            TRect expected;
            // A negative start marks a hidden section, whose expected rectangle stays the
            // default-constructed empty TRect.
            if (a >= 0)
                expected = c.orientation == hoHorizontal ? TRect(a, 0, b, 20) : TRect(0, a, 20, b);
            EXPECT_EQ(h.SectionRect(static_cast<int>(i)), expected) << "section " << i;
        }
        // Indices just outside the list on either side also give an empty rectangle rather than
        // reading past the widths.
        EXPECT_EQ(h.SectionRect(-1), TRect());
        EXPECT_EQ(h.SectionRect(static_cast<int>(c.widths.size())), TRect());

        // Every pixel along the axis belongs to the section whose rectangle
        // holds it; before the first there is none, past the edge the last.
        for (int pos = -2; pos < c.extent + 5; ++pos) {
            // Pixels before 0 stay -1, pixels at or past the extent go to the last shown section,
            // and the rest go to the span holding them; an empty span holds no pixel, so
            // zero-width sections are never hit.
            int expected = -1;
            if (pos >= c.extent)
                expected = c.lastShown;
            for (size_t i = 0; i < c.spans.size() && pos >= 0; ++i)
                if (pos >= c.spans[i].first && pos < c.spans[i].second)
                    expected = static_cast<int>(i);
            // The other coordinate does not matter.
            const TPoint p = c.orientation == hoHorizontal ? TPoint(pos, 500) : TPoint(-7, pos);
            ASSERT_EQ(h.SectionAt(p), expected) << "at " << pos;
        }
    }
}

TEST(THeaderGeometry, ResizeEdges)
{
    THeader h;
    h.SetBounds(0, 0, 300, 20);
    // Edges are at 40 for sections 0 and 1 together, at 90 for section 2, and at 120 for section
    // 3; section 3 is stretched to 300 as the last shown, so it has no edge to grab.
    SetWidths(h, {40, 0, 50, 30});
    // Section 1 is collapsed at 40: the shared edge pulls it open again.
    struct Probe {
        int x;
        int section;
    } probes[] = {{36, -1}, {37, 1}, {39, 1}, {40, 1}, {42, 1}, {43, -1}, {86, -1}, {87, 2},
                  {89, 2}, {92, 2}, {93, -1}, {120, -1}, {127, -1}, {299, -1}};
    for (const Probe& p : probes)
        EXPECT_EQ(h.SectionEdgeAt(TPoint(p.x, 10)), p.section) << "x " << p.x;
    // Edges closer than the margin: the nearer one.
    SetWidths(h, {40, 4, 50});
    // With edges at 40 and 44, pixel 41 is 1 away from the first and 3 from the second; at 42 both
    // are 2 away and section 1's edge is chosen.
    EXPECT_EQ(h.SectionEdgeAt(TPoint(41, 5)), 0);
    EXPECT_EQ(h.SectionEdgeAt(TPoint(42, 5)), 1);
    // Vertical: along Y.
    h.SetOrientation(hoVertical);
    h.SetBounds(0, 0, 20, 300);
    // Only Y counts once vertical: y = 39 is 1 pixel before section 0's edge at 40 whatever X is,
    // and y = 10 is near no edge.
    EXPECT_EQ(h.SectionEdgeAt(TPoint(500, 39)), 0);
    EXPECT_EQ(h.SectionEdgeAt(TPoint(39, 10)), -1);
}

TEST(THeaderSections, CountsWidthsAndOffsetStayInRange)
{
    THeader h;
    h.SetSectionCount(3);
    EXPECT_EQ(h.SectionCount(), 3);
    EXPECT_EQ(h.Sections().Strings(2), "");
    h.SetSectionWidth(1, 25);
    // A negative width is stored as 0, and indices 3 and -1 are outside the three sections, so
    // those writes change nothing and reading them gives 0.
    h.SetSectionWidth(2, -10);
    h.SetSectionWidth(3, 99); // ignored
    h.SetSectionWidth(-1, 99);
    EXPECT_EQ(h.SectionWidth(1), 25);
    EXPECT_EQ(h.SectionWidth(2), 0);
    EXPECT_EQ(h.SectionWidth(3), 0);
    EXPECT_EQ(h.SectionWidth(-1), 0);
    // Widths follow the list: new sections start at 0, removed ones go.
    h.Sections().Add("D");
    EXPECT_EQ(h.SectionCount(), 4);
    EXPECT_EQ(h.SectionWidth(3), 0);
    h.SetSectionWidth(3, 7);
    // Shrinking to two and growing back to four drops section 3's width of 7, so the regrown
    // section starts again at 0 while section 1 keeps its 25.
    h.SetSectionCount(2);
    h.SetSectionCount(4);
    EXPECT_EQ(h.SectionWidth(1), 25);
    EXPECT_EQ(h.SectionWidth(3), 0);
    h.SetSectionCount(-3);
    EXPECT_EQ(h.SectionCount(), 0);
    h.SetSectionOffset(-4);
    EXPECT_EQ(h.SectionOffset(), 0);
    // With no sections left the offset still accepts 2, so nothing is shown and any point hits no
    // section.
    h.SetSectionOffset(2);
    EXPECT_EQ(h.SectionOffset(), 2);
    EXPECT_EQ(h.SectionAt(TPoint(5, 5)), -1);
}

// Resizing.

TEST_F(HeaderTest, DraggingAnEdgeResizesLiveAndReportsOnce)
{
    header->SetAllowResize(true);
    // At x = 20 no edge is near; x = 38 is inside the band of the edge at 40, and the header's
    // Cursor value is mirrored onto the Qt widget cursor.
    move(QPoint(20, 10));
    EXPECT_EQ(header->Cursor(), crDefault);
    move(QPoint(38, 10));
    EXPECT_EQ(header->Cursor(), crHSplit);
    EXPECT_EQ(header->cursor().shape(), Qt::SplitHCursor);
    move(QPoint(60, 10));
    EXPECT_EQ(header->Cursor(), crDefault);

    press(QPoint(38, 10)); // 2 px inside the edge at 40
    EXPECT_TRUE(header->Sizing());
    EXPECT_EQ(header->SizingSection(), 0);
    // The press was 2 pixels left of the edge, so the width follows the mouse plus 2: 70 + 2 = 72,
    // and section 1 moves to start at 72.
    move(QPoint(70, 10));
    EXPECT_EQ(header->SectionWidth(0), 72); // the grab point stays under the mouse
    EXPECT_EQ(header->SectionRect(1), TRect(72, 0, 132, 20));
    move(QPoint(-50, 10));
    EXPECT_EQ(header->SectionWidth(0), 1); // never below 1
    // 78 + 2 = 80. The split cursor stays while sizing even far from any edge.
    move(QPoint(78, 10));
    EXPECT_EQ(header->Cursor(), crHSplit);
    EXPECT_TRUE(log.events.empty()); // no click, no report while dragging
    release(QPoint(78, 10));
    EXPECT_FALSE(header->Sizing());
    EXPECT_FALSE(header->MouseCapture());
    EXPECT_EQ(header->SectionWidth(0), 80);
    EXPECT_EQ(log.events, (Events{"sized 0=80"}));

    // A press and release on the edge without a move changes nothing.
    log.events.clear();
    // The press lands exactly on the new edge at 80, but without a move the width stays and
    // OnSized is never raised.
    press(QPoint(80, 10));
    release(QPoint(80, 10));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(header->SectionWidth(0), 80);
}

TEST_F(HeaderTest, ResizingVerticallyAndCancelling)
{
    header->SetOrientation(hoVertical);
    // Sections now run down the Y axis: 0..40, 40..100 and 100..180, so y = 100 sits on section
    // 1's far edge.
    header->SetBounds(0, 0, 30, 180);
    header->SetAllowResize(true);
    move(QPoint(15, 100));
    EXPECT_EQ(header->Cursor(), crVSplit);
    press(QPoint(15, 100));
    // The press was exactly on the edge, so a 30-pixel move makes section 1 60 + 30 = 90 tall.
    move(QPoint(15, 130));
    EXPECT_EQ(header->SectionWidth(1), 90);
    // Escape puts the width back and reports nothing.
    QTest::keyClick(header, Qt::Key_Escape);
    EXPECT_FALSE(header->Sizing());
    EXPECT_EQ(header->SectionWidth(1), 60);
    release(QPoint(15, 130));
    EXPECT_TRUE(log.events.empty());

    // A move without the button (the release went elsewhere) cancels too.
    press(QPoint(15, 100));
    move(QPoint(15, 120));
    EXPECT_EQ(header->SectionWidth(1), 80);
    // Built by hand so the move says no button is held while the header still believes it is
    // sizing; the header takes that as a lost release and restores 60 without a report.
    QMouseEvent lost(QEvent::MouseMove, QPointF(15, 125), header->mapToGlobal(QPointF(15, 125)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header, &lost);
    EXPECT_FALSE(header->Sizing());
    EXPECT_EQ(header->SectionWidth(1), 60);
    release(QPoint(15, 125));
    EXPECT_TRUE(log.events.empty());
}

TEST_F(HeaderTest, ResizingTakesPrecedenceOverDragAndEdit)
{
    header->SetAllowResize(true);
    header->SetSectionDragDrop(true);
    header->SetSectionEdit(true);
    // Pixel 41 is 1 past the edge at 40 and inside section 1, yet resizing is chosen over starting
    // a drag or an edit there.
    press(QPoint(41, 10));
    EXPECT_TRUE(header->Sizing());
    EXPECT_FALSE(header->Dragging());
    EXPECT_FALSE(header->Editing());
    // The grab was 1 pixel past the edge, so moving to 51 gives 51 - 1 = 50, reported once on
    // release.
    move(QPoint(51, 10));
    release(QPoint(51, 10));
    EXPECT_EQ(log.events, (Events{"sized 0=50"}));
    // Without AllowResize the same press is an ordinary click.
    header->SetAllowResize(false);
    log.events.clear();
    // After the resize section 1 spans 50..110, so mid(1) is x = 80, clear of every edge.
    click(mid(1));
    EXPECT_EQ(header->Cursor(), crDefault);
    EXPECT_TRUE(header->Editing());
    // With dragging on, the editor waits for the release.
    EXPECT_EQ(log.events, (Events{"click 1", "edit 1"}));
}

// Dragging sections.

TEST_F(HeaderTest, DroppingASectionOnAnotherReportsOnce)
{
    header->SetSectionDragDrop(true);
    // A drag starts on the press itself, captures the mouse and shows the drag cursor at once; the
    // press also reports the click.
    press(mid(0));
    EXPECT_TRUE(header->Dragging());
    EXPECT_EQ(header->DragSection(), 0);
    EXPECT_TRUE(header->MouseCapture());
    EXPECT_EQ(header->Cursor(), crDrag);
    move(mid(1));
    move(mid(2));
    release(mid(2));
    EXPECT_FALSE(header->Dragging());
    EXPECT_FALSE(header->MouseCapture());
    EXPECT_EQ(header->Cursor(), crDefault);
    EXPECT_EQ(log.events, (Events{"click 0", "drop 0>2"}));
}

TEST_F(HeaderTest, DropsThatReportNothing)
{
    header->SetSectionDragDrop(true);
    // Section 1 refuses to be dragged and section 2 refuses drops, so each case below isolates one
    // reason a drop is not reported.
    header->canDrag = [](int i) { return i != 1; };
    header->canDrop = [](int i) { return i != 2; };
    struct Case {
        const char* name;
        QPoint from;
        QPoint to;
        bool drags;
    } cases[] = {
        {"on itself", QPoint(20, 10), QPoint(30, 5), true},
        {"below the header", QPoint(20, 10), QPoint(120, 40), true},
        {"left of the header", QPoint(120, 10), QPoint(-5, 10), true},
        {"past the far edge", QPoint(20, 10), QPoint(310, 10), true},
        {"on a section that refuses", QPoint(20, 10), QPoint(120, 10), true},
        {"from a section that refuses", QPoint(70, 10), QPoint(20, 10), false},
        {"from the 2-px rim", QPoint(1, 10), QPoint(70, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        press(c.from);
        EXPECT_EQ(header->Dragging(), c.drags);
        move(c.to);
        release(c.to);
        EXPECT_FALSE(header->Dragging());
        EXPECT_EQ(log.events.size(), 1u); // the click only
    }
    // The allowed drop works with the same hooks.
    log.events.clear();
    // Section 2 may be dragged even though nothing may be dropped on it, and the release on
    // section 0 reports the drop without any move in between.
    press(mid(2));
    release(mid(0));
    EXPECT_EQ(log.events, (Events{"click 2", "drop 2>0"}));
}

TEST_F(HeaderTest, EscapeAndLostCaptureCancelADrag)
{
    header->SetSectionDragDrop(true);
    press(mid(0));
    QTest::keyClick(header, Qt::Key_Escape);
    EXPECT_FALSE(header->Dragging());
    EXPECT_EQ(header->Cursor(), crDefault);
    release(mid(2));

    press(mid(0));
    // After capture is taken away the next move finds the drag abandoned and ends it.
    header->ReleaseCapture(); // someone else took the mouse
    move(mid(1));
    EXPECT_FALSE(header->Dragging());
    release(mid(2));

    press(mid(0));
    press(mid(1), Qt::RightButton); // a right click cancels, and reports nothing
    EXPECT_FALSE(header->Dragging());
    release(mid(1), Qt::RightButton);
    release(mid(2));
    // Each of the three presses still reports its click; none of the cancelled drags reports a
    // drop, and the right press during a drag reports no right click.
    EXPECT_EQ(log.events, (Events{"click 0", "click 0", "click 0"}));
}

// Clicks.

TEST_F(HeaderTest, ClicksReportTheSectionOnceAtButtonDown)
{
    header->SetSectionOffset(1);
    // With offset 1, section 1 is shown first at 0..60, so x = 10 hits section 1 and the click is
    // reported on the press, not again on the release.
    press(QPoint(10, 10));
    EXPECT_EQ(log.events, (Events{"click 1"}));
    release(QPoint(10, 10));
    EXPECT_EQ(log.events, (Events{"click 1"}));
    // x = 250 lies in section 2, stretched from 60 to the header's edge at 300.
    click(QPoint(250, 10)); // the stretched last section
    press(QPoint(70, 5), Qt::RightButton);
    release(QPoint(70, 5), Qt::RightButton);
    EXPECT_EQ(log.events, (Events{"click 1", "click 2", "right 2"}));
    // Nothing shown, nothing to report.
    header->SetSectionOffset(3);
    log.events.clear();
    click(QPoint(10, 10));
    EXPECT_TRUE(log.events.empty());
}

// Caption editing.

TEST(THeaderLineBreaks, EncodeAndDecode)
{
    struct Case {
        QString typed;
        QString stored;
    } cases[] = {
        {"a\r\nb", "a\\nb"},
        {"a\nb", "a\\nb"},
        {"a\rb", "a\\nb"},
        {QString("a") + QChar::LineSeparator + "b", "a\\nb"},
        {QString("a") + QChar::ParagraphSeparator + "b", "a\\nb"},
        {"a\n\nb\n", "a\\n\\nb\\n"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THeader::EncodeLineBreaks(c.typed), c.stored) << c.typed.toStdString();
    EXPECT_EQ(THeader::DecodeLineBreaks("Two\\nLines\\n"), "Two\nLines\n");
    // The brace list holds string literals, each converted to a QString per pass; decoding and
    // re-encoding must give back each stored form unchanged.
    for (const QString s : {"x\\ny", "\\n\\n", "no breaks"})
        EXPECT_EQ(THeader::EncodeLineBreaks(THeader::DecodeLineBreaks(s)), s);
}

TEST_F(HeaderTest, EditorOpensOverTheSectionWithItsTextSelected)
{
    // Captions are stored with the escaped break and shown in the editor as a real line break.
    header->Sections().SetStrings(1, "Two\\nLines");
    header->SetSectionEdit(true);
    click(mid(1));
    ASSERT_TRUE(header->Editing());
    EXPECT_EQ(header->EditedSection(), 1);
    QPlainTextEdit* editor = header->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The editor covers section 1 inset by 2 pixels on every side: 40..100 by 0..20 becomes 42..98
    // by 2..18.
    EXPECT_EQ(editor->geometry(), header->SectionRect(1).Inflated(-2, -2).ToQRect());
    EXPECT_EQ(editor->toPlainText(), "Two\nLines");
    // The whole text is selected, so typing replaces the caption instead of adding to it.
    EXPECT_EQ(editor->textCursor().selectedText().size(), editor->toPlainText().size());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(editor->palette().color(QPalette::Base), ToQColor(header->Color()));
    saveArtifact(renderWidget(*header), "header_editing");
    // With dragging off the editor opens during the press, so the edit start is reported before
    // the click.
    EXPECT_EQ(log.events, (Events{"edit 1", "click 1"}));
}

TEST_F(HeaderTest, TypedLinesAreCommittedWhenTheFocusLeaves)
{
    header->SetSectionEdit(true);
    click(mid(1));
    QPlainTextEdit* editor = header->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "New");
    // Plain Return only inserts a line, so the typed text replaces the selected "Two" and
    // continues on a second line.
    QTest::keyClick(editor, Qt::Key_Return); // a new line, not a commit
    EXPECT_TRUE(header->Editing());
    QTest::keyClicks(editor, "Row");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(header->Editing());
    EXPECT_FALSE(editor->isVisible());
    // Leaving the editor commits its text, encoded back to the stored form; the section keeps its
    // width of 60.
    EXPECT_EQ(header->Sections().Strings(1), "New\\nRow");
    EXPECT_EQ(header->SectionWidth(1), 60);
    EXPECT_EQ(log.events, (Events{"edit 1", "click 1", "end 1"}));
}

TEST_F(HeaderTest, CtrlEnterCommitsAndEscapeCancels)
{
    header->SetSectionEdit(true);
    click(mid(0));
    QTest::keyClicks(header->InplaceEditor(), "First");
    // Ctrl+Return commits at once and hands the focus back to the header rather than leaving it in
    // the hidden editor.
    QTest::keyClick(header->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(header->Editing());
    EXPECT_EQ(header->Sections().Strings(0), "First");
    EXPECT_TRUE(header->hasFocus()); // the focus goes back to the header

    click(mid(2));
    QTest::keyClicks(header->InplaceEditor(), "Lost");
    QTest::keyClick(header->InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(header->Editing());
    EXPECT_EQ(header->Sections().Strings(2), "Three");
    // Every start is matched by an end, committed or not.
    EXPECT_EQ(log.events, (Events{"edit 0", "click 0", "end 0", "edit 2", "click 2", "end 2"}));
}

TEST_F(HeaderTest, ClickingAnotherSectionCommitsTheOpenEditFirst)
{
    header->SetSectionEdit(true);
    click(mid(0));
    QTest::keyClicks(header->InplaceEditor(), "Changed");
    // The open edit on section 0 is committed and ended before section 2's edit starts, as the
    // order of end 0 and edit 2 shows.
    click(mid(2));
    EXPECT_EQ(header->Sections().Strings(0), "Changed");
    EXPECT_EQ(header->EditedSection(), 2);
    EXPECT_EQ(header->InplaceEditor()->toPlainText(), "Three");
    EXPECT_EQ(log.events, (Events{"edit 0", "click 0", "end 0", "edit 2", "click 2"}));
}

TEST_F(HeaderTest, HooksChooseTheEditedTextAndWhereItGoes)
{
    header->SetSectionEdit(true);
    // The hook supplies the text for section 1 as "Shown 11" with an escaped break, which the
    // editor shows decoded.
    header->editText = [](int i) { return QString("Shown %1\\nline").arg(i + 10); };
    std::vector<std::pair<int, QString>> written;
    header->edited = [&](int i, const QString& text) {
        written.emplace_back(i, text);
        header->SetSectionWidth(i, 5); // as a relayout might
    };
    click(mid(1));
    EXPECT_EQ(header->InplaceEditor()->toPlainText(), "Shown 11\nline");
    // Ctrl+End drops the selection and puts the cursor at the very end, so the typed "s" is
    // appended rather than replacing everything.
    QTest::keyClick(header->InplaceEditor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(header->InplaceEditor(), "s");
    // The hook receives the text re-encoded, and since it replaces the default commit the caption
    // list is not touched.
    header->EndEdit(true);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], std::make_pair(1, QString("Shown 11\\nlines")));
    EXPECT_EQ(header->Sections().Strings(1), "Two"); // the hook decided
    EXPECT_EQ(header->SectionWidth(1), 60);          // as when the edit began
}

TEST_F(HeaderTest, EditEndsWhenItsSectionGoes)
{
    header->SetSectionEdit(true);
    click(mid(2));
    QTest::keyClicks(header->InplaceEditor(), "Kept");
    // Scrolled out of sight: what was typed is kept.
    header->SetSectionOffset(3);
    EXPECT_FALSE(header->Editing());
    EXPECT_EQ(header->Sections().Strings(2), "Kept");
    header->SetSectionOffset(0);
    // Removed: nothing to write into.
    click(mid(2));
    QTest::keyClicks(header->InplaceEditor(), "Gone");
    // Removing the edited section also ends the edit, but there is nothing left to store into;
    // growing the list back gives an empty caption.
    header->SetSectionCount(2);
    EXPECT_FALSE(header->Editing());
    EXPECT_FALSE(header->InplaceEditor()->isVisible());
    EXPECT_EQ(log.events.back(), "end 2");
    header->SetSectionCount(3);
    EXPECT_EQ(header->Sections().Strings(2), "");
}

TEST_F(HeaderTest, EditorFollowsItsSectionAndEditingCanBeSwitchedOff)
{
    header->SetSectionEdit(true);
    click(mid(1));
    // Section 0 shrinks to 20, so section 1 moves to 20..80 and the open editor is moved along
    // with it.
    header->SetSectionWidth(0, 20);
    EXPECT_EQ(header->InplaceEditor()->geometry(), header->SectionRect(1).Inflated(-2, -2).ToQRect());
    header->SetSectionEdit(false);
    EXPECT_FALSE(header->Editing());
    click(mid(1));
    EXPECT_FALSE(header->Editing());
    // Programs may still open one.
    header->BeginEdit(2);
    EXPECT_TRUE(header->Editing());
    // Index 7 is past the three sections, so the call is ignored and section 2's edit stays open.
    header->BeginEdit(7); // not a section: the open edit stays
    EXPECT_EQ(header->EditedSection(), 2);
}

TEST_F(HeaderTest, DragAndEditTogetherEditOnlyWhenTheSectionStays)
{
    header->SetSectionDragDrop(true);
    header->SetSectionEdit(true);
    // With dragging on, the press starts a drag instead of an edit; the release on section 2 makes
    // it a drop, which opens no editor.
    press(mid(0));
    EXPECT_FALSE(header->Editing());
    release(mid(2));
    EXPECT_FALSE(header->Editing());
    // A press and release on the same section is not a drop, so the editor opens after the click
    // is reported.
    click(mid(1));
    EXPECT_TRUE(header->Editing());
    EXPECT_EQ(header->EditedSection(), 1);
    EXPECT_EQ(log.events, (Events{"click 0", "drop 0>2", "click 1", "edit 1"}));
}

// Handlers that change or free the header.

TEST_F(HeaderTest, AHandlerMayFreeTheHeader)
{
    struct Case {
        const char* name;
        std::function<void(ProbeHeader&)> arm;
        std::function<void(HeaderTest&)> act;
    };
    // Each case arms one handler that deletes the header while it is reporting, and then drives
    // the input that raises it.
    const Case cases[] = {
        {"click", [](ProbeHeader& h) { h.OnClick = [&h](TObject*, int) { delete &h; }; },
         [](HeaderTest& t) { t.click(t.mid(1)); }},
        {"right click", [](ProbeHeader& h) { h.OnRightClick = [&h](TObject*, int) { delete &h; }; },
         [](HeaderTest& t) {
             const QPoint p = t.mid(1);
             t.press(p, Qt::RightButton);
             // The release is sent only if the right press left the header alive.
             if (t.header)
                 t.release(p, Qt::RightButton);
         }},
        {"drop",
         [](ProbeHeader& h) {
             h.SetSectionDragDrop(true);
             h.OnDragDrop = [&h](TObject*, int, int) { delete &h; };
         },
         [](HeaderTest& t) {
             // Computed before the press while the header is known to exist, as mid reads the
             // header's geometry.
             const QPoint to = t.mid(2);
             t.press(t.mid(0));
             t.move(to);
             t.release(to);
         }},
        {"sized",
         [](ProbeHeader& h) {
             h.SetAllowResize(true);
             h.OnSized = [&h](TObject*, int, int) { delete &h; };
         },
         [](HeaderTest& t) {
             // x = 39 is 1 pixel before the edge at 40, inside its grab band, so the press starts
             // sizing section 0.
             t.press(QPoint(39, 10));
             t.move(QPoint(60, 10));
             t.release(QPoint(60, 10));
         }},
        {"edit end by Escape",
         [](ProbeHeader& h) {
             h.SetSectionEdit(true);
             h.OnSectionEditEnd = [&h](TObject*, int) { delete &h; };
         },
         [](HeaderTest& t) {
             t.click(t.mid(1));
             QTest::keyClick(t.header->InplaceEditor(), Qt::Key_Escape);
         }},
        {"edit end by focus loss",
         [](ProbeHeader& h) {
             h.SetSectionEdit(true);
             h.OnSectionEditEnd = [&h](TObject*, int) { delete &h; };
         },
         [](HeaderTest& t) {
             t.click(t.mid(1));
             // The commit from focus loss may arrive through the event loop; the processEvents
             // after each case lets it run.
             t.other->setFocus();
         }},
        {"edit start", [](ProbeHeader& h) {
             h.SetSectionEdit(true);
             h.OnSectionEditStart = [&h](TObject*, int) { delete &h; };
         },
         [](HeaderTest& t) { t.click(t.mid(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case frees the header, so from the second case on a new one is built; it has no
        // EventLog attached, and each case arms only the handler it needs.
        if (!header) {
            header = new ProbeHeader(nullptr, &window);
            header->SetBounds(0, 0, 300, 20);
            header->Sections().SetLines({"One", "Two", "Three"});
            SetWidths(*header, {40, 60, 50});
            header->show();
        }
        c.arm(*header);
        c.act(*this);
        QApplication::processEvents(); // an editor left to the event loop goes here
        // The guarded pointer is null only if the handler really deleted the header and nothing
        // touched it afterwards.
        EXPECT_TRUE(header.isNull());
    }
}

TEST_F(HeaderTest, ADropHandlerMayReorderAndShrinkTheSections)
{
    header->SetSectionDragDrop(true);
    header->SetSectionEdit(true);
    // From One, Two, Three, moving "One" to index 2 gives Two, Three, One, and cutting the count
    // to 2 leaves Two, Three while the header is still inside its drop report.
    header->OnDragDrop = [this](TObject*, int from, int to) {
        const QString moved = header->Sections().Strings(from);
        header->Sections().Delete(from);
        header->Sections().Insert(to, moved);
        header->SetSectionCount(2);
    };
    press(mid(0));
    release(mid(2));
    EXPECT_EQ(header->Sections().Lines(), (QStringList{"Two", "Three"}));
    EXPECT_FALSE(header->Dragging());
    // The shrink leaves no drag and no edit behind, and mid(1) now finds the new section 1.
    EXPECT_FALSE(header->Editing());
    // The header goes on working.
    click(mid(1));
    EXPECT_TRUE(header->Editing());
    EXPECT_EQ(header->EditedSection(), 1);
}

TEST_F(HeaderTest, AFailingHandlerIsReportedAndLeavesTheHeaderIdle)
{
    std::vector<QString> messages;
    // Catches the message the header shows for a failed handler and answers it at once, so no
    // dialog blocks the run.
    TScopedMessageHandler handler([&](const TMessageRequest& r) {
        messages.push_back(r.Text);
        return mrOk;
    });
    header->SetSectionDragDrop(true);
    header->OnDragDrop = [](TObject*, int, int) { throw EInvalidOperation("Cannot move"); };
    press(mid(0));
    release(mid(1));
    // The failure is reported through the event loop, so the messages list is only checked after
    // processing events.
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot move");
    EXPECT_FALSE(header->Dragging());
    EXPECT_FALSE(header->MouseCapture());
    EXPECT_EQ(header->Cursor(), crDefault);

    // A failing text hook leaves no half-open edit.
    header->SetSectionDragDrop(false);
    header->SetSectionEdit(true);
    // The text hook throws before an editor opens; the header reports it and starts no edit, and
    // the next click without the hook opens one normally.
    header->editText = [](int) -> QString { throw EInvalidOperation("No caption"); };
    click(mid(1));
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "No caption");
    EXPECT_FALSE(header->Editing());
    header->editText = nullptr;
    click(mid(1));
    EXPECT_TRUE(header->Editing());
}

// Painting.

TEST_F(HeaderTest, PaintsShownSectionsInTheirRectangles)
{
    header->probeColours = true;
    header->SetSectionOffset(1);
    // Paints queued by the offset change are flushed here, so the records cleared next hold only
    // the render below.
    QApplication::processEvents(); // paints already asked for
    header->painted.clear();
    header->paintedRects.clear();
    const QImage image = renderWidget(*header);
    // With offset 1 only sections 1 and 2 are shown, painted in that order, each with exactly its
    // SectionRect.
    EXPECT_EQ(header->painted, (std::vector<int>{1, 2}));
    EXPECT_EQ(header->paintedRects, (std::vector<TRect>{header->SectionRect(1), header->SectionRect(2)}));
    // The last shown section takes the rest of the header.
    for (int x : {0, 59})
        EXPECT_EQ(ProbeHeader::SectionOfColour(pixel(image, x, 10)), 1) << x;
    // Section 2 spans 60..100 by width but is stretched to 299, and the probe colour reaches the
    // bottom row at y = 19.
    for (int x : {60, 150, 299})
        EXPECT_EQ(ProbeHeader::SectionOfColour(pixel(image, x, 19)), 2) << x;

    // A repaint of one section paints that section only.
    header->painted.clear();
    header->InvalidateSection(1);
    QApplication::processEvents();
    EXPECT_EQ(header->painted, (std::vector<int>{1}));
    header->painted.clear();
    // Section 0 is scrolled out, so invalidating it asks for no paint at all.
    header->InvalidateSection(0); // scrolled away: nothing to repaint
    QApplication::processEvents();
    EXPECT_TRUE(header->painted.empty());
}

TEST_F(HeaderTest, DefaultPaintingFlatAndRaised)
{
    const QColor face(200, 200, 200);
    header->SetColor(RGB(200, 200, 200));
    header->Font().SetColor(clBlack);
    header->SetLineColor(clRed);
    header->SetFlat(true);
    header->SetBounds(0, 0, 300, 24);
    QImage image = renderWidget(*header);
    saveArtifact(image, "header_flat");
    // A line at the start of every section but the first; none at the
    // stretched section's own end.
    for (int x : {40, 100})
        EXPECT_EQ(pixel(image, x, 0), QColor(Qt::red)) << x;
    // Two full-height lines of 24 pixels, at x = 40 and x = 100, are the only red in the image.
    EXPECT_EQ(countPixels(image, Qt::red), 2 * 24);
    EXPECT_EQ(pixel(image, 299, 12), face);
    // Text in the font colour, inside its section.
    const QRect two = boundsOf(image.copy(40, 0, 60, 24), Qt::black);
    EXPECT_FALSE(two.isEmpty());
    // Section 1's text starts at least 4 pixels inside its own 60-pixel crop.
    EXPECT_GE(two.left(), 4);

    header->SetLineColor(clNone);
    image = renderWidget(*header);
    EXPECT_EQ(countPixels(image, Qt::red), 0);

    header->SetFlat(false);
    image = renderWidget(*header);
    saveArtifact(image, "header_raised");
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    // Raised sections get a light top and left and a dark bottom and right: section 1 covers
    // 40..99, and section 2's light side begins right at 100.
    EXPECT_EQ(pixel(image, 40, 0), light);   // section 1's top-left
    EXPECT_EQ(pixel(image, 40, 12), light);
    EXPECT_EQ(pixel(image, 99, 23), dark);   // its bottom-right
    EXPECT_EQ(pixel(image, 99, 12), dark);
    EXPECT_EQ(pixel(image, 299, 12), dark);  // the stretched section ends at the edge
    EXPECT_EQ(pixel(image, 100, 12), light);

    header->SetOrientation(hoVertical);
    header->SetBounds(0, 0, 60, 200);
    header->SetFlat(true);
    header->SetLineColor(clRed);
    image = renderWidget(*header);
    saveArtifact(image, "header_vertical");
    EXPECT_EQ(pixel(image, 0, 40), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 59, 100), QColor(Qt::red));
    // Vertical: lines run across the 60-pixel breadth at y = 40 and y = 100, again two lines and
    // no others.
    EXPECT_EQ(countPixels(image, Qt::red), 2 * 60);
}

TEST_F(HeaderTest, TextAlignmentAndLines)
{
    header->SetColor(clWhite);
    header->Font().SetColor(clBlack);
    header->SetFlat(true);
    header->SetLineColor(clNone);
    header->SetBounds(0, 0, 300, 40);
    SetWidths(*header, {100, 100, 100});
    header->Sections().SetLines({"Ab", "Ab", "Top\\nBottom"});
    // Each section is 100 by 40; left and right are the pixel crops of sections 0 and 1.
    const QRect left(0, 0, 100, 40);
    const QRect right(100, 0, 100, 40);
    header->SetAlignment(taLeftJustify);
    QImage image = renderWidget(*header);
    EXPECT_LT(boundsOf(image.copy(left), Qt::black).right(), 50);
    header->SetAlignment(taRightJustify);
    image = renderWidget(*header);
    EXPECT_GT(boundsOf(image.copy(right), Qt::black).left(), 50);
    // Right-justified text starts in the right half and keeps at least 4 pixels clear of the
    // section's far side at 100.
    EXPECT_LE(boundsOf(image.copy(right), Qt::black).right(), 96);
    header->SetAlignment(taCenter);
    image = renderWidget(*header);
    saveArtifact(image, "header_text");
    const QRect centred = boundsOf(image.copy(left), Qt::black);
    // Centred text has its left and right bounds summing to about 100, which puts its middle at
    // about x = 50.
    EXPECT_NEAR(centred.left() + centred.right(), 100, 3);
    // One line is centred across; "\n" makes two lines from the top.
    EXPECT_NEAR(centred.top() + centred.bottom(), 40, 4);
    const QRect lines = boundsOf(image.copy(200, 0, 100, 40), Qt::black);
    EXPECT_LT(lines.top(), centred.top());
    // The two-line caption in section 2 starts above the single centred line and is more than half
    // as tall again as it.
    EXPECT_GT(lines.height(), 3 * centred.height() / 2);
}
