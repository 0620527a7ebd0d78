#pragma once
// The glyphs of the previous and next buttons: 14 x 14 pixels on a silver
// background (the transparent colour), with a black triangle of seven rows
// pointing left or right.
#include <memory>

class TBitmap;

std::unique_ptr<TBitmap> NavigatorGlyph(bool next);
