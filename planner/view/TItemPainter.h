#pragma once
// Paints one item into its rectangle: track, body shape, images, caption
// band with its link and attachment marks, body text (plain, mini-HTML or
// rich text) and the chevrons of an item that runs past the shown period.
// There are two forms: vertical (time runs down) and horizontal (time runs
// across, the sidebar on top).
//
// Call flow: the cell painter calls Draw with the item's full rectangle
// (its sub-column over all its slots) from the first cell of a paint that
// meets the item; the item's Painted flag keeps it from being drawn twice.
// Draw writes the item's CaptionHeight and, in the item's view cache, where
// it drew each part (ItemZones.h), which the mouse code reads.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TRect.h"

class TCanvas;
class TPlanner;
class TPlannerItem;
struct TItemZones;

class TItemPainter {
public:
    TItemPainter(TPlanner& planner, bool vertical);

    void Draw(TCanvas& canvas, TRect rect, TPlannerItem& item);
    // An item shown in the header: drawn whenever the header paints, never
    // as selected, and without touching the grid's painted flags.
    void DrawInHeader(TCanvas& canvas, TRect rect, TPlannerItem& item);

private:
    void DrawItem(TCanvas& canvas, TRect rect, TPlannerItem& item, bool inHeader);
    // The steps, in drawing order; each moves the edges of `body` it uses.
    void DrawTrack(TCanvas& canvas, TRect& body, const TPlannerItem& item) const;
    void FillShape(TCanvas& canvas, TRect& body, const TPlannerItem& item, TColor& bodyColor) const;
    void DrawFocusBars(TCanvas& canvas, const TRect& body, const TPlannerItem& item) const;
    // Images at the top left; returns their width (A) and height (H).
    void DrawImages(TCanvas& canvas, const TRect& body, const TPlannerItem& item, int& width, int& height,
                    TItemZones& zones) const;
    int DrawCaption(TCanvas& canvas, const TRect& body, TPlannerItem& item, int imagesWidth, int height,
                    TItemZones& zones) const;
    void DrawBodyText(TCanvas& canvas, const TRect& body, TPlannerItem& item, TColor bodyColor) const;
    void DrawCrossings(TCanvas& canvas, const TRect& outer, const TPlannerItem& item) const;

    TPlanner& planner_;
    bool vertical_;
};
