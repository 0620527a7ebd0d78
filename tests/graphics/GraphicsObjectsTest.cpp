// Colours, fonts, pens and brushes as values: change notification,
// copying, size conversions and palette resolution.
#include "platform/graphics/DeviceScale.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct FontChange {
    const char* name;
    // The name doubles as the generated test name.
    std::function<void(TFont&)> change;
};

class FontOnChange : public ::testing::TestWithParam<FontChange> {};

TEST_P(FontOnChange, FiresOncePerRealChangeAndNotForTheSameValue)
{
    TFont font;
    int fired = 0;
    TGraphicsObject* sender = nullptr;
    // The handler records how often it fires and with which sender; repeating the same change must
    // not fire again.
    font.OnChange = [&](TGraphicsObject* s) {
        ++fired;
        sender = s;
    };
    GetParam().change(font);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(sender, &font);
    GetParam().change(font);
    EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, FontOnChange,
    ::testing::Values(FontChange{"name", [](TFont& f) { f.SetName("Verdana"); }},
                      FontChange{"size", [](TFont& f) { f.SetSize(12); }},
                      FontChange{"height", [](TFont& f) { f.SetHeight(-20); }},
                      FontChange{"style", [](TFont& f) { f.SetStyle({fsBold, fsUnderline}); }},
                      FontChange{"color", [](TFont& f) { f.SetColor(clRed); }},
                      FontChange{"orientation", [](TFont& f) { f.SetOrientation(900); }},
                      FontChange{"assign",
                                 [](TFont& f) {
                                     TFont other;
                                     other.SetName("Verdana");
                                     other.SetSize(14);
                                     other.SetStyle({fsItalic});
                                     // Assigning several different properties at once still counts
                                     // as a single change.
                                     f.Assign(other);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Font, DefaultsMapToAMetricCompatibleFace)
{
    TFont font;
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Size(), 8);
    // The size and height pairs match points * 96 / 72 rounded, e.g. 8 points is 10.67, giving
    // -11.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Orientation(), 0);
}

TEST(Font, SizeAndHeightFollowEachOther)
{
    TFont font;
    struct Case {
        int size, height;
    };
    for (const Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{24, -32}}) {
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size;
        EXPECT_EQ(font.Size(), c.size);
    }
    font.SetHeight(-15); // 11.25 points
    EXPECT_EQ(font.Size(), 11);
    font.SetHeight(-14); // 10.5 points rounds away from zero
    EXPECT_EQ(font.Size(), 11);
    font.SetPixelsPerInch(144);
    font.SetSize(8);
    // At 144 pixels per inch, 8 points is 8 * 144 / 72 = 16 pixels.
    EXPECT_EQ(font.Height(), -16);
}

TEST(Font, NegativeHeightIsTheCharacterPixelSize)
{
    TFont font;
    font.SetHeight(-15);
    // A negative height becomes the QFont pixel size directly.
    EXPECT_EQ(font.ToQFont().pixelSize(), 15);
    font.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
    const QFont q = font.ToQFont();
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_TRUE(q.strikeOut());
}

TEST(Font, PositiveHeightIsTheWholeCell)
{
    TFont font;
    font.SetHeight(20);
    const QFont q = font.ToQFont();
    // A positive height is the whole line cell, so the character pixel size is smaller and the
    // metrics' height is within one pixel of 20.
    EXPECT_LT(q.pixelSize(), 20);
    EXPECT_NEAR(QFontMetrics(q).height(), 20, 1);
}

TEST(Font, AssignCopiesEverythingButTheHandler)
{
    TFont a;
    a.SetName("Verdana");
    a.SetHeight(-15);
    a.SetStyle({fsBold});
    a.SetColor(clRed);
    a.SetOrientation(450);
    int fired = 0;
    TFont b;
    b.OnChange = [&](TGraphicsObject*) { ++fired; };
    b.Assign(a);
    EXPECT_TRUE(b.SameAs(a));
    // The first Assign fires once; assigning the same values again fires nothing.
    EXPECT_EQ(fired, 1);
    b.Assign(a);
    EXPECT_EQ(fired, 1);

    const TFont copy(a);
    EXPECT_TRUE(copy.SameAs(a));
    // The copy constructor copies the values but not OnChange.
    EXPECT_FALSE(copy.OnChange);
}

TEST(Font, OrientationIsKeptWithinOneTurn)
{
    TFont font;
    // Orientation is reduced into 0 to 3599: 4500 becomes 900 and -900 becomes 2700.
    font.SetOrientation(3600 + 900);
    EXPECT_EQ(font.Orientation(), 900);
    font.SetOrientation(-900);
    EXPECT_EQ(font.Orientation(), 2700);
}

TEST(Font, SetFromQFontTakesFacePixelSizeAndStyle)
{
    QFont q("Verdana");
    q.setPixelSize(17);
    q.setItalic(true);
    TFont font;
    font.SetColor(clRed);
    font.SetFromQFont(q);
    EXPECT_EQ(font.Name(), "Verdana");
    EXPECT_EQ(font.Height(), -17);
    EXPECT_EQ(font.Style(), TFontStyles({fsItalic}));
    // A QFont carries no colour, so the colour already set on the font is kept.
    EXPECT_EQ(font.Color(), clRed);
}

TEST(PenAndBrush, FireOnRealChangesOnly)
{
    TPen pen;
    int penChanges = 0;
    pen.OnChange = [&](TGraphicsObject*) { ++penChanges; };
    // None of these three calls is a real change: black is already the colour and width 0 leaves
    // the width at 1.
    pen.SetColor(clBlack); // already black
    pen.SetWidth(1);
    pen.SetWidth(0); // clamps to the current 1
    EXPECT_EQ(penChanges, 0);
    pen.SetWidth(2);
    pen.SetStyle(psDash);
    pen.SetColor(clRed);
    EXPECT_EQ(penChanges, 3);

    TBrush brush;
    int brushChanges = 0;
    brush.OnChange = [&](TGraphicsObject*) { ++brushChanges; };
    brush.SetColor(clWhite);
    EXPECT_EQ(brushChanges, 0);
    brush.SetStyle(bsClear);
    // Setting a colour on a clear brush makes it solid, which counts as a change even though the
    // colour is the same: two changes in all.
    brush.SetColor(clWhite); // same colour, but the brush turns solid
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brushChanges, 2);
}

