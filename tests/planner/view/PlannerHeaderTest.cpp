// The position header: what its sections show in each layout, and what
// clicks, drags, edge drags and caption edits do to the planner.
#include "tests/planner/view/PaintFixture.h"

#include "planner/model/TPlannerHeader.h"
#include "planner/view/TZelHeader.h"
#include "platform/graphics/TImageList.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

// The pixel colour of every header image, looked for by exact match.
const QColor ImageQ(0x80, 0x00, 0x80); // purple
// HeaderItem's 0xA0A000 is expected to appear as this colour, which reads a TColor with red in its
// lowest byte.
const QColor HeaderItemQ(0x00, 0xA0, 0xA0);

// Makes count identical solid purple images. With one image, only the first position's section has
// one.
std::unique_ptr<TImageList> PurpleImages(int count)
{
    auto images = std::make_unique<TImageList>(10, 10);
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(ImageQ);
    for (int i = 0; i < count; ++i)
        images->AddImage(image);
    return images;
}

// Integer midpoint of the rect, used as a click target inside a section.
QPoint Center(const TRect& r)
{
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

} // namespace

class HeaderTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        planner->Header()->SetVisible(true);
        planner->Header()->SetHeight(60);
        planner->Header()->Captions()->SetLines({"", "Anna", "Bert", "Carla"});
        // The header control belongs to the planner; the fixture only keeps a pointer to it.
        header = planner->HeaderControl();
    }

    QImage RenderHeader()
    {
        // The header is rendered on its own, and the result is kept so that CountIn reads the
        // latest render.
        headerImage = testsupport::renderWidget(*header);
        return headerImage;
    }
    QRect Section(int index) const
    {
        const TRect r = header->SectionRect(index);
        return QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    int CountIn(QColor c, QRect area) const { return testsupport::countPixels(headerImage, c, area); }

    TPlannerItem* HeaderItem(int pos)
    {
        TPlannerItem* item = AddItem(0, 1, pos);
        item->SetInHeader(true);
        item->SetColor(0xA0A000); // teal
        return item;
    }

    TZelHeader* header = nullptr;
    QImage headerImage;
};

TEST_F(HeaderTest, SectionsShowCaptionsImagesAndHeaderItemsOverTheirPositions)
{
    for (TSideBarPosition position : {spLeft, spRight, spTop}) {
        SCOPED_TRACE(position);
        // Clearing the items leaves each layout with only the one header item added below.
        planner->Items()->Clear();
        Shape(position);
        // The images live only for this iteration, so SetImages(nullptr) at the end must come
        // before they are destroyed.
        auto images = PurpleImages(1); // an image for position 0 only
        planner->Header()->SetImages(images.get());
        HeaderItem(1);
        RenderHeader();
        testsupport::saveArtifact(headerImage, QString("header-%1").arg(int(position)));
        const TPlannerGeometry geometry = planner->Geometry();
        // The section order depends on the layout, so each position's section is found through
        // SectionOf rather than assumed.
        const int first = geometry.SectionOf(0);
        EXPECT_GT(CountIn(ImageQ, Section(first)), 50) << "position 0's image";
        EXPECT_EQ(CountIn(ImageQ, Section(geometry.SectionOf(1))), 0);
        EXPECT_GT(CountIn(HeaderItemQ, Section(geometry.SectionOf(1))), 30) << "position 1's header item";
        EXPECT_EQ(CountIn(HeaderItemQ, Section(geometry.SectionOf(0))) + CountIn(HeaderItemQ, Section(geometry.SectionOf(2))),
                  0);
        // Drops the pointer before images goes out of scope.
        planner->Header()->SetImages(nullptr);
    }
}

TEST_F(HeaderTest, HeaderItemsStayWhenOnlyTheHeaderRepaints)
{
    HeaderItem(0);
    Render(); // the grid paints: header items are not its business
    RenderHeader();
    // Section 1 is position 0's, just after the sidebar's section 0. Both renders must show the
    // item alike.
    const int first = CountIn(HeaderItemQ, Section(1));
    RenderHeader();
    EXPECT_GT(first, 30);
    EXPECT_EQ(CountIn(HeaderItemQ, Section(1)), first);
}

