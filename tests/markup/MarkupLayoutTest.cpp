// Layout of marked-up text: line breaking, heights, widths, alignment,
// lists, plain text. Measured on a canvas, checked against the canvas's
// own text metrics and, where placement matters, against drawn pixels.
#include "MarkupFixture.h"
#include "tests/support/Render.h"

#include <gtest/gtest.h>

namespace {

// Bounds of the pixels of one colour inside an area.
QRect inkBounds(const QImage& image, QColor color, QRect area)
{
    // Clipping the area to the image keeps pixel() from reading outside it.
    area &= image.rect();
    // Alpha is masked off on both sides, so a drawn pixel matches on its colour alone.
    const QRgb wanted = color.rgb() & 0xFFFFFF;
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == wanted)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(MarkupLayout, EmptyTextIsOneTextLineHighAndNothingWide)
{
    MarkupSurface s;
    // Empty text builds no lines, yet its height is still one line of the canvas font.
    const MarkupRun run = s.Measure("", TRect(0, 0, 100, 100));
    EXPECT_EQ(run.Height, s.TextHeight());
    EXPECT_EQ(run.Width, 0);
    EXPECT_TRUE(run.Lines.empty());
}

TEST(MarkupLayout, OneLineMeasuresLikeItsTextWithoutTheTrailingSpace)
{
    MarkupSurface s;
    const MarkupRun run = s.Measure("Hello world ", TRect(0, 0, 300, 100));
    ASSERT_EQ(run.Lines.size(), 1u);
    // The width is the sum of the words as laid out; the space after the last word adds no width
    // but stays in PlainText.
    EXPECT_EQ(run.Width, s.TextWidth("Hello ") + s.TextWidth("world"));
    EXPECT_EQ(run.Height, s.TextHeight());
    EXPECT_EQ(run.PlainText, "Hello world ");
}

TEST(MarkupLayout, LinesEndAtBreakRuleAndParagraphEnd)
{
    MarkupSurface s;
    // Four lines, each one text line high. Only BR puts a character, "\r", into the plain text.
    const MarkupRun run = s.Measure("a<BR>b<HR>c</P>d<P>e", TRect(0, 0, 300, 100));
    EXPECT_EQ(run.Lines.size(), 4u);
    EXPECT_EQ(run.PlainText, "a\rbcde");
    EXPECT_EQ(run.Height, 4 * s.TextHeight());
}

TEST(MarkupLayout, WordWrapBreaksAtSpacesToFit)
{
    MarkupSurface s;
    const int wordWidth = s.TextWidth("word ");
    // Room for two words but not three (the text starts 1 pixel in).
    const TRect r(0, 0, 1 + 2 * wordWidth + wordWidth / 2, 200);
    const MarkupRun run = s.Measure("word word word word word", r);
    EXPECT_EQ(run.Lines.size(), 3u);
    EXPECT_LE(run.Width, r.Width() - 1);
    EXPECT_EQ(run.Height, 3 * s.TextHeight());
}

TEST(MarkupLayout, TooWideWordGoesOnALineOfItsOwn)
{
    MarkupSurface s;
    const TRect r(0, 0, 60, 200);
    const QString wide = "Averyveryverylongword";
    ASSERT_GT(s.TextWidth(wide), 60);
    const MarkupRun run = s.Measure("a " + wide + " b", r);
    ASSERT_EQ(run.Lines.size(), 3u);
    // The first line is "a" without its space. The long word's line is measured with its space,
    // and the space is then taken off. The widest line sets the width, even where it exceeds the
    // rectangle.
    EXPECT_EQ(run.Lines[0].Width, s.TextWidth("a"));
    EXPECT_EQ(run.Lines[1].Width, s.TextWidth(wide + " ") - s.TextWidth(" "));
    EXPECT_EQ(run.Width, run.Lines[1].Width);
    EXPECT_GT(run.Width, r.Width());
}

TEST(MarkupLayout, WithoutWordWrapTheOverflowingRunIsTheLast)
{
    MarkupSurface s(200, 60);
    // Red text lets inkBounds find exactly what was drawn.
    s.Canvas().Font().SetColor(clRed);
    const TRect r(0, 0, 80, 60);
    const MarkupRun run = s.Draw("<B>ok</B> a run much too long to fit here<BR>never shown", r, false);
    // Without wrapping, the first line overflows 80 pixels and ends the text. The BR and
    // everything after it are dropped, even from the plain text.
    EXPECT_EQ(run.Lines.size(), 1u);
    EXPECT_TRUE(run.Lines[0].EndsText);
    EXPECT_FALSE(run.PlainText.contains("never"));
    EXPECT_LE(run.Width, r.Width() - 1);
    const QRect ink = inkBounds(s.Image(), Qt::red, QRect(0, 0, 200, 60));
    testsupport::saveArtifact(s.Image(), "markup_ellipsis");
    // Drawn up to the edge, cut there, and only one line high.
    EXPECT_GE(ink.right(), 70);
    EXPECT_LT(ink.right(), 80);
    EXPECT_LT(ink.bottom(), s.TextHeight());
}

TEST(MarkupLayout, WithoutWordWrapSpacesDoNotBreak)
{
    MarkupSurface s;
    const MarkupRun run = s.Measure("one two three<BR>four", TRect(0, 0, 300, 100), false);
    ASSERT_EQ(run.Lines.size(), 2u);
    // Without wrapping, the whole run is one piece whose width is the canvas width of the full
    // string, spaces included.
    EXPECT_EQ(run.Lines[0].Width, s.TextWidth("one two three"));
}

TEST(MarkupLayout, MeasureOnlyCountsLinesBelowTheRectangle)
{
    MarkupSurface s;
    const QString text = "1<BR>2<BR>3<BR>4<BR>5<BR>6<BR>7<BR>8";
    const TRect small(0, 0, 100, 2 * s.TextHeight());
    // Measuring lays out all eight lines, even though the rectangle holds only two.
    const MarkupRun measured = s.Measure(text, small);
    EXPECT_EQ(measured.Height, 8 * s.TextHeight());
    EXPECT_EQ(measured.Lines.size(), 8u);
    // Drawing stops once the next line would not fit.
    const MarkupRun drawn = s.Draw(text, small);
    EXPECT_LT(drawn.Lines.size(), 8u);
    EXPECT_LT(drawn.Height, measured.Height);
}

TEST(MarkupLayout, SubscriptAndSuperscriptAddAQuarterOfTheirHeight)
{
    MarkupSurface s;
    const int h = s.TextHeight();
    const MarkupRun run = s.Measure("x<SUB>2</SUB>y<SUP>3</SUP>", TRect(0, 0, 300, 100));
    ASSERT_EQ(run.Lines.size(), 1u);
    // For example, h 16 gives SubDrop and SupRise of 4 each, so the height is 24.
    EXPECT_EQ(run.Lines[0].SubDrop, h / 4);
    EXPECT_EQ(run.Lines[0].SupRise, h / 4);
    EXPECT_EQ(run.Height, h + 2 * (h / 4));
}

TEST(MarkupLayout, ListsIndentTwelvePixelsPerLevel)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    const int plain = s.Measure("x", r).Width;
    // Each UL level adds exactly 12 pixels to the measured width of "x".
    EXPECT_EQ(s.Measure("<UL><LI>x</UL>", r).Width, plain + 12);
    EXPECT_EQ(s.Measure("<UL><UL><LI>x</UL></UL>", r).Width, plain + 24);
    // A second bullet on the same line starts a new one.
    const MarkupRun two = s.Measure("<LI>a<LI>b", r);
    ASSERT_EQ(two.Lines.size(), 2u);
    // The two items are separate lines, but the plain text puts nothing between them.
    EXPECT_EQ(two.PlainText, "ab");
}

