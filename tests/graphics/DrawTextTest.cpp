// DrawText and DrawTextEx: measuring with DT_CALCRECT across the flags,
// placement of drawn text, and degenerate input.
#include "CanvasFixture.h"

#include "platform/graphics/DrawText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <functional>

namespace {

// Tests start from a 200 by 100 white canvas with black 14-pixel text in transparent mode, so only
// glyphs turn black; lineHeight caches one line's height and PinnedFontText sets its own value.
class DrawTextFixture : public CanvasFixture {
public:
    DrawTextFixture() : CanvasFixture(200, 100)
    {
        canvas->Font().SetColor(clBlack);
        canvas->Font().SetHeight(-14);
        canvas->SetBkMode(bkTransparent);
        lineHeight = canvas->TextHeight("x");
    }
    // Public so that the measuring lambdas, which only get the fixture, can measure widths with
    // its font.
    int W(const QString& s) { return canvas->TextWidth(s); }

protected:
    // Ink of the text drawn in R with the flags.
    QRect Ink(const QString& text, TRect r, unsigned flags, int* result = nullptr)
    {
        // The height returned by DrawText is passed out through result when asked for. The ink is
        // taken from the whole canvas, so tests refill the image with white between calls.
        const int h = DrawText(*canvas, text, r, flags);
        if (result)
            *result = h;
        return Bounds(clBlack);
    }

    int lineHeight = 0;
};

// ---- measuring --------------------------------------------------------------

struct Measure {
    // Also used as the generated test name, so each must be a unique identifier.
    const char* name;
    QString text;
    int width; // of the rectangle; its left is 10
    unsigned flags;
    // Expected width and line count, computed with the fixture's font.
    std::function<int(DrawTextFixture&)> expectedWidth;
    // The expected height is this line count times lineHeight.
    int lines;
};

class DrawTextMeasure : public DrawTextFixture, public ::testing::WithParamInterface<Measure> {};

TEST_P(DrawTextMeasure, CalcRectGivesTheExtentAndDrawsNothing)
{
    const Measure& m = GetParam();
    // Bottom starts at 20, and CALCRECT must replace it with 10 + lines * lineHeight while keeping
    // Top and Left.
    TRect r(10, 10, 10 + m.width, 20);
    const int h = DrawText(*canvas, m.text, r, m.flags | DT_CALCRECT);
    EXPECT_EQ(h, m.lines * lineHeight);
    EXPECT_EQ(r.Top, 10);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Bottom, 10 + m.lines * lineHeight);
    EXPECT_EQ(r.Width(), m.expectedWidth(*this));
    // Measuring must not draw: no pixel may turn black.
    EXPECT_EQ(Count(clBlack), 0);
}

// Returns a function rather than a width, so the width is measured when the test runs, using the
// fixture's font, and not when the parameter list is built.
const auto widthOf = [](const char* s) {
    return [s](DrawTextFixture& f) { return f.W(QString::fromUtf8(s)); };
};

