// What the renderer paints: colours of fonts, backgrounds, shadows, blink,
// rules and pictures, found by colour at computed places.
#include "MarkupFixture.h"
#include "tests/support/Render.h"

#include "platform/graphics/TImageList.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns a w x h ARGB picture in one solid colour.
QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(MarkupDraw, FontColourByNameAndByHex)
{
    struct Case { const char* text; QColor color; };
    const Case cases[] = {
        {"<FONT COLOR=\"clRed\">x</FONT>", Qt::red},
        {"<FONT COLOR=\"#00ff00\">x</FONT>", Qt::green},   // upper-cased first, so lower-case hex works
        {"<FONT COLOR=\"clBlue\">x</FONT>", Qt::blue},
        {"<A HREF=\"t\">x</A>", Qt::blue},                  // link colour
    };
    for (const Case& c : cases) {
        MarkupSurface s(60, 30);
        s.Draw(c.text, TRect(0, 0, 60, 30));
        // More than 3 pixels of the expected colour show that the glyph was painted in it.
        EXPECT_GT(testsupport::countPixels(s.Image(), c.color), 3) << c.text;
    }
}

TEST(MarkupDraw, BackgroundsOfBodyParagraphAndFont)
{
    const int w = 120;
    const int h = 60;
    {
        MarkupSurface s(w, h);
        s.Draw("<BODY BGCOLOR=\"clYellow\">x", TRect(10, 10, 110, 50));
        const QImage& image = s.Image();
        // The body colour fills exactly the drawing rectangle, 10..110 by 10..50, and none of the
        // surface around it.
        EXPECT_EQ(testsupport::boundsOf(image, Qt::yellow), QRect(10, 10, 100, 40));
    }
    {
        MarkupSurface s(w, h);
        const int line = s.TextHeight();
        // With line height L, "a" is on row 0 and the paragraph holds "b" and "c" on rows 1 and 2.
        // The silver therefore spans y = L to 3L across the rectangle's width of 100.
        s.Draw("a<BR><P BGCOLOR=\"clSilver\">b<BR>c</P>d", TRect(0, 0, 100, 60));
        const QImage& image = s.Image();
        testsupport::saveArtifact(image, "markup_paragraph_background");
        // Two full-width bands, no gap between them, nothing on the first line.
        EXPECT_EQ(testsupport::boundsOf(image, QColor(192, 192, 192)), QRect(0, line, 100, 2 * line));
    }
    {
        MarkupSurface s(w, h);
        s.Draw("a <FONT BGCOLOR=\"clAqua\">cell</FONT> b", TRect(0, 0, 100, 60));
        const QRect cell = testsupport::boundsOf(s.Image(), Qt::cyan);
        // The font background covers exactly the word "cell": one line high and as wide as its
        // text.
        EXPECT_EQ(cell.height(), s.TextHeight());
        EXPECT_EQ(cell.width(), s.TextWidth("cell"));
    }
}

TEST(MarkupDraw, ShadowIsGreyOnePixelDownRight)
{
    MarkupSurface s(80, 30);
    // A red font keeps the glyph apart from its grey shadow.
    s.Canvas().Font().SetColor(clRed);
    s.Draw("<SHAD>I</SHAD>", TRect(0, 0, 80, 30));
    const QImage& image = s.Image();
    const QRect red = testsupport::boundsOf(image, Qt::red);
    const QRect grey = testsupport::boundsOf(image, QColor(128, 128, 128));
    ASSERT_FALSE(grey.isEmpty());
    // The grey copy sits one pixel right and one down, so its bounds end one pixel past the red in
    // each direction.
    EXPECT_EQ(grey.bottomRight(), red.bottomRight() + QPoint(1, 1));
}

TEST(MarkupDraw, BlinkOffDrawsInTheBrushColour)
{
    for (bool blinkOn : {true, false}) {
        MarkupSurface s(80, 30);
        s.Canvas().Brush().SetColor(clRed);
        TMarkupOptions o;
        o.BlinkOn = blinkOn;
        s.Run("<BLINK>blink</BLINK>", TRect(0, 0, 80, 30), o);
        const QImage& image = s.Image();
        // With blink off, the text is drawn in the red brush colour. With blink on, it keeps the
        // default black font.
        EXPECT_EQ(testsupport::countPixels(image, Qt::red) > 0, !blinkOn);
        EXPECT_EQ(testsupport::countPixels(image, Qt::black) > 0, blinkOn);
    }
}