TEST(MarkupLayout, BulletSitsInTheFirstTwelvePixels)
{
    // A plain "x" on its own surface is the reference for where the listed "x" should appear.
    MarkupSurface plain(100, 30);
    plain.Canvas().Font().SetColor(clRed);
    plain.Draw("x", TRect(0, 0, 100, 30));
    const QRect x = inkBounds(plain.Image(), Qt::red, QRect(0, 0, 100, 30));

    MarkupSurface listed(100, 30);
    listed.Canvas().Font().SetColor(clRed);
    listed.Draw("<UL><LI>x</UL>", TRect(0, 0, 100, 30));
    const QImage& image = listed.Image();
    testsupport::saveArtifact(image, "markup_bullet");
    // The bullet is looked for in the first 12 columns after the margin, and the text from column
    // 13 on. The text must be the reference shifted 12 pixels, with the same width.
    const QRect bullet = inkBounds(image, Qt::red, QRect(1, 0, 12, 30));
    const QRect text = inkBounds(image, Qt::red, QRect(13, 0, 87, 30));
    EXPECT_FALSE(bullet.isEmpty());
    EXPECT_EQ(text.left(), x.left() + 12);
    EXPECT_EQ(text.width(), x.width());
}

TEST(MarkupLayout, IndentMovesToTheGivenOffsetOnlyForward)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    EXPECT_EQ(s.Measure("<IND X=\"40\">a", r).Width, 40 + s.TextWidth("a"));
    const int abc = s.TextWidth("abc");
    // "abc" already reaches past x 1, so the indent leaves the position where it is instead of
    // moving back.
    EXPECT_EQ(s.Measure("abc<IND X=\"1\">", r).Width, abc);
}