// The cases cover these rules. Each of \r\n, \n and \r ends a line, so "ab\r\ncd\nefg\rh" gives 4
// lines with "efg" widest, and DT_SINGLELINE drops the breaks. An empty line still counts. Text
// wraps only with DT_WORDBREAK. A word wider than the rectangle overflows instead of breaking. One
// & is removed, && becomes one &, and a trailing & vanishes unless DT_NOPREFIX is set. An
// unexpanded tab measures as a blank.
INSTANTIATE_TEST_SUITE_P(
    Flags, DrawTextMeasure,
    ::testing::Values(
        Measure{"singleLine", "Hello world", 500, DT_SINGLELINE, widthOf("Hello world"), 1},
        Measure{"lineBreaks", "ab\r\ncd\nefg\rh", 500, 0, widthOf("efg"), 4},
        Measure{"lineBreaksIgnoredOnASingleLine", "ab\r\ncd", 500, DT_SINGLELINE, widthOf("abcd"), 1},
        Measure{"emptyLinesCount", "a\n\nb", 500, 0, widthOf("a"), 3},
        Measure{"noWrapWithoutWordBreak", "aa bb cc dd", 5, 0, widthOf("aa bb cc dd"), 1},
        Measure{"wordBreakAtSpaces", "aa bb cc dd", 0, DT_WORDBREAK, widthOf("aa"), 4},
        Measure{"longWordOverflows", "abcdefghijklmnop", 20, DT_WORDBREAK, widthOf("abcdefghijklmnop"), 1},
        Measure{"singleLineBeatsWordBreak", "aa bb", 5, DT_WORDBREAK | DT_SINGLELINE, widthOf("aa bb"), 1},
        Measure{"prefixRemoved", "&File", 500, DT_SINGLELINE, widthOf("File"), 1},
        Measure{"doubleAmpersandIsLiteral", "A&&B", 500, DT_SINGLELINE, widthOf("A&B"), 1},
        Measure{"trailingAmpersandDropped", "AB&", 500, DT_SINGLELINE, widthOf("AB"), 1},
        Measure{"noPrefixKeepsAmpersands", "&File&&", 500, DT_SINGLELINE | DT_NOPREFIX, widthOf("&File&&"), 1},
        Measure{"tabWithoutExpandIsABlank", "a\tb", 500, DT_SINGLELINE, widthOf("a b"), 1},
        Measure{"endEllipsisFitsTheWidth", "abcdefghijklmnopqrstuvwxyz", 60, DT_SINGLELINE | DT_END_ELLIPSIS,
                [](DrawTextFixture& f) {
                    // This mirrors the ellipsis rule: characters are chopped until the prefix plus
                    // three dots fits in 60 pixels, and the result is that prefix's width.
                    QString s = "abcdefghijklmnopqrstuvwxyz";
                    while (f.W(s + "...") > 60)
                        s.chop(1);
                    return f.W(s + "...");
                },
                1},
        Measure{"endEllipsisLeavesFittingText", "abc", 60, DT_SINGLELINE | DT_END_ELLIPSIS, widthOf("abc"), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTextFixture, WordBreakFillsLinesGreedily)
{
    // One pixel wider than "aa bb", so the lines are "aa bb" and "cc". The measured width is the
    // widest line, not the rectangle.
    const int width = W("aa bb") + 1;
    TRect r(10, 10, 10 + width, 10);
    EXPECT_EQ(DrawText(*canvas, "aa bb cc", r, DT_WORDBREAK | DT_CALCRECT), 2 * lineHeight);
    EXPECT_EQ(r.Width(), W("aa bb"));
}

TEST_F(DrawTextFixture, EditControlBreaksLongWordsBetweenCharacters)
{
    TRect r(10, 10, 40, 10);
    // With DT_EDITCONTROL a word wider than 30 pixels is split between characters, so each line is
    // at most 30 wide and falls short of 30 by less than one "m".
    const int h = DrawText(*canvas, "abcdefghijklmnopqrstuvwxyz", r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
    EXPECT_GT(h, 2 * lineHeight);
    EXPECT_LE(r.Width(), 30);
    EXPECT_GT(r.Width(), 30 - W("m"));
}

// Tab stops and leading come from the font's metrics. Liberation Sans at
// 16 pixels (installed by the setup) has fixed ones: an average character
// 9 pixels wide, a line of 17 and one pixel of external leading; the
// expectations below are those numbers, not the metrics read back.
class PinnedFontText : public DrawTextFixture {
protected:
    void SetUp() override
    {
        canvas->Font().SetName("Liberation Sans");
        canvas->Font().SetHeight(-16);
        // Stops the test if the face is missing, since the pinned numbers hold only for this font.
        ASSERT_EQ(QFontInfo(canvas->Font().ToQFont()).family(), "Liberation Sans") << "the setup installs it";
        ASSERT_EQ(canvas->TextHeight("x"), 17);
        lineHeight = 17;
    }
    // Eight average characters of 9 pixels: 72.
    static constexpr int DefaultTabStop = 8 * 9;
};

TEST_F(PinnedFontText, ExpandTabsAdvancesToTheNextTabStop)
{
    const struct {
        const char* text;
        int tabLength; // 0: the default of 8 characters
        int expectedWidth;
    } cases[] = {
        {"a\tb", 0, DefaultTabStop + 9},       // "b" is 9 wide too
        {"a\t\tb", 0, 2 * DefaultTabStop + 9},
        {"mmmmmmmm\tb", 0, 2 * DefaultTabStop + 9}, // past the first stop: the second
        {"a\t\tb", 2, 2 * 18 + 9},
        {"\tb", 3, 27 + 9},
    };
    // Worked examples: with a tab length of 2 the stops fall at 18 and 36, so "a\t\tb" is 36 + 9 =
    // 45. With 3, "\tb" is 27 + 9. Eight m's pass the first default stop, so their tab jumps to
    // 144.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TDrawTextParams params;
        params.iTabLength = c.tabLength;
        TRect r(10, 10, 400, 10);
        // A tab length of 0 passes no params, which exercises the default of eight characters.
        DrawTextEx(*canvas, c.text, r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT, c.tabLength ? &params : nullptr);
        EXPECT_EQ(r.Width(), c.expectedWidth);
    }
}

TEST_F(PinnedFontText, ExternalLeadingAddsToTheLineHeight)
{
    TRect r(0, 0, 100, 0);
    // Without DT_EXTERNALLEADING lines are 17 apart; with it each line gains the font's one pixel
    // of leading, giving 36 for two lines. CALCRECT sets the rectangle to the same height.
    EXPECT_EQ(DrawText(*canvas, "a\nb", r, DT_CALCRECT), 2 * 17);
    r = TRect(0, 0, 100, 0);
    EXPECT_EQ(DrawText(*canvas, "a\nb", r, DT_EXTERNALLEADING | DT_CALCRECT), 2 * (17 + 1));
    EXPECT_EQ(r.Height(), 2 * (17 + 1));
}

// ---- placement ----------------------------------------------------------------

TEST_F(DrawTextFixture, HorizontalAlignment)
{
    // The rectangle is 180 wide, from 10 to 190.
    const TRect r(10, 10, 190, 40);
    const int w = W("Hello");
    const QRect left = Ink("Hello", r, DT_LEFT | DT_SINGLELINE);
    image.fill(Qt::white);
    const QRect right = Ink("Hello", r, DT_RIGHT | DT_SINGLELINE);
    image.fill(Qt::white);
    const QRect centre = Ink("Hello", r, DT_CENTER | DT_SINGLELINE);

    EXPECT_GE(left.left(), 10);
    EXPECT_LE(left.left(), 12);
    EXPECT_LE(right.right(), 189);
    EXPECT_GE(right.right(), 186);
    // Right alignment shifts the ink by the free space 180 - w, and centring shifts it by half of
    // that, rounded down.
    EXPECT_EQ(right.left() - left.left(), 180 - w);
    EXPECT_EQ(centre.left() - left.left(), (180 - w) / 2);
}

TEST_F(DrawTextFixture, VerticalCentreAndBottomOnASingleLine)
{
    const TRect r(10, 10, 190, 90);
    int result = 0;
    const QRect top = Ink("Hxy", r, DT_SINGLELINE, &result);
    EXPECT_EQ(result, lineHeight);
    image.fill(Qt::white);
    const QRect middle = Ink("Hxy", r, DT_SINGLELINE | DT_VCENTER, &result);
    // r is 80 tall. DT_VCENTER moves the line down by (80 - lineHeight) / 2, and the return value
    // is that offset plus one line, so it is measured from r's top; with DT_BOTTOM it is the full
    // 80.
    const int offset = (80 - lineHeight) / 2;
    EXPECT_EQ(middle.top() - top.top(), offset);
    EXPECT_EQ(result, offset + lineHeight);
    image.fill(Qt::white);
    const QRect bottom = Ink("Hxy", r, DT_SINGLELINE | DT_BOTTOM, &result);
    EXPECT_EQ(bottom.top() - top.top(), 80 - lineHeight);
    EXPECT_EQ(result, 80);
}

TEST_F(DrawTextFixture, VerticalFlagsNeedASingleLine)
{
    const TRect r(10, 10, 190, 90);
    const QRect top = Ink("Hxy", r, DT_SINGLELINE);
    image.fill(Qt::white);
    // Without DT_SINGLELINE, DT_VCENTER is ignored and the text stays at the top.
    const QRect multi = Ink("Hxy", r, DT_VCENTER);
    EXPECT_EQ(multi.top(), top.top());
}

TEST_F(DrawTextFixture, MultipleLinesAreAlignedOneByOne)
{
    const TRect r(10, 10, 190, 90);
    const QRect both = Ink("W\nWWW", r, DT_RIGHT);
    EXPECT_LE(both.right(), 189);
    // The first line's ink ends at the right edge too.
    EXPECT_GT(Count(clBlack, QRect(190 - W("W"), 10, W("W"), lineHeight)), 0);
    // If the two lines were aligned as one block, "W" would start at 190 - W("WWW") and leave ink
    // in this strip.
    EXPECT_EQ(Count(clBlack, QRect(10, 10, 180 - W("WW"), lineHeight)), 0);
}

TEST_F(DrawTextFixture, TextIsClippedToTheRectangleUnlessNoClip)
{
    const TRect r(10, 10, 40, 30);
    const QRect clipped = Ink("WWWWWWWWWW", r, DT_SINGLELINE);
    // Without DT_NOCLIP the ink stays in x 10 to 39 and y 10 to 29; with it the ten W's run past x
    // = 40.
    EXPECT_TRUE(QRect(10, 10, 30, 20).contains(clipped));
    image.fill(Qt::white);
    const QRect free = Ink("WWWWWWWWWW", r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(free.right(), 40);
}

TEST_F(DrawTextFixture, EndEllipsisDrawsTheLongestFittingPrefixAndDots)
{
    const QString text = "abcdefghijklmnopqrstuvwxyz";
    const TRect r(10, 10, 70, 40);
    // DT_NOCLIP makes sure that any fit comes from truncation, not from clipping.
    const QRect ink = Ink(text, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(ink.right(), 69);
    // A copy is kept so that the ellipsis output can be compared pixel for pixel with a plain
    // TextOut of the expected prefix and dots.
    const QImage drawn = Picture().copy();

    QString expected = text;
    while (W(expected + "...") > r.Width())
        expected.chop(1);
    // The case must truncate but still keep more than three characters.
    EXPECT_GT(expected.size(), 3);
    image.fill(Qt::white);
    canvas->TextOut(10, 10, expected + "...");
    EXPECT_EQ(Picture(), drawn);
}

TEST_F(DrawTextFixture, PrefixUnderlinesTheMarkedCharacterOnly)
{
    const TRect r(10, 10, 190, 40);
    const QFontMetrics& fm = canvas->FontMetrics();
    Ink("&File", r, DT_SINGLELINE);
    // The underline row is the baseline (top + ascent) plus the font's underline position, at
    // least one pixel below the baseline.
    const int underlineY = 10 + fm.ascent() + std::max(1, fm.underlinePos());
    const int fWidth = W("F");
    // Every pixel under "F" is black, while the row under "ile", after a one-pixel gap, has no
    // underline.
    EXPECT_EQ(Count(clBlack, QRect(10, underlineY, fWidth, 1)), fWidth);
    EXPECT_EQ(Count(clBlack, QRect(10 + fWidth + 1, underlineY, W("ile") - 1, 1)), 0);

    image.fill(Qt::white);
    // DT_HIDEPREFIX draws the F without its underline.
    Ink("&File", r, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_EQ(Count(clBlack, QRect(10, underlineY, fWidth, 1)), 0);
}

TEST_F(DrawTextFixture, EditControlLeavesOutAPartlyVisibleLastLine)
{
    // The rectangle holds one and a half lines.
    const TRect r(10, 10, 190, 10 + lineHeight + lineHeight / 2);
    const QRect ink = Ink("Hx\nHx\nHx", r, DT_EDITCONTROL);
    // DT_EDITCONTROL leaves out the half-visible second line, so all ink stays in the first line's
    // rows.
    EXPECT_LT(ink.bottom(), 10 + lineHeight);
    image.fill(Qt::white);
    const QRect cut = Ink("Hx\nHx\nHx", r, 0);
    // Without the flag the second line is drawn and clipped, so ink reaches below the first line.
    EXPECT_GE(cut.bottom(), 10 + lineHeight);
}

TEST_F(DrawTextFixture, EditControlWithEllipsisMarksTheLastShownLine)
{
    const TRect r(10, 10, 190, 10 + lineHeight + lineHeight / 2);
    const QRect ink = Ink("Hx\nHx\nHx", r, DT_EDITCONTROL | DT_END_ELLIPSIS);
    // The last line shown gets the ellipsis, so the ink reaches at least as far as "Hx..", while
    // the lines below it are still left out.
    EXPECT_GE(ink.right(), 10 + W("Hx.."));
    EXPECT_LT(ink.bottom(), 10 + lineHeight);
}

TEST_F(DrawTextFixture, MarginsOfDrawTextEx)
{
    TDrawTextParams params;
    params.iLeftMargin = 20;
    params.iRightMargin = 5;
    TRect r(10, 10, 190, 40);
    // The left margin moves the ink right from 10 to at least 30, and uiLengthDrawn reports all 5
    // characters.
    DrawTextEx(*canvas, "Hello", r, DT_SINGLELINE, &params);
    EXPECT_GE(Bounds(clBlack).left(), 30);
    EXPECT_EQ(params.uiLengthDrawn, 5u);

    TRect m(10, 10, 190, 40);
    DrawTextEx(*canvas, "Hello", m, DT_SINGLELINE | DT_CALCRECT, &params);
    // The measured width includes both margins: 20 + 5 plus the text's width.
    EXPECT_EQ(m.Width(), 25 + W("Hello"));
}

TEST_F(DrawTextFixture, OpaqueModeFillsEachLineCell)
{
    canvas->Brush().SetColor(clYellow);
    TRect r(10, 10, 190, 90);
    DrawText(*canvas, "ab\nabc", r, 0);
    // In opaque mode each line fills only its own cell, so the union spans the widest line and two
    // line heights.
    EXPECT_EQ(Bounds(clYellow) | Bounds(clBlack), QRect(10, 10, W("abc"), 2 * lineHeight));
    // The shorter first line leaves the rest of its row alone.
    const QRect rest(10 + W("ab"), 10, W("abc") - W("ab"), lineHeight);
    EXPECT_EQ(Count(clWhite, rest), rest.width() * rest.height());
}

TEST_F(PinnedFontText, OpaqueTabbedLineFillsTheTabGapsToo)
{
    canvas->Brush().SetColor(clYellow);
    TRect r(10, 10, 190, 90);
    DrawText(*canvas, "a\tb", r, DT_EXPANDTABS);
    // The cell runs 72 to the tab stop plus 9 for "b", and is 17 high; no white pixel inside means
    // the gap left by the tab is filled too.
    const QRect cell(10, 10, DefaultTabStop + 9, 17);
    EXPECT_EQ(Bounds(clYellow) | Bounds(clBlack), cell);
    EXPECT_EQ(Count(clWhite, cell), 0);
}

// ---- degenerate input ----------------------------------------------------------

TEST_F(DrawTextFixture, EmptyTextDrawsNothingAndMeasuresZero)
{
    TRect r(10, 10, 190, 40);
    // Drawing empty text returns 0 and leaves r as it was; measuring it collapses r to its
    // top-left corner.
    EXPECT_EQ(DrawText(*canvas, "", r, DT_WORDBREAK), 0);
    EXPECT_EQ(r, TRect(10, 10, 190, 40));
    EXPECT_EQ(DrawText(*canvas, "", r, DT_CALCRECT), 0);
    EXPECT_EQ(r, TRect(10, 10, 10, 10));
    EXPECT_EQ(Count(clWhite), 200 * 100);
}

TEST_F(DrawTextFixture, EmptyAndInvertedRectanglesDrawNothing)
{
    // Zero-size, inverted and zero-height rectangles, under each flag combination, must not draw,
    // must not change r and must not return a negative height.
    for (TRect r : {TRect(10, 10, 10, 10), TRect(50, 50, 10, 10), TRect(10, 10, 100, 10)}) {
        for (unsigned flags : {0u, unsigned(DT_WORDBREAK), unsigned(DT_WORDBREAK | DT_EDITCONTROL),
                               unsigned(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS)}) {
            TRect copy = r;
            EXPECT_GE(DrawText(*canvas, "some words here", copy, flags), 0);
            EXPECT_EQ(copy, r);
        }
    }
    EXPECT_EQ(Count(clWhite), 200 * 100);
}

TEST_F(DrawTextFixture, ZeroWidthEditControlPutsOneCharacterPerLine)
{
    TRect r(10, 10, 10, 10);
    // At zero width each character gets its own line, a, b, c, d and e, and the space adds no
    // line: 5 lines.
    EXPECT_EQ(DrawText(*canvas, "abc de", r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT), 5 * lineHeight);
}

TEST_F(DrawTextFixture, HugeTextFinishes)
{
    // 360,000 and 200,000 characters: every call must return, wrapped text still reports more than
    // the rectangle's height, and single-line calls report exactly one line.
    const QString words = QString("lorem ipsum dolor ").repeated(20000);
    const QString word = QString("x").repeated(200000);
    TRect r(10, 10, 190, 90);
    EXPECT_GT(DrawText(*canvas, words, r, DT_WORDBREAK), 90);
    EXPECT_GT(DrawText(*canvas, word, r, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS), 90);
    EXPECT_EQ(DrawText(*canvas, word, r, DT_SINGLELINE | DT_RIGHT), lineHeight);
    EXPECT_EQ(DrawText(*canvas, word, r, DT_SINGLELINE | DT_CENTER | DT_NOCLIP), lineHeight);
    EXPECT_GT(Count(clBlack), 0);
}

TEST_F(DrawTextFixture, TextOnADeviceLessCanvasOnlyMeasures)
{
    // This canvas has no image, yet DrawText still measures and returns the height of both lines.
    TCanvas bare;
    TRect r(0, 0, 100, 100);
    EXPECT_EQ(DrawText(bare, "a\nb", r, 0), 2 * bare.TextHeight("a"));
}

} // namespace