TEST_F(HeaderTest, TheSidebarSectionStaysWhileThePositionsScroll)
{
    // Eight positions 150 wide cannot fit in 400 pixels, so the positions have to scroll.
    planner->SetPositions(8);
    planner->SetPositionWidth(150);
    planner->Header()->Captions()->SetLines({"", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"});
    HeaderItem(2);
    planner->SetGridLeftCol(3); // positions 2 and on in view
    // Column 3 is position 2, so sections 1 and 2 (positions 0 and 1) are scrolled away.
    EXPECT_EQ(header->SectionOffset(), 2);
    EXPECT_EQ(header->SectionRect(0).Left, 0);
    EXPECT_EQ(header->SectionRect(3).Left, header->SectionRect(0).Right) << "position 2 follows the sidebar";
    EXPECT_TRUE(header->SectionRect(1).IsEmpty());
    RenderHeader();
    EXPECT_GT(CountIn(HeaderItemQ, Section(3)), 30);
    // The header's sections line up with the grid's columns.
    const TRect cell = planner->Grid()->CellRect(3, 0);
    // Header and grid have their own left edges, so both are added in before comparing. A few
    // pixels of difference are allowed.
    EXPECT_NEAR(header->SectionRect(3).Left + header->Left(), cell.Left + planner->Grid()->Left(), 3);
}

TEST_F(HeaderTest, ACaptionWithLineBreaksIsDrawnOnSeveralLines)
{
    planner->Header()->SetTextHeight(40);
    // The caption holds a backslash followed by n, not a newline character; the header treats that
    // pair as a line break.
    planner->Header()->Captions()->SetLines({"", "Anna\\nSmith", "Bert"});
    RenderHeader();
    const QRect anna = Section(1);
    const auto inkIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += testsupport::pixel(headerImage, x, y).lightness() < 80;
        return n;
    };
    // Two 14-pixel bands, 15 pixels apart and inset 4 pixels at the sides. Each must hold more
    // than 10 dark pixels, those with lightness below 80.
    const QRect firstLine(anna.left() + 4, anna.top() + 2, anna.width() - 8, 14);
    const QRect secondLine(anna.left() + 4, anna.top() + 17, anna.width() - 8, 14);
    EXPECT_GT(inkIn(firstLine), 10);
    EXPECT_GT(inkIn(secondLine), 10);
}

TEST_F(HeaderTest, ClicksNameTheSectionsGridLine)
{
    std::vector<int> clicks, rightClicks;
    planner->OnHeaderClick = [&](TObject*, int i) { clicks.push_back(i); };
    planner->OnHeaderRightClick = [&](TObject*, int i) { rightClicks.push_back(i); };
    // Clicks report the section index itself: section 2 for the left click, section 3 for the
    // right one.
    QTest::mouseClick(header, Qt::LeftButton, {}, Center(header->SectionRect(2)));
    QTest::mouseClick(header, Qt::RightButton, {}, Center(header->SectionRect(3)));
    EXPECT_EQ(clicks, std::vector<int>({2}));
    EXPECT_EQ(rightClicks, std::vector<int>({3}));
}

TEST_F(HeaderTest, DraggingASectionOntoAnotherMovesThePosition)
{
    planner->Header()->SetDragDrop(true);
    TPlannerItem* a = AddItem(2, 4, 0);
    TPlannerItem* c = AddItem(2, 4, 2);
    std::vector<std::pair<int, int>> drops;
    planner->OnHeaderDragDrop = [&](TObject*, int from, int to) { drops.push_back({from, to}); };
    const auto drag = [&](int from, int to) {
        QTest::mousePress(header, Qt::LeftButton, {}, Center(header->SectionRect(from)));
        QTest::mouseMove(header, Center(header->SectionRect(to)));
        QTest::mouseRelease(header, Qt::LeftButton, {}, Center(header->SectionRect(to)));
    };
    // Carla's section 3 (position 2) goes to section 1. Carla becomes position 0 and Anna shifts
    // from 0 to 1; items and caption lines move together.
    drag(3, 1); // Carla to the front
    EXPECT_EQ(c->ItemPos(), 0);
    EXPECT_EQ(a->ItemPos(), 1);
    EXPECT_EQ(planner->Header()->Captions()->Lines().mid(0, 4), (QStringList{"", "Carla", "Anna", "Bert"}));
    EXPECT_EQ(drops.size(), 1u);
    // Neither the sidebar's section nor the filler after the last position
    // takes part.
    drag(1, 0);
    // Drags onto the sidebar's section, from it, and onto section 4, which lies past the last of
    // three positions. None of them is reported or changes anything.
    drag(0, 2);
    drag(2, 4);
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_EQ(c->ItemPos(), 0);
    // No drag adds or removes a position.
    EXPECT_EQ(planner->Positions(), 3);
}

TEST_F(HeaderTest, AnEditedCaptionOutlivesTheNextLayout)
{
    planner->Header()->SetReadOnly(false);
    // With editing allowed, a left click on a section opens the in-place editor instead of only
    // reporting a click.
    QTest::mouseClick(header, Qt::LeftButton, {}, Center(header->SectionRect(2)));
    ASSERT_TRUE(header->Editing());
    QPlainTextEdit* editor = header->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->setPlainText("Bertha\nB.");
    // Committing stores the editor's real newline as backslash-n, the same form the captions use.
    header->EndEdit(true);
    EXPECT_EQ(planner->Header()->Captions()->Strings(2), "Bertha\\nB.");
    // Relayout and a resize rebuild the header's sections from the captions, so the edit has to
    // survive in the captions themselves.
    planner->LayoutGrid();
    planner->resize(520, 600);
    EXPECT_EQ(header->Sections().Strings(2), "Bertha\\nB.");
}

TEST_F(HeaderTest, ResizingAPositionSectionSetsThePositionWidth)
{
    planner->Header()->SetAllowResize(true);
    planner->SetPositions(6);
    planner->SetPositionWidth(100);
    const TRect second = header->SectionRect(2);
    // Grabbing one pixel inside the section's right border and pulling it 30 pixels left takes the
    // width from 100 to 70.
    const QPoint edge(second.Right - 1, second.Top + 5);
    QTest::mousePress(header, Qt::LeftButton, {}, edge);
    QTest::mouseMove(header, edge + QPoint(-30, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, edge + QPoint(-30, 0));
    EXPECT_EQ(planner->PositionWidth(), 70);
    // Dragged down to nothing, a section keeps a width of 1: 0 would mean
    // fitting the positions to the room.
    const TRect again = header->SectionRect(2);
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(again.Right - 1, again.Top + 5));
    // Pulling past the section's left edge would make the width negative.
    QTest::mouseMove(header, QPoint(again.Left - 40, again.Top + 5));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(again.Left - 40, again.Top + 5));
    EXPECT_EQ(planner->PositionWidth(), 1);
}