TEST(MarkupLayout, RightAlignmentPersistsUntilChanged)
{
    MarkupSurface s(200, 100);
    s.Canvas().Font().SetColor(clRed);
    const int h = s.TextHeight();
    s.Draw("<P ALIGN=\"RIGHT\">ab</P>cd<BR>ef<BR><P ALIGN=\"LEFT\">gh", TRect(0, 0, 200, 100));
    const QImage& image = s.Image();
    testsupport::saveArtifact(image, "markup_right_align");
    for (int line = 0; line < 3; ++line) {
        const QRect ink = inkBounds(image, Qt::red, QRect(0, line * h, 200, h));
        EXPECT_GT(ink.left(), 150) << "line " << line;
        EXPECT_GE(ink.right(), 190) << "line " << line;
    }
    const QRect last = inkBounds(image, Qt::red, QRect(0, 3 * h, 200, h));
    EXPECT_LT(last.left(), 10);
}

TEST(MarkupLayout, CenterAlignmentSplitsTheFreeRoom)
{
    MarkupSurface s;
    const MarkupRun run = s.Measure("<P ALIGN=\"CENTER\">abc", TRect(0, 0, 201, 100));
    ASSERT_EQ(run.Lines.size(), 1u);
    EXPECT_EQ(int(run.Lines[0].Align), int(TMarkupAlign::Center));

    // The ink moves right by half the room the text leaves (the odd pixel
    // stays on the right), and keeps its shape.
    MarkupSurface left(201, 30);
    left.Canvas().Font().SetColor(clRed);
    left.Draw("abc", TRect(0, 0, 201, 30));
    const QRect leftInk = inkBounds(left.Image(), Qt::red, QRect(0, 0, 201, 30));
    MarkupSurface centred(201, 30);
    centred.Canvas().Font().SetColor(clRed);
    centred.Draw("<P ALIGN=\"CENTER\">abc", TRect(0, 0, 201, 30));
    const QRect centredInk = inkBounds(centred.Image(), Qt::red, QRect(0, 0, 201, 30));
    testsupport::saveArtifact(centred.Image(), "markup_centre_align");
    // Example: if "abc" is 24 wide, the room is 177 and the ink moves 88 pixels.
    const int room = 201 - centred.TextWidth("abc");
    ASSERT_FALSE(leftInk.isEmpty());
    EXPECT_EQ(centredInk.left() - leftInk.left(), room / 2);
    EXPECT_EQ(centredInk.size(), leftInk.size());
    EXPECT_EQ(centredInk.top(), leftInk.top());
}

TEST(MarkupLayout, HiddenTextTakesNoRoomButStaysInPlainText)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    const MarkupRun run = s.Measure("a<Z>secret</Z>b", r);
    // The hidden word adds nothing to the width, yet it is still part of the plain text.
    EXPECT_EQ(run.Width, s.TextWidth("a") + s.TextWidth("b"));
    EXPECT_EQ(run.PlainText, "asecretb");
}

