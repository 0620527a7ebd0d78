#pragma once
// Drawing helpers shared by the grid painters, the position header and the
// markup renderer: the text flag of an alignment, a rotated canvas font and
// the double-chevron mark that shows an item running past the period.
#include "platform/core/TAlignment.h"

class TCanvas;
#include "platform/graphics/TColor.h"

// DT_LEFT, DT_RIGHT or DT_CENTER for the alignment.
unsigned AlignToFlag(TAlignment Alignment);

// Turns the canvas font by Angle degrees (counter-clockwise) and returns
// the orientation it had, in tenths of a degree, for RotatedFontOff.
int RotatedFontOn(TCanvas& Canvas, int Angle);
// Puts back the orientation that RotatedFontOn returned.
void RotatedFontOff(TCanvas& Canvas, int Previous);

// Two three-point carets in Color with a 2-pixel pen, pointing up (Dir 0),
// down (1), right (2) or left (3) from the 8 x 8 box at (X, Y). Other Dir
// values draw nothing. The pen is left at width 2 and Color.
void DrawDoubleChevron(TCanvas& Canvas, TColor Color, int X, int Y, int Dir);
