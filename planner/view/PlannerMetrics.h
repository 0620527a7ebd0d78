#pragma once
// The fixed sizes of the planner's child layout, named once.
namespace PlannerMetrics {
// Width of each navigator button beside the header.
constexpr int NavigatorButtonWidth = 16;
// A hidden sidebar keeps its grid column (row) this thin, so that the
// positions keep their grid indexes.
constexpr int HiddenSidebarExtent = 1;
// Room the automatic position widths leave for the grid's frame.
constexpr int FramedGridMargin = 5;
constexpr int FlatGridMargin = 1;
// The header's first section gains or loses the frame of a 3D grid or
// header, so that its edge stays over the sidebar's edge.
constexpr int FrameWidth = 2;
// A raised header beside the navigator buttons starts one pixel later.
constexpr int RaisedHeaderInset = 1;
// Items far outside the grid are placed within this many pixels of it.
constexpr int DrawLimit = 1 << 20;
} // namespace PlannerMetrics
