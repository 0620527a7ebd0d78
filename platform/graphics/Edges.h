#pragma once
// Bevelled frames: the 3D frame of sidebar cells and the raised edges of
// header sections, in the system colours so they follow the palette.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TRect.h"

class TCanvas;

// Draws Width one-pixel rings inside Rect, top and left edges in TopColor,
// bottom and right in BottomColor, and shrinks Rect by Width on every side.
void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

constexpr unsigned BDR_RAISEDOUTER = 0x1;
constexpr unsigned BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4;
constexpr unsigned BDR_SUNKENINNER = 0x8;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
// Fills what is left inside the edges with clBtnFace.
constexpr unsigned BF_MIDDLE = 0x800;
// Shrinks Rect by the edges drawn.
constexpr unsigned BF_ADJUST = 0x2000;

// Draws the outer and then the inner bevel of Edge on the sides in Flags,
// each one pixel wide, inside Rect. Returns false when Edge names no bevel.
bool DrawEdge(TCanvas& Canvas, TRect& Rect, unsigned Edge, unsigned Flags);
