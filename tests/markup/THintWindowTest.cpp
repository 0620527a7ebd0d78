// The hint window: plain text is drawn literally (markup-looking item data
// never makes it read files), markup only when asked for, the size follows
// the text, and the colours are the ones given.
#include "markup/THintWindow.h"
#include "platform/graphics/TColor.h"
#include "tests/support/Render.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::countPixels;
using testsupport::pixel;
using testsupport::renderWidget;

namespace {

const QColor kBack(0xEE, 0xEE, 0xCC); // $CCEEEE as a TColor
constexpr TColor kBackColor = 0xCCEEEE;

// Pixels inside the border that are not the background: the text's ink.
int Ink(const QImage& image)
{
    const QRect inside = image.rect().adjusted(1, 1, -1, -1);
    return inside.width() * inside.height() - countPixels(image, kBack, inside);
}

QImage Shown(THintWindow& hint, const QString& text, bool html, TColor color = kBackColor)
{
    hint.ShowHint(text, TPoint(10, 10), color, html);
    return renderWidget(hint);
}

} // namespace

TEST(THintWindow, PlainTextIsDrawnLiterallyAndNeverLoadsAnImage)
{
    // A picture that would show in pure red if anything rendered the tag.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath("red.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    const QString tag = QStringLiteral("<img src=\"file://%1\">").arg(picture);

    THintWindow hint;
    const QImage withTag = Shown(hint, tag, false);
    EXPECT_TRUE(hint.Visible());
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(countPixels(withTag, Qt::red), 0);
    EXPECT_GT(Ink(withTag), 50);
    // The whole tag is text: far wider than a word, and on one line when it
    // fits, or wrapped at the widest a hint gets.
    const QImage word = Shown(hint, "img", false);
    EXPECT_GT(withTag.width(), 3 * word.width());
    EXPECT_LE(withTag.width(), THintWindow::MaxTextWidth + 2 * (THintWindow::Padding + 1));
    EXPECT_GT(Ink(withTag), 3 * Ink(word));

    // The markup renderer would not show "<b>" either, but the plain hint
    // must: the same text is wider than in markup.
    const QImage plainBold = Shown(hint, "<b>Bold</b>", false);
    const QImage markupBold = Shown(hint, "<b>Bold</b>", true);
    EXPECT_GT(plainBold.width(), markupBold.width());
}

TEST(THintWindow, TheSizeFollowsTheTextAndLongTextWraps)
{
    THintWindow hint;
    const TRect one = hint.CalcHintRect("A short hint", false);
    const TRect longer = hint.CalcHintRect("A short hint with a few more words", false);
    const TRect twoLines = hint.CalcHintRect("A short hint\nA second line", false);
    const TRect huge = hint.CalcHintRect(QString("many words ").repeated(200), false);
    const int frame = 2 * (THintWindow::Padding + 1);
    EXPECT_GT(one.Width(), frame);
    EXPECT_GT(one.Height(), frame);
    EXPECT_GT(longer.Width(), one.Width());
    EXPECT_EQ(longer.Height(), one.Height());
    EXPECT_GE(twoLines.Height(), 2 * (one.Height() - frame) + frame);
    EXPECT_LE(huge.Width(), THintWindow::MaxTextWidth + frame);
    EXPECT_GT(huge.Width(), THintWindow::MaxTextWidth / 2);
    EXPECT_GT(huge.Height(), 10 * one.Height());

    // The window takes the measured size.
    hint.ShowHint("A short hint", TPoint(20, 20), kBackColor, false);
    EXPECT_EQ(hint.width(), one.Width());
    EXPECT_EQ(hint.height(), one.Height());
}

TEST(THintWindow, MarkupModeDrawsBoldText)
{
    THintWindow hint;
    const QImage plain = Shown(hint, "Heavy Words", true);
    const QImage bold = Shown(hint, "<b>Heavy Words</b>", true);
    EXPECT_GT(Ink(bold), Ink(plain) * 11 / 10);
    EXPECT_TRUE(hint.Html());
    // Every word is shown: the window is wide enough for the markup's own
    // layout, so nothing wraps out of sight and the ink matches the plain
    // drawing of the same words.
    const QImage literal = Shown(hint, "Heavy Words", false);
    EXPECT_EQ(plain.height(), literal.height());
    EXPECT_GT(Ink(plain), Ink(literal) * 9 / 10);
    EXPECT_LT(Ink(plain), Ink(literal) * 11 / 10);
}

TEST(THintWindow, BackgroundIsTheGivenColourInsideAOnePixelBorder)
{
    THintWindow hint;
    QImage image = Shown(hint, "x", false, clLime);
    EXPECT_EQ(pixel(image, 1, 1), QColor(Qt::green));
    EXPECT_EQ(pixel(image, image.width() - 2, image.height() - 2), QColor(Qt::green));
    EXPECT_NE(pixel(image, 0, 0), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 0, 0), pixel(image, image.width() - 1, image.height() - 1));

    // No colour given: the palette's hint background.
    image = Shown(hint, "x", false, clNone);
    EXPECT_EQ(pixel(image, 1, 1), ToQColor(clInfoBk).toRgb());
}

TEST(THintWindow, HidingAndShowingAgain)
{
    THintWindow hint;
    hint.ShowHint("first", TPoint(5, 5), kBackColor, false);
    hint.HideHint();
    EXPECT_FALSE(hint.Visible());
    EXPECT_FALSE(hint.isVisible());
    hint.HideHint(); // twice is harmless
    hint.ShowHint("second", TPoint(5, 5), kBackColor, false);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.Text(), "second");
}

TEST(THintWindow, StaysOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect avail = screen->availableGeometry();
    THintWindow hint;
    hint.ShowHint("near the corner", TPoint(avail.right() - 2, avail.bottom() - 2), kBackColor, false);
    EXPECT_TRUE(avail.contains(hint.geometry())) << hint.geometry().x() << "," << hint.geometry().y();
    hint.ShowHint(QString("line\n").repeated(2000), TPoint(avail.left(), avail.top()), kBackColor, false);
    EXPECT_TRUE(avail.contains(hint.geometry()));
}
