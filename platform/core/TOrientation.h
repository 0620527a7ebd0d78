#pragma once
// The direction a header lays out its sections in. Shared by the header
// control and the planner's model, which must not depend on widgets.

// hoHorizontal: sections run left to right; hoVertical: top to bottom, and
// section widths are then heights.
enum THeaderOrientation { hoHorizontal, hoVertical };
