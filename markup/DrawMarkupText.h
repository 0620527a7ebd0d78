#pragma once
// Draws, measures or hit-tests marked-up text (item texts, captions, the
// planner caption, hints) in a rectangle of a canvas.
//
// Tags: B I U S (styles), A HREF (links), FONT FACE COLOR BGCOLOR SIZE,
// P ALIGN BGCOLOR, BR, HR, UL and LI (lists), IND X (indent), IMG SRC WIDTH
// HEIGHT ALIGN (SRC "IDX:n", "SSYS:path", "LSYS:path", "RES://name",
// "FILE://path"), SUB, SUP, SHAD (shadow), Z (hidden), BLINK, R A
// (rotation), BODY BACKGROUND BGCOLOR. Entities: &lt; &gt; &amp; &quot;.
//
// Canvas: its font at entry is the base font, its brush colour at entry the
// colour of blinking text while BlinkOn is false; both are put back.
// Rect: the text starts 1 pixel right of its left edge.
// CheckAnchor: the second pass of each line only tests (X, Y).
// MeasureOnly: only sizes and plain text; lines below Rect still count.
// WordWrap false: lines end only at BR, HR and </P>, and the first run that
// overflows a line is cut with an ellipsis, dropping the rest of the text.
// Anchor is set only when a link is under the point (pass it empty).
// Returns true when (X, Y) lies on link text or a linked image, within the
// text band of its line.
#include "markup/TMarkupText.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TRect.h"

#include <QString>

class TCanvas;
class TImageList;

bool DrawMarkupText(TCanvas& Canvas, const QString& Text, const TRect& Rect, TImageList* Images,
                    int X, int Y, bool CheckAnchor, bool MeasureOnly, bool BlinkOn, bool WordWrap,
                    TColor URLColor, QString& Anchor, QString& PlainText, int& Width, int& Height);

// The same for text parsed beforehand with TMarkupText::Parse, for callers
// that paint the same text many times.
bool DrawMarkupText(TCanvas& Canvas, const TMarkupText& Text, const TRect& Rect, TImageList* Images,
                    int X, int Y, bool CheckAnchor, bool MeasureOnly, bool BlinkOn, bool WordWrap,
                    TColor URLColor, QString& Anchor, QString& PlainText, int& Width, int& Height);
