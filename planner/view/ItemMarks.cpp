/*
 * Draws the two caption marks as grey or blue one-pixel polylines at fixed offsets from (x, y),
 * every point falling inside the 16 x 16 mark. Both draw functions pass their strokes to
 * strokes(), which sets the colour and width for the strokes and puts the caller's pen back when
 * done.
 */
#include "planner/view/ItemMarks.h"

#include "platform/graphics/TCanvas.h"

#include <vector>

namespace {

void strokes(TCanvas& canvas, TColor color, const std::vector<std::vector<TPoint>>& lines)
{
    // The pen is saved so that the caller keeps its pen colour and width; only the pen is touched,
    // so the brush and font stay as they were.
    const TPen saved = canvas.Pen();
    canvas.Pen().SetColor(color);
    canvas.Pen().SetWidth(1);
    for (const auto& line : lines)
        canvas.Polyline(line);
    canvas.SetPen(saved);
}

} // namespace

void DrawAttachmentMark(TCanvas& canvas, int x, int y)
{
    // A clip bent twice: outer loop, inner loop, and the leg between.
    const auto at = [x, y](int dx, int dy) { return TPoint(x + dx, y + dy); };
    strokes(canvas, clGray,
            {{at(10, 5), at(10, 12), at(9, 13), at(7, 13), at(6, 12), at(6, 3), at(7, 2), at(9, 2), at(10, 3)},
             {at(8, 5), at(8, 11)},
             {at(4, 4), at(4, 13), at(5, 14), at(10, 14), at(12, 12), at(12, 3)}});
}

void DrawLinkMark(TCanvas& canvas, int x, int y)
{
    // Two links of a chain, crossing at the middle.
    const auto at = [x, y](int dx, int dy) { return TPoint(x + dx, y + dy); };
    // Each closed link repeats its first point at the end, so that Polyline closes it.
    strokes(canvas, clBlue,
            {{at(2, 9), at(5, 6), at(7, 6), at(9, 8), at(9, 9), at(6, 12), at(4, 12), at(2, 10), at(2, 9)},
             {at(7, 4), at(10, 1), at(12, 1), at(14, 3), at(14, 4), at(11, 7), at(9, 7), at(7, 5), at(7, 4)},
             {at(6, 9), at(10, 5)}});
}