TEST_F(HeaderTest, AHeaderDrawHandlerSeesEachSectionAndCanTakeItOver)
{
    std::vector<int> indexes;
    // The handler gets the section's rect and caption index. Setting doDraw to false replaces the
    // default drawing with whatever the handler painted.
    planner->OnPlannerHeaderDraw = [&](TObject*, TCanvas* canvas, TRect& r, int index, bool& doDraw) {
        indexes.push_back(index);
        if (index == 2) {
            canvas->Brush().SetColor(0x00C000);
            canvas->FillRect(r);
            doDraw = false;
        }
    };
    RenderHeader();
    // The sidebar's section has no caption (-1); the positions' follow.
    ASSERT_GE(indexes.size(), 4u);
    EXPECT_EQ(indexes[0], -1);
    EXPECT_EQ(indexes[1], 1);
    EXPECT_EQ(indexes[2], 2);
    const QRect taken = Section(2);
    // Every pixel of section 2 keeps the handler's green.
    EXPECT_EQ(CountIn(QColor(0x00, 0xC0, 0x00), taken), taken.width() * taken.height()) << "nothing drawn over it";
}

TEST_F(HeaderTest, TheSidebarSectionCannotBeResized)
{
    planner->Header()->SetAllowResize(true);
    // Dragging the sidebar section's edge changes neither that section nor the position width.
    const int before = header->SectionWidth(0);
    const int widthBefore = planner->PositionWidth();
    const TRect sidebar = header->SectionRect(0);
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(sidebar.Right - 1, 5));
    QTest::mouseMove(header, QPoint(sidebar.Right + 30, 5));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(sidebar.Right + 30, 5));
    EXPECT_EQ(header->SectionWidth(0), before);
    EXPECT_EQ(planner->PositionWidth(), widthBefore);
}
