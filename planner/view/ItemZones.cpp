#include "planner/view/ItemZones.h"

#include <algorithm>

namespace {

// Pixels around an edge that grab it; the end edge is easier to reach, as
// the focus bar drawn there is thicker.
constexpr int BeginEdgeGrip = 3;
constexpr int EndEdgeGrip = 5;
// The track grabs a little beyond its drawn width.
constexpr int TrackGripExtra = 2;

TRect moved(TRect r, int dx, int dy)
{
    if (!r.IsEmpty())
        r.Offset(dx, dy);
    return r;
}

bool inTrack(const TItemZones& z, TPoint p, bool vertical)
{
    const int grip = z.TrackThickness + TrackGripExtra;
    return vertical ? p.X >= z.Outer.Left && p.X < z.Outer.Left + grip
                    : p.Y >= z.Outer.Top && p.Y < z.Outer.Top + grip;
}

bool inCaptionBand(const TItemZones& z, TPoint p)
{
    if (z.Caption.IsEmpty() || !z.Caption.Contains(p))
        return false;
    // Images at the caption's start are a zone of their own.
    return z.Images.IsEmpty() || p.X >= z.Images.Right;
}

} // namespace

TItemZones TItemZones::MovedTo(const TRect& outer) const
{
    TItemZones z = *this;
    const int dx = outer.Left - Outer.Left;
    const int dy = outer.Top - Outer.Top;
    z.Outer = outer;
    z.Caption = moved(Caption, dx, dy);
    z.CaptionText = moved(CaptionText, dx, dy);
    z.AttachmentMark = moved(AttachmentMark, dx, dy);
    z.LinkMark = moved(LinkMark, dx, dy);
    z.Images = moved(Images, dx, dy);
    z.Text = moved(Text, dx, dy);
    // A box that grew or shrank since the paint keeps its text box to the
    // new end.
    if (!z.Text.IsEmpty()) {
        z.Text.Right = std::min(z.Text.Right, outer.Right);
        z.Text.Bottom = std::min(z.Text.Bottom, outer.Bottom);
    }
    return z;
}

TItemZone MarkAt(const TItemZones& zones, TPoint p)
{
    if (zones.AttachmentMark.Contains(p))
        return TItemZone::AttachmentMark;
    if (zones.LinkMark.Contains(p))
        return TItemZone::LinkMark;
    return TItemZone::None;
}

TItemZone DragZoneAt(const TItemZones& zones, TPoint p, bool vertical, TItemZoneRights rights)
{
    const TRect& o = zones.Outer;
    if (!o.Contains(p))
        return TItemZone::None;
    if (rights.Move && (inTrack(zones, p, vertical) || inCaptionBand(zones, p)))
        return TItemZone::Move;
    if (!rights.Size)
        return TItemZone::None;
    const int along = vertical ? p.Y : p.X;
    const int begin = vertical ? o.Top : o.Left;
    const int end = vertical ? o.Bottom : o.Right;
    if (along < begin + BeginEdgeGrip)
        return TItemZone::BeginEdge;
    if (along + EndEdgeGrip > end)
        return TItemZone::EndEdge;
    return TItemZone::None;
}

bool InImageBand(const TItemZones& zones, TPoint p, bool vertical)
{
    if (zones.Images.IsEmpty() || !zones.Outer.Contains(p))
        return false;
    return vertical ? p.Y >= zones.Images.Top && p.Y < zones.Images.Bottom
                    : p.X >= zones.Images.Left && p.X < zones.Images.Right;
}

int ImageAt(const TItemZones& zones, TPoint p, bool vertical)
{
    if (!InImageBand(zones, p, vertical) || zones.ImageStep <= 0)
        return -1;
    // The images run along the strip's length: across the item when time
    // runs down, also across when it runs across (the strip sits at the
    // item's start).
    const int offset = p.X - zones.Images.Left;
    if (offset < 0)
        return -1;
    const int k = offset / zones.ImageStep;
    return k < zones.ImageCount ? k : -1;
}
