/*
 * Maps a TAlignment to a DT_ text flag, turns the canvas font for rotated text and puts it back,
 * and draws the double-chevron mark. RotatedFontOn and RotatedFontOff work as a pair: the value
 * the first returns is the only state the second needs. DrawDoubleChevron changes the clip only
 * for its own drawing and restores it before returning.
 */
#include "markup/DrawHelpers.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/TCanvas.h"

#include <QRegion>

#include <vector>

unsigned AlignToFlag(TAlignment Alignment)
{
    // taLeftJustify, and any value the switch does not name, falls through to DT_LEFT.
    switch (Alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    case taLeftJustify: break;
    }
    return DT_LEFT;
}

int RotatedFontOn(TCanvas& Canvas, int Angle)
{
    // Read before the change, so that the caller can hand it to RotatedFontOff; nested rotations
    // must be undone in reverse order.
    const int previous = Canvas.Font().Orientation();
    // Reduce first: any int angle is a valid turn, and Angle * 10 must not
    // overflow.
    const int degrees = ((Angle % 360) + 360) % 360;
    Canvas.Font().SetOrientation(degrees * 10);
    return previous;
}

void RotatedFontOff(TCanvas& Canvas, int Previous)
{
    Canvas.Font().SetOrientation(Previous);
}

void DrawDoubleChevron(TCanvas& Canvas, TColor Color, int X, int Y, int Dir)
{
    // Each caret is three points; for Dir 0 and 1 they span X to X + 6 across and 3 pixels along,
    // for Dir 2 and 3 the reverse.
    std::vector<TPoint> first;
    std::vector<TPoint> second;
    switch (Dir) {
    case 0:
        first = {{X, Y + 3}, {X + 3, Y}, {X + 6, Y + 3}};
        second = {{X, Y + 7}, {X + 3, Y + 4}, {X + 6, Y + 7}};
        break;
    case 1:
        first = {{X, Y}, {X + 3, Y + 3}, {X + 6, Y}};
        second = {{X, Y + 4}, {X + 3, Y + 7}, {X + 6, Y + 4}};
        break;
    case 2:
        first = {{X, Y}, {X + 3, Y + 3}, {X, Y + 6}};
        second = {{X + 5, Y}, {X + 8, Y + 3}, {X + 5, Y + 6}};
        break;
    case 3:
        first = {{X + 3, Y}, {X, Y + 3}, {X + 3, Y + 6}};
        second = {{X + 8, Y}, {X + 5, Y + 3}, {X + 8, Y + 6}};
        break;
    // Returns before the clip or pen is touched, so an unknown Dir leaves the canvas as it was.
    default:
        return;
    }
    // A two-pixel stroke that stays inside the mark's box: each caret is
    // drawn twice, one pixel apart across the arrow's direction, with its
    // end points, and clipped to the box.
    const bool vertical = Dir < 2;
    const TRect box(X, Y, X + (vertical ? 7 : 9), Y + (vertical ? 8 : 7));
    // Whether a clip existed is kept apart from the region, so a canvas without a clip gets its
    // clip cleared rather than set to the saved region.
    const bool hadClip = Canvas.HasClip();
    const QRegion previousClip = Canvas.ClipRegion();
    Canvas.IntersectClipRect(box);
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetColor(Color);
    for (const std::vector<TPoint>* caret : {&first, &second}) {
        for (int shift = 0; shift < 2; ++shift) {
            std::vector<TPoint> points = *caret;
            for (TPoint& p : points)
                (vertical ? p.Y : p.X) += shift;
            // The added point lies one pixel right of the caret's last point.
            points.push_back(TPoint(points.back().X + 1, points.back().Y));
            Canvas.Polyline(points);
        }
    }
    if (hadClip)
        Canvas.SetClipRegion(previousClip);
    else
        Canvas.ClearClip();
    Canvas.Pen().SetWidth(2);
}