TEST(MarkupDraw, RuleIsABlackLineBelowItsLine)
{
    MarkupSurface s(100, 40);
    s.Canvas().Font().SetColor(clRed);
    s.Draw("<P ALIGN=\"CENTER\">x<HR>y", TRect(0, 0, 100, 40));
    const QRect rule = testsupport::boundsOf(s.Image(), Qt::black);
    // The text is red, so the only black is the rule: one pixel high at y = line height + 1,
    // running from x = 1 across 99 pixels.
    EXPECT_EQ(rule, QRect(1, s.TextHeight() + 1, 99, 1));
}

TEST(MarkupDraw, SubscriptSitsLowerAndSuperscriptHigher)
{
    auto inkOf = [](const char* text) {
        MarkupSurface s(80, 40);
        s.Canvas().Font().SetColor(clRed);
        s.Draw(text, TRect(0, 0, 80, 40));
        return testsupport::boundsOf(s.Image(), Qt::red);
    };
    // Every text carries both a SUB and a SUP span, so the three lines are built from the same
    // kinds of runs and only where "x" sits differs.
    const QRect normal = inkOf("<SUB></SUB><SUP></SUP>x<SUB> </SUB><SUP> </SUP>");
    const QRect sub = inkOf("<SUP> </SUP><SUB>x</SUB>");
    const QRect sup = inkOf("<SUB> </SUB><SUP>x</SUP>");
    EXPECT_GT(sub.bottom(), normal.bottom());
    EXPECT_LT(sup.bottom(), normal.bottom());
}

TEST(MarkupDraw, ImagesFromListFileAndResourceAtTheirPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    ASSERT_TRUE(filled(10, 6, Qt::green).save(path));
    TImageList images(16, 16);
    images.AddImage(filled(16, 16, Qt::magenta));

    MarkupSurface s(200, 60);
    TMarkupOptions o;
    o.Images = &images;
    // A list index, a lower-case and an upper-case file URL (the latter stretched to 20 x 3), then
    // an index past the list, a missing file and a missing resource.
    const QString text = "<IMG SRC=\"IDX:0\"><IMG SRC=\"file://" + path + "\">"
                         "<IMG SRC=\"FILE://" + path + "\" WIDTH=\"20\" HEIGHT=\"3\">"
                         "<IMG SRC=\"IDX:7\"><IMG SRC=\"FILE:///no/such.png\"><IMG SRC=\"RES://missing\">";
    const MarkupRun run = s.Run(text, TRect(0, 0, 200, 60), o);
    const QImage& image = s.Image();
    EXPECT_EQ(testsupport::boundsOf(image, Qt::magenta), QRect(1, 0, 16, 16));
    // 10 * 6 = 60 pixels from the picture at its own size, plus 20 * 3 = 60 from the stretched
    // copy.
    EXPECT_EQ(testsupport::countPixels(image, Qt::green), 10 * 6 + 20 * 3);
    // The two file pictures sit side by side from x 17, 10 + 20 = 30 wide and 6 high at most.
    EXPECT_EQ(testsupport::boundsOf(image, Qt::green), QRect(17, 0, 30, 6));
    // Missing pictures take no room.
    EXPECT_EQ(run.Width, 16 + 10 + 20);
    // The line is as high as its tallest picture, the 16-pixel list image.
    EXPECT_EQ(run.Height, 16);
}

TEST(MarkupDraw, ImageThatDoesNotFitMovesToTheNextLine)
{
    TImageList images(16, 16);
    images.AddImage(filled(16, 16, Qt::magenta));
    MarkupSurface s(100, 60);
    TMarkupOptions o;
    o.Images = &images;
    o.MeasureOnly = true;
    // An indent of 40 in a rectangle 50 wide leaves 10 pixels, less than the 16-pixel picture, so
    // the picture starts a second line.
    const QString text = "<IND X=\"40\"><IMG SRC=\"IDX:0\">";
    const MarkupRun run = s.Run(text, TRect(0, 0, 50, 60), o);
    EXPECT_EQ(run.Lines.size(), 2u);
}

