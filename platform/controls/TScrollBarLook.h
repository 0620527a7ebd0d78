#pragma once
// How a control's scroll bars look, in terms Qt can draw: their thickness,
// background colour and shape. The default look leaves the bars to the
// widget style.
#include "platform/graphics/TColor.h"

#include <QString>

enum class TScrollBarShape {
    Standard, // the widget style's own bars
    Flat,     // plain flat handle and arrows, no bevels
    Rounded,  // flat, with a rounded handle that lights up under the mouse
};

struct TScrollBarLook {
    // Thickness in pixels; 0 keeps the style's.
    int Thickness = 0;
    // Background of the bars; clNone keeps the style's.
    TColor Background = clNone;
    TScrollBarShape Shape = TScrollBarShape::Standard;

    bool IsDefault() const { return Thickness <= 0 && Background == clNone && Shape == TScrollBarShape::Standard; }
    bool operator==(const TScrollBarLook&) const = default;
};

// The Qt style sheet that draws the look; empty for the default look.
QString ScrollBarStyleSheet(const TScrollBarLook& look);
