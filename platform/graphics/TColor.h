#pragma once
// Colours are 32-bit values: $00BBGGRR for a plain RGB colour, or
// $80000000 + index for a system colour that follows the application's
// palette (resolved when drawn, so a palette change shows at the next
// paint). clNone means "no colour": fills and lines in it are skipped.
#include <QColor>
#include <cstdint>

using TColor = std::int32_t;

// Builds a plain colour from its components (each 0..255).
constexpr TColor RGB(int R, int G, int B)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(R) & 0xFF) |
                               ((static_cast<std::uint32_t>(G) & 0xFF) << 8) |
                               ((static_cast<std::uint32_t>(B) & 0xFF) << 16));
}
constexpr int GetRValue(TColor C) { return static_cast<int>(static_cast<std::uint32_t>(C) & 0xFF); }
constexpr int GetGValue(TColor C) { return static_cast<int>((static_cast<std::uint32_t>(C) >> 8) & 0xFF); }
constexpr int GetBValue(TColor C) { return static_cast<int>((static_cast<std::uint32_t>(C) >> 16) & 0xFF); }

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor SystemColorBase = static_cast<TColor>(0x80000000u);
constexpr TColor SystemColor(int Index) { return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(Index)); }

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// Number of system colour indexes that resolve; others resolve to black.
constexpr int SystemColorCount = 31;

constexpr bool IsSystemColor(TColor C) { return C < 0; }

// The plain $00BBGGRR value of C: system colours are looked up in the
// application palette (the default palette when there is no application),
// plain colours are returned as they are. clNone and clDefault are not
// colours and come back unchanged, so callers can still test for them.
TColor ColorToRGB(TColor C);

// The Qt colour to paint with; clNone and clDefault give an invalid QColor.
QColor ToQColor(TColor C);
// The plain colour of a Qt colour (alpha dropped); an invalid QColor gives clNone.
TColor FromQColor(const QColor& C);