TEST(MarkupDraw, ShellIconsHaveTheSystemSizes)
{
    MarkupSurface s(100, 60);
    // SSYS gives a 16-pixel icon and LSYS a 32-pixel one. An index with no icon behind it takes no
    // width.
    EXPECT_EQ(s.Measure("<IMG SRC=\"SSYS:5\">", TRect(0, 0, 100, 60)).Width, 16);
    EXPECT_EQ(s.Measure("<IMG SRC=\"LSYS:readme.txt\">", TRect(0, 0, 100, 60)).Width, 32);
    EXPECT_EQ(s.Measure("<IMG SRC=\"SSYS:99\">", TRect(0, 0, 100, 60)).Width, 0);
}

TEST(MarkupDraw, RotatedTextLeavesItsLine)
{
    MarkupSurface s(100, 100);
    s.Canvas().Font().SetColor(clRed);
    s.Draw("<BR><BR><BR><BR><BR><R A=\"90\">upwards</R>", TRect(0, 0, 100, 100));
    const QRect ink = testsupport::boundsOf(s.Image(), Qt::red);
    EXPECT_GT(ink.height(), ink.width());
    // A quarter turn to the left: the text climbs from the sixth line's
    // top towards the top of the rectangle, glyphs right of the left edge.
    // Turned the other way it would run down from there instead.
    const int lineTop = 5 * s.TextHeight();
    const int width = s.TextWidth("upwards");
    EXPECT_LE(ink.bottom(), lineTop);
    // The top must reach to within 4 pixels of lineTop minus the text's width, so the text climbs
    // almost its full length.
    EXPECT_LE(ink.top(), lineTop - width + 4);
    EXPECT_GE(ink.left(), 0);
    // Turned text is at most one line height wide.
    EXPECT_LE(ink.right(), s.TextHeight());
}

TEST(MarkupDraw, NothingIsDrawnInMeasureOrHitTestMode)
{
    for (bool measureOnly : {true, false}) {
        MarkupSurface s(100, 40);
        TMarkupOptions o;
        o.MeasureOnly = measureOnly;
        o.CheckAnchor = true;
        s.Run("<BODY BGCOLOR=\"clRed\"><P BGCOLOR=\"clRed\">text<HR>", TRect(0, 0, 100, 40), o);
        // In both modes all 100 * 40 = 4000 pixels stay white, despite the red body, the red
        // paragraph and the rule.
        EXPECT_EQ(testsupport::countPixels(s.Image(), Qt::white), 100 * 40);
    }
}

TEST(MarkupDraw, BodyBackgroundPictureTilesTheRectangleOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tile.png");
    QImage tile = filled(4, 4, Qt::green);
    // The blue corner pixel marks where each copy of the tile starts.
    tile.setPixelColor(0, 0, Qt::blue);
    ASSERT_TRUE(tile.save(path));
    MarkupSurface s(60, 60);
    s.Draw("<BODY BACKGROUND=\"FILE://" + path + "\">", TRect(10, 10, 42, 30));
    const QImage& image = s.Image();
    // The tiles fill only 10..42 by 10..30, a 32 x 20 area.
    EXPECT_EQ(testsupport::boundsOf(image, Qt::green), QRect(10, 10, 32, 20));
    // Tiles start at the rectangle's top-left corner.
    EXPECT_EQ(testsupport::pixel(image, 10, 10), QColor(Qt::blue));
    EXPECT_EQ(testsupport::pixel(image, 14, 14), QColor(Qt::blue));
    // 32 / 4 = 8 tiles across and 20 / 4 = 5 down, with one blue corner each: 40.
    EXPECT_EQ(testsupport::countPixels(image, Qt::blue), 8 * 5);
}

TEST(MarkupDraw, ResourcePicturesComeFromTheProgram)
{
    // Any picture compiled into the program will do; Qt's own libraries
    // bring some.
    QString name;
    for (QDirIterator it(":/", QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.endsWith(".png") && !QImage(path).isNull()) {
            name = path.mid(2);
            break;
        }
    }
    if (name.isEmpty())
        GTEST_SKIP() << "no picture among the program's resources";
    MarkupSurface s;
    const QSize size = QImage(":/" + name).size();
    const MarkupRun run = s.Measure("<IMG SRC=\"RES://" + name + "\">", TRect(0, 0, 2000, 2000));
    EXPECT_EQ(run.Width, size.width());
    // The line is as high as the picture or the text line, whichever is taller.
    EXPECT_EQ(run.Height, std::max(size.height(), s.TextHeight()));
}
