#pragma once
// The parts of a drawn item that the mouse can hit: the track, the caption
// band with its attachment and link marks, the image strip, the text box
// and the two edges. The item painter records where it drew each part
// (client pixels of that paint); the mouse code finds the part under a
// point from the same record, moved to where the item is now, so that a
// click lands on what the user sees.
#include "platform/graphics/TPoint.h"
#include "platform/graphics/TRect.h"

struct TItemZones {
    // The item's box over all its slots, less the item gap.
    TRect Outer;
    // The hot strip along the item's start side (across the time axis)
    // that moves it: the track's width, whether or not the track is drawn.
    int TrackThickness = 0;
    // Empty rectangles for parts the item does not show.
    TRect Caption;
    TRect CaptionText;
    TRect AttachmentMark;
    TRect LinkMark;
    TRect Images;
    TRect Text;
    // Width of one image of the strip, and how many are shown.
    int ImageStep = 0;
    int ImageCount = 0;
    bool Recorded = false;

    // The same parts for the item's box drawn at `outer` now (scrolled or
    // moved since the paint).
    TItemZones MovedTo(const TRect& outer) const;
};

enum class TItemZone { None, AttachmentMark, LinkMark, Move, BeginEdge, EndEdge };

// What the item may do with a drag zone: a zone whose action is not
// allowed is passed over.
struct TItemZoneRights {
    bool Move = true;
    bool Size = true;
};

// The mark under p (AttachmentMark, LinkMark) or None; the attachment's
// mark wins where both would be hit.
TItemZone MarkAt(const TItemZones& zones, TPoint p);
// The move or resize zone under p, in the order a click tries them: the
// track and the caption band move, then the begin edge and the end edge
// resize. None when no allowed zone is hit.
// (Move, BeginEdge, EndEdge or None.)
TItemZone DragZoneAt(const TItemZones& zones, TPoint p, bool vertical, TItemZoneRights rights);
// The band of the image strip (its whole height across the item) holds p.
bool InImageBand(const TItemZones& zones, TPoint p, bool vertical);
// The image under p, 0 for the first; -1 when p is in the band but on no
// image.
int ImageAt(const TItemZones& zones, TPoint p, bool vertical);
