#include "planner/view/NavigatorGlyphs.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

#include <cstdlib>

std::unique_ptr<TBitmap> NavigatorGlyph(bool next)
{
    auto glyph = std::make_unique<TBitmap>(14, 14);
    TCanvas& canvas = glyph->Canvas();
    canvas.Brush().SetColor(clSilver);
    canvas.FillRect(TRect(0, 0, 14, 14));
    canvas.Brush().SetColor(clBlack);
    for (int row = 3; row <= 9; ++row) {
        const int d = std::abs(row - 6);
        // Previous: apex at column 4, flat side at column 7; next mirrors it
        // with the apex at column 8 and the flat side at column 5.
        const int left = next ? 5 : 4 + d;
        const int right = next ? 8 - d : 7;
        canvas.FillRect(TRect(left, row, right + 1, row + 1));
    }
    glyph->SetTransparent(true);
    return glyph;
}