TEST(PenAndBrush, AssignAndClearness)
{
    TPen a;
    a.SetColor(clRed);
    a.SetWidth(3);
    a.SetStyle(psDot);
    TPen b;
    b.Assign(a);
    EXPECT_EQ(b.Color(), clRed);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Style(), psDot);
    EXPECT_FALSE(b.IsClear());
    b.SetColor(clNone);
    // A pen, like a brush, counts as clear once its colour is clNone.
    EXPECT_TRUE(b.IsClear());

    TBrush c;
    c.SetColor(clNone);
    EXPECT_TRUE(c.IsClear());
    c.SetColor(clRed);
    c.SetStyle(bsDiagCross);
    EXPECT_TRUE(c.IsHatch());
    TBrush d;
    d.Assign(c);
    EXPECT_EQ(d.Style(), bsDiagCross);
    EXPECT_EQ(d.Color(), clRed);
}

TEST(Color, ComponentsAndConversions)
{
    // RGB puts red in the lowest byte: 0x12, 0x34, 0x56 give 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(clRed), 255);
    EXPECT_EQ(GetBValue(clBlue), 255);
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(FromQColor(QColor(0, 128, 128)), clTeal);
    EXPECT_FALSE(ToQColor(clNone).isValid());
    // clNone maps to an invalid QColor, and an invalid QColor maps back to clNone.
    EXPECT_EQ(FromQColor(QColor()), clNone);
}

TEST(Color, ColorToRGBLeavesPlainColoursAndClNoneAlone)
{
    // Plain RGB values, clNone and clDefault pass through unchanged; only system colours get
    // resolved.
    for (TColor c : {clBlack, clRed, clMoneyGreen, clSkyBlue, clCream, clMedGray, clNone, clDefault})
        EXPECT_EQ(ColorToRGB(c), c);
}

TEST(Color, SystemColoursFollowTheApplicationPalette)
{
    // The application palette is saved here and restored at the end so later tests see the
    // original colours.
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(10, 11, 12));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(13, 14, 15));
    QGuiApplication::setPalette(palette);

    // Each system colour is read from the Active group of its palette role when it is resolved.
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(4, 5, 6));
    EXPECT_EQ(ColorToRGB(clWindow), RGB(7, 8, 9));
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(10, 11, 12));
    EXPECT_EQ(ColorToRGB(clWindowText), RGB(13, 14, 15));
    EXPECT_EQ(ToQColor(clBtnFace), QColor(1, 2, 3));
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
    EXPECT_EQ(clInfoBk, static_cast<TColor>(0x80000018));

    QGuiApplication::setPalette(saved);
    // After the palette is restored, clBtnFace follows the saved Button colour again.
    EXPECT_EQ(ColorToRGB(clBtnFace), FromQColor(saved.color(QPalette::Active, QPalette::Button)));
}

TEST(Color, UnknownSystemIndexesResolveToBlack)
{
    // A system index with no palette mapping resolves to black.
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80123456)), clBlack);
}

TEST(DeviceScale, ScalesByResolutionRoundingHalfToEven)
{
    // The value is scaled by ppi / 96 with halves rounded to even: 3 * 112 / 96 = 3.5 becomes 4,
    // 10 * 120 / 96 = 12.5 becomes 12, and -3.5 becomes -4.
    EXPECT_EQ(ScaleByPixelsPerInch(16, 96), 16);
    EXPECT_EQ(ScaleByPixelsPerInch(16, 144), 24);
    EXPECT_EQ(ScaleByPixelsPerInch(3, 112), 4);   // 3.5 -> 4
    EXPECT_EQ(ScaleByPixelsPerInch(1, 144), 2);   // 1.5 -> 2
    EXPECT_EQ(ScaleByPixelsPerInch(5, 120), 6);   // 6.25
    EXPECT_EQ(ScaleByPixelsPerInch(10, 120), 12); // 12.5 -> 12
    EXPECT_EQ(ScaleByPixelsPerInch(-3, 112), -4);

    QImage image(10, 10, QImage::Format_RGB32);
    // Dots per metre are pixels per inch divided by 0.0254, so the canvas reads back 144 and 120.
    image.setDotsPerMeterX(static_cast<int>(std::lround(144 / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(120 / 0.0254)));
    TCanvas canvas(&image);
    EXPECT_EQ(canvas.PixelsPerInchX(), 144);
    EXPECT_EQ(canvas.PixelsPerInchY(), 120);
    // Each axis uses its own resolution: 10 * 144 / 96 = 15, and 10 * 120 / 96 = 12.5, which
    // rounds to 12.
    EXPECT_EQ(ScaleX(canvas, 10), 15);
    EXPECT_EQ(ScaleY(canvas, 10), 12);
}

} // namespace
