// Renders one text that uses every tag, saves it for looking at, and checks
// the marks that are easy to find by colour.
#include "MarkupFixture.h"
#include "tests/support/Render.h"

#include "platform/graphics/TImageList.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage swatch(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(MarkupSampler, RendersEveryTag)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("tile.png");
    ASSERT_TRUE(swatch(20, 12, QColor(0, 160, 0)).save(picture));
    TImageList images(16, 16);
    images.AddImage(swatch(16, 16, QColor(255, 0, 255)));

    MarkupSurface surface(420, 420);
    const QString text =
        "<BODY BGCOLOR=\"clInfoBk\"><P ALIGN=\"CENTER\"><B>Bold</B> <I>italic</I> <U>under</U> "
        "<S>strike</S></P>"
        "<FONT FACE=\"Courier New\" COLOR=\"clRed\" SIZE=\"12\">red courier</FONT> "
        "<FONT BGCOLOR=\"#FFFF00\">on yellow</FONT><BR>"
        "H<SUB>2</SUB>O and x<SUP>2</SUP> <SHAD>shadowed</SHAD> <Z>hidden</Z>"
        "<BLINK>blink</BLINK><HR>"
        "<P ALIGN=\"RIGHT\" BGCOLOR=\"clSilver\">right on silver</P>"
        "<P ALIGN=\"LEFT\">A <A HREF=\"http://x\">link</A> &amp; &quot;quoted&quot;</P>"
        "<UL><LI>one<LI>two<UL><LI>nested</UL></UL>"
        "<BR><IND X=\"60\">indented 60<BR>"
        "<IMG SRC=\"IDX:0\"> <IMG SRC=\"FILE://" + picture + "\"> "
        "<IMG SRC=\"FILE://" + picture + "\" WIDTH=\"40\" HEIGHT=\"8\"> "
        "<IMG SRC=\"SSYS:5\"> <IMG SRC=\"LSYS:x.txt\" ALIGN=\"MIDDLE\"> mid<BR>"
        "<R A=\"30\">turned</R>";
    TMarkupOptions options;
    options.Images = &images;
    options.BlinkOn = false;
    const MarkupRun run = surface.Run(text, TRect(10, 10, 410, 410), options);
    const QImage& image = surface.Image();
    testsupport::saveArtifact(image, "markup_sampler");

    EXPECT_GT(run.Height, 8 * surface.TextHeight());
    EXPECT_TRUE(run.PlainText.contains("& \"quoted\""));
    // The yellow font background, the silver paragraph, the list image and
    // the file image each show.
    EXPECT_GT(testsupport::countPixels(image, QColor(255, 255, 0)), 20);
    EXPECT_GT(testsupport::countPixels(image, QColor(192, 192, 192)), 1000);
    EXPECT_EQ(testsupport::countPixels(image, QColor(255, 0, 255)), 16 * 16);
    EXPECT_EQ(testsupport::countPixels(image, QColor(0, 160, 0)), 20 * 12 + 40 * 8);
    // The link is drawn in the link colour (blue).
    EXPECT_GT(testsupport::countPixels(image, QColor(0, 0, 255)), 10);
}
