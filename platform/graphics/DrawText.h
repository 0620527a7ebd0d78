#pragma once
// Formatted text in a rectangle: alignment, line breaking, ellipsis,
// accelerator prefixes, tabs and measuring, with the flag values of the
// classic platform call so that ported code reads the same.
//
// Call flow: DrawText/DrawTextEx lay the text out into lines (breaking at
// CR LF and, with DT_WORDBREAK, at spaces), place the lines in the
// rectangle, then draw each line with TCanvas::DrawTextRun in the canvas's
// current font; with DT_CALCRECT nothing is drawn and the rectangle is
// adjusted instead. Layout is linear in the length of the text, and any
// input (empty text, empty or inverted rectangles, huge text) gives a
// defined result.
#include "platform/graphics/TRect.h"

#include <QString>

class TCanvas;

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
// Vertical centring and bottom alignment apply to DT_SINGLELINE text only.
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
// Breaks lines between words to fit the width; a word longer than the
// width stays whole (and overflows) unless DT_EDITCONTROL is given.
constexpr unsigned DT_WORDBREAK = 0x10;
// One line: CR and LF do not break it.
constexpr unsigned DT_SINGLELINE = 0x20;
// Tabs advance to the next multiple of 8 average character widths.
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_TABSTOP = 0x80;
// Draws outside the rectangle too (by default text is clipped to it).
constexpr unsigned DT_NOCLIP = 0x100;
// Adds the font's external leading to the line height.
constexpr unsigned DT_EXTERNALLEADING = 0x200;
// Measures only: Rect.Right and Rect.Bottom are set to the extent of the
// text and nothing is drawn.
constexpr unsigned DT_CALCRECT = 0x400;
// "&" is shown as it is. Without this flag "&x" underlines x and "&&" is a
// literal "&".
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_INTERNAL = 0x1000;
// Behaves like a multi-line edit: words longer than the width break
// between characters, and a last line that would be cut by the bottom of
// the rectangle is not drawn (the first line always is).
constexpr unsigned DT_EDITCONTROL = 0x2000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
// A line too wide for the rectangle ends in "..."; with DT_EDITCONTROL the
// last line shown also does when lines below it were left out.
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_MODIFYSTRING = 0x10000;
constexpr unsigned DT_RTLREADING = 0x20000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
constexpr unsigned DT_NOFULLWIDTHCHARBREAK = 0x80000;
// Prefixes are processed but nothing is underlined.
constexpr unsigned DT_HIDEPREFIX = 0x100000;
constexpr unsigned DT_PREFIXONLY = 0x200000;

// Extra parameters of DrawTextEx.
struct TDrawTextParams {
    int cbSize = sizeof(TDrawTextParams);
    // Tab stop distance in average character widths (0 means 8).
    int iTabLength = 0;
    // Pixels kept free at the left and right of the rectangle.
    int iLeftMargin = 0;
    int iRightMargin = 0;
    // Set on return: the number of characters of Text that were laid out.
    unsigned uiLengthDrawn = 0;
};

// Draws Text in Rect with the canvas's font and returns the height of the
// text; with DT_VCENTER or DT_BOTTOM (single line) it returns the distance
// from Rect.Top to the bottom of the drawn text instead. Empty text draws
// nothing and returns 0 (DT_CALCRECT then gives Rect an empty extent).
int DrawText(TCanvas& Canvas, const QString& Text, TRect& Rect, unsigned Flags);
int DrawTextEx(TCanvas& Canvas, const QString& Text, TRect& Rect, unsigned Flags,
               TDrawTextParams* Params = nullptr);