TEST(MarkupLayout, HiddenTextCountsForTheLineHeight)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    const int normal = s.Measure("a", r).Height;
    const int big = s.Measure("<FONT SIZE=\"20\">x</FONT>", r).Height;
    const MarkupRun hidden = s.Measure("a<Z><FONT SIZE=\"20\">tall</FONT></Z>b", r);
    // The hidden 20-point word still raises the line to the height of visible 20-point text.
    EXPECT_EQ(hidden.Height, big);
    EXPECT_EQ(hidden.Width, s.TextWidth("ab")) << "but takes no width";
    const MarkupRun sup = s.Measure("a<Z><SUP>up</SUP></Z>", r);
    ASSERT_EQ(sup.Lines.size(), 1u);
    // A hidden superscript still sets SupRise, at a quarter of the normal line height.
    EXPECT_EQ(sup.Lines[0].SupRise, normal / 4);
}

// A caption drawn without word wrap, right-aligned and ending in a space,
// fits: it must look exactly like the same text without the space, not be
// cut with an ellipsis.
TEST(MarkupLayout, RightAlignedRunWithTrailingSpaceIsNotCut)
{
    const TRect r(0, 0, 200, 40);
    auto draw = [&](const QString& text) {
        MarkupSurface s(200, 40);
        s.Draw(text, r, false);
        // Each draw uses its own surface, and Image() returns a reference to that surface's
        // member. The copy is what lets the pixels outlive the lambda.
        return s.Image().copy();
    };
    const QImage spaced = draw("<P ALIGN=\"RIGHT\">Total: ");
    const QImage plain = draw("<P ALIGN=\"RIGHT\">Total:");
    testsupport::saveArtifact(spaced, "markup_right_trailing_space");
    EXPECT_TRUE(spaced == plain);
    const QImage bold = draw("<P ALIGN=\"RIGHT\"><B>Sum</B> Total: ");
    // The bold caption with a trailing space must match the version without the space, and must
    // not match the version cut with an ellipsis.
    EXPECT_FALSE(bold == draw("<P ALIGN=\"RIGHT\"><B>Sum</B> Tot..."));
    EXPECT_TRUE(bold == draw("<P ALIGN=\"RIGHT\"><B>Sum</B> Total:"));
}

TEST(MarkupLayout, EntitiesDecodeInTwoPassesBeforeTags)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    // The first pass turns "&amp;lt;" into "&lt;" and the second into "<". The <B> tags built this
    // way are then read as tags, so only "bold" reaches the plain text.
    const MarkupRun run = s.Measure("&amp;lt;B&gt;bold&amp;lt;/B&gt; &amp; &quot;q&quot;", r);
    EXPECT_EQ(run.PlainText, "bold & \"q\"");
}

TEST(MarkupLayout, BiggerFontMakesTheLineTaller)
{
    MarkupSurface s;
    const TRect r(0, 0, 300, 100);
    const int normal = s.Measure("x", r).Height;
    const int big = s.Measure("<FONT SIZE=\"20\">x</FONT>", r).Height;
    EXPECT_GT(big, normal * 2);
    // FONT does not nest: its end returns to the base font.
    const MarkupRun back = s.Measure("<FONT SIZE=\"20\"><FONT SIZE=\"30\"></FONT>x", r);
    EXPECT_EQ(back.Height, normal);
}

TEST(MarkupLayout, CanvasFontAndBrushComeBackUnchanged)
{
    MarkupSurface s;
    s.Canvas().Brush().SetColor(clYellow);
    s.Canvas().Font().SetColor(clGreen);
    const TFont before(s.Canvas().Font());
    // The text changes style, face, size, background and rotation. Afterwards the canvas font must
    // equal the saved copy, and the brush must keep its yellow solid fill.
    s.Draw("<B><I><FONT FACE=\"Courier\" SIZE=\"14\" BGCOLOR=\"clRed\">x<R A=\"45\">y", TRect(0, 0, 200, 100));
    EXPECT_TRUE(s.Canvas().Font().SameAs(before));
    EXPECT_EQ(s.Canvas().Brush().Color(), clYellow);
    EXPECT_EQ(s.Canvas().Brush().Style(), bsSolid);
}
