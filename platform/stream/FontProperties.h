#pragma once
// The stored form of TFont: Name, Height, Style and Color. Size is read
// too (a hand-written document may give the size in points) but never
// written, because Height already holds it exactly; when both are given,
// Height wins.
//
// An owner whose font starts out as TFont() publishes it with
//     .Object("Font", &TOwner::Font)
// and one whose font starts out otherwise (white, bold, 10 points) with
//     .Object("Font", &TOwner::Font, FontProperties(TheStartingFont()))
// so that exactly the values that differ from that start are written.
#include "platform/graphics/TFont.h"
#include "platform/stream/TPropertyTable.h"

template <>
struct TPublished<TFont> {
    static const TPropertyTable<TFont>& Properties();
};

// A font table whose defaults are the values of Defaults.
TPropertyTable<TFont> FontProperties(const TFont& Defaults);
