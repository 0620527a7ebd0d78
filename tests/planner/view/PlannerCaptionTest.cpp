// The caption panel: a mini-HTML title drawn framed, and its links under
// the mouse.
#include "tests/planner/view/PaintFixture.h"

#include "planner/model/TPlannerCaption.h"
#include "planner/view/TPlannerPanel.h"
#include "platform/controls/Controls.h"

#include <QTest>
#include <string>
#include <vector>

namespace {

// The colour SetUp gives links through SetURLColor(clRed). linkSpans compares pixels for an exact
// match, so an antialiased edge of another shade is not counted as link.
const QColor LinkQ(0xFF, 0x00, 0x00);

// Columns of the image where link-coloured pixels are, as [first, last]
// spans.
std::vector<std::pair<int, int>> linkSpans(const QImage& image)
{
    std::vector<std::pair<int, int>> spans;
    // Each column counts as link if any pixel in it has the link colour; the inner loop stops at
    // the first one it finds.
    for (int x = 0; x < image.width(); ++x) {
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            red = testsupport::pixel(image, x, y) == LinkQ;
        if (!red)
            continue;
        // Columns at most 4 apart join one span, so the gaps between letters and words of one link
        // do not split it. With a span ending at 50, a link column at 54 extends it and one at 55
        // starts a new span.
        if (!spans.empty() && spans.back().second >= x - 4)
            spans.back().second = x;
        else
            spans.push_back({x, x});
    }
    return spans;
}

} // namespace

// Renders the caption panel once with a title of two links, and records where their link-coloured
// spans are drawn. The hooks log every anchor event as text, so that a test can compare their
// order.
class CaptionTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        planner->SetURLColor(clRed);
        planner->Caption()->SetTitle("<b>Week</b> 12 <a href=\"next\">next week</a> or "
                                     "<a href=\"prev\">the week before</a>");
        // Each hook logs its event with the anchor's href, e.g. "enter next".
        planner->OnCaptionAnchorEnter = [this](TObject*, int, int, const QString& a) { log.push_back("enter " + a); };
        planner->OnCaptionAnchorExit = [this](TObject*, int, int, const QString& a) { log.push_back("exit " + a); };
        planner->OnCaptionAnchorClick = [this](TObject*, int, int, const QString& a) { log.push_back("click " + a); };
        panel = planner->CaptionPanel();
        // The image, spans and linkY all come from this one render; a title set later in a test
        // does not update them.
        image = testsupport::renderWidget(*panel);
        testsupport::saveArtifact(image, "caption-links");
        spans = linkSpans(image);
        // The probes use one row, the vertical centre of all link pixels.
        linkY = testsupport::boundsOf(image, LinkQ).center().y();
    }

    // The middle column of a link's span on the probe row; 0 is "next" and 1 is "prev", in the
    // title's left-to-right order. The index is unchecked, so tests assert two spans first.
    QPoint On(int link) const
    {
        return QPoint((spans[size_t(link)].first + spans[size_t(link)].second) / 2, linkY);
    }

    TPlannerPanel* panel = nullptr;
    std::vector<std::pair<int, int>> spans;
    int linkY = 0;
    QStringList log;
};

TEST_F(CaptionTest, ALinkedTitleIsDrawnFramedInTheLinkColour)
{
    ASSERT_EQ(spans.size(), 2u) << "two links in the link colour";
    // The frame: the corner pixels are the pen's black, the inside the
    // caption's background.
    EXPECT_EQ(testsupport::pixel(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(testsupport::pixel(image, image.width() - 1, image.height() - 1), QColor(Qt::black));
    // Two pixels inside the right edge is past the frame's pen.
    EXPECT_EQ(testsupport::pixel(image, image.width() - 3, 2), ToQColor(planner->Caption()->Background()));
}

TEST_F(CaptionTest, LinksAnswerTheMouseWhereTheyAreDrawn)
{
    ASSERT_EQ(spans.size(), 2u);
    // 30 px left of the first link on the same row is title text with no link, used as the point
    // that is on no link.
    const QPoint before(spans[0].first - 30, linkY);
    QTest::mouseMove(panel, before);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(panel->Cursor(), crDefault);
    QTest::mouseMove(panel, On(0));
    // A second move within the same link logs no second enter; the expected log holds one "enter
    // next".
    QTest::mouseMove(panel, On(0) + QPoint(2, 0)); // still the same link
    EXPECT_EQ(panel->Cursor(), crHandPoint);
    // Straight onto the other link: the first is left first.
    QTest::mouseMove(panel, On(1));
    QTest::mouseMove(panel, before);
    EXPECT_EQ(log, QStringList({"enter next", "exit next", "enter prev", "exit prev"}));
    EXPECT_EQ(panel->Cursor(), crDefault);
    log.clear();
    // Only the click on the link logs; the click at `before` lands on no link.
    QTest::mouseClick(panel, Qt::LeftButton, {}, On(1));
    QTest::mouseClick(panel, Qt::LeftButton, {}, before);
    EXPECT_TRUE(log.contains("click prev"));
    EXPECT_FALSE(log.contains("click next"));
}

TEST_F(CaptionTest, APlainTitleHasNoLinks)
{
    // Without a closing tag the anchor is no link, so neither the move nor the click logs
    // anything. The probe point is fixed, not taken from spans, which belong to the old title.
    planner->Caption()->SetTitle("Plain <a href=\"x\">not a link without a closing tag");
    QTest::mouseMove(panel, QPoint(60, panel->Height() / 2));
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(60, panel->Height() / 2));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(panel->Cursor(), crDefault);
}

TEST_F(CaptionTest, AHandlerMayFreeThePlannerOnAClick)
{
    ASSERT_EQ(spans.size(), 2u);
    // The handler frees the planner through the fixture's pointer while the press is still being
    // handled, so nothing may touch the planner once the handler returns.
    planner->OnCaptionAnchorClick = [this](TObject*, int, int, const QString&) { planner.reset(); };
    QTest::mousePress(panel, Qt::LeftButton, {}, On(0));
    EXPECT_EQ(planner, nullptr);
}

TEST_F(CaptionTest, ADrawHandlerCanTakeOverThePanel)
{
    // The handler fills the whole rectangle and clears doDraw; every pixel green means no frame or
    // title was drawn over it.
    planner->OnPlannerCaptionDraw = [](TObject*, TCanvas* canvas, TRect& r, bool& doDraw) {
        canvas->Brush().SetColor(0x00C000);
        canvas->FillRect(r);
        doDraw = false;
    };
    const QImage own = testsupport::renderWidget(*panel);
    EXPECT_EQ(testsupport::countPixels(own, QColor(0x00, 0xC0, 0x00)), own.width() * own.height());
}
