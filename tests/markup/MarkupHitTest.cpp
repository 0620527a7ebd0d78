// The anchor test: which link lies under a point, and whether the point is
// within the text band of its line.
#include "MarkupFixture.h"

#include "platform/graphics/TImageList.h"

#include <gtest/gtest.h>

TEST(MarkupHit, PointOnLinkTextGivesItsTarget)
{
    MarkupSurface s;
    const TRect r(10, 10, 300, 100);
    const int pre = s.TextWidth("go ");
    const int link = s.TextWidth("here");
    const int midY = 10 + s.TextHeight() / 2;
    struct Case { int x; int y; bool hit; const char* anchor; };
    const Case cases[] = {
        {11 + pre + link / 2, midY, true, "http://a"},
        {11 + pre / 2, midY, false, ""},                    // before the link
        {11 + pre + link + 20, midY, false, ""},            // after it
        {11 + pre + link / 2, 10 + s.TextHeight() + 5, false, ""}, // below the line
    };
    for (const Case& c : cases) {
        // Each case parses and lays out the same text again, and each expectation prints the
        // probed point so a failure names it.
        const MarkupRun run = s.HitTest("go <A HREF=\"http://a\">here</A> and on", r, c.x, c.y);
        EXPECT_EQ(run.Hit, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(run.Anchor, QString(c.anchor)) << c.x << "," << c.y;
    }
}

TEST(MarkupHit, SecondLineAndSecondLink)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    const int h = s.TextHeight();
    const QString text = "<A HREF=\"one\">first</A><BR>x <A HREF=\"two\">second</A>";
    // The second line starts at y = h, so h + h / 2 is its middle. The x lands 5 pixels into
    // "second", past the 1-pixel margin and "x ", and expects "two" rather than the "one" link on
    // the line above.
    const MarkupRun run = s.HitTest(text, r, 1 + s.TextWidth("x ") + 5, h + h / 2);
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.Anchor, "two");
}

TEST(MarkupHit, OnlyTheTextBandCountsNotTheRoomOfSubAndSuperscripts)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    const QString text = "<SUP>2</SUP><A HREF=\"t\">linked words</A><SUB>3</SUB>";
    const MarkupRun layout = s.Measure(text, r);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const TMarkupLine& line = layout.Lines[0];
    // Both rooms must exceed one pixel, so the probes at SupRise / 2 and FullHeight() - 1 fall
    // inside them and not on a band edge.
    ASSERT_GT(line.SupRise, 1);
    ASSERT_GT(line.SubDrop, 1);
    const int x = 1 + s.TextWidth("2") + 10;
    // If FullHeight() were 24 with SubDrop 4 and TextHeight 16, bandBottom is 20 and bandTop is 4.
    // The cases then expect y 5 and y 19 to hit.
    const int bandBottom = line.FullHeight() - line.SubDrop;  // exclusive
    const int bandTop = bandBottom - line.TextHeight;          // exclusive
    struct Case { int y; bool hit; };
    const Case cases[] = {
        {bandTop + 1, true},
        {bandBottom - 1, true},
        {line.SupRise / 2, false},                 // room above for the superscript
        {line.FullHeight() - 1, false},            // room below for the subscript
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.HitTest(text, r, x, c.y).Hit, c.hit) << "y " << c.y;
}

TEST(MarkupHit, RightAlignedLinkIsFoundWhereItIsDrawn)
{
    MarkupSurface s;
    const TRect r(0, 0, 200, 100);
    const int y = s.TextHeight() / 2;
    const QString text = "<P ALIGN=\"RIGHT\"><A HREF=\"r\">link</A>";
    // In a 200-wide rectangle the right-aligned "link" ends near the right edge. So x 195 lies on
    // it, and x 5 lies in the empty room to its left.
    EXPECT_TRUE(s.HitTest(text, r, 195, y).Hit);
    EXPECT_FALSE(s.HitTest(text, r, 5, y).Hit);
}

TEST(MarkupHit, LinkedImageIsHit)
{
    MarkupSurface s;
    TImageList images(16, 16);
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::blue);
    images.AddImage(square);
    TMarkupOptions o;
    o.Images = &images;
    o.CheckAnchor = true;
    // The 16x16 icon is the link's only content, so x 9 is its middle column after the margin.
    // Moving to x 31 leaves the icon and reaches the unlinked " text".
    o.X = 1 + 8;
    o.Y = 15;
    const QString text = "<A HREF=\"img\"><IMG SRC=\"IDX:0\"></A> text";
    const MarkupRun run = s.Run(text, TRect(0, 0, 200, 100), o);
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.Anchor, "img");
    o.X = 1 + 30;
    EXPECT_FALSE(s.Run(text, TRect(0, 0, 200, 100), o).Hit);
}

TEST(MarkupHit, MeasureOnlyAndDrawingReportNoHit)
{
    MarkupSurface s;
    TMarkupOptions o;
    o.X = 5;
    o.Y = 5;
    o.MeasureOnly = true;
    o.CheckAnchor = true;
    // One run only measures and the other draws without checking anchors; neither may report the
    // link under (5, 5) as hit.
    EXPECT_FALSE(s.Run("<A HREF=\"t\">link</A>", TRect(0, 0, 200, 100), o).Hit);
    o.MeasureOnly = false;
    o.CheckAnchor = false;
    EXPECT_FALSE(s.Run("<A HREF=\"t\">link</A>", TRect(0, 0, 200, 100), o).Hit);
}

TEST(MarkupHit, PublicEntryKeepsAnchorWhenNothingIsHit)
{
    MarkupSurface s;
    QString anchor = "unchanged";
    QString plain;
    int width = 0;
    int height = 0;
    // The test expects no hit for this point, so the anchor argument keeps its earlier value.
    // Plain text, width and height are still written.
    const bool hit = DrawMarkupText(s.Canvas(), "<A HREF=\"t\">link</A>", TRect(0, 0, 200, 100), nullptr,
                                    150, 5, true, false, true, true, clBlue, anchor, plain, width, height);
    EXPECT_FALSE(hit);
    EXPECT_EQ(anchor, "unchanged");
    EXPECT_EQ(plain, "link");
    EXPECT_EQ(width, s.TextWidth("link"));
    EXPECT_EQ(height, s.TextHeight());
}
