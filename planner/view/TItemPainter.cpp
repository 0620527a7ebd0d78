/*
 * Paints one planner item into a rectangle of a canvas, for the vertical or horizontal layout
 * fixed at construction. DrawItem sets the order: trim the item gap, reset the recorded zones,
 * hand over to OnPlannerItemDraw if it is set, else draw the track, the shape, the focus bars, the
 * images, the caption band, the body text and the crossing chevrons. Each step narrows the body
 * rectangle it passes on, and the image and caption steps write their rectangles into the zones
 * that TGridHitTest reads for clicks. Draw paints an item once while its Painted flag stays set;
 * DrawInHeader skips that flag and records nothing in the item.
 */
#include "planner/view/TItemPainter.h"

#include "markup/DrawHelpers.h"
#include "markup/DrawMarkupText.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/ItemMarks.h"
#include "planner/view/TItemTextCache.h"
#include "planner/view/TPlanner.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/DeviceScale.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"
#include "platform/richtext/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// Space a link or attachment mark takes at the caption's right, and the
// caption width below which neither is shown.
constexpr int MarkRoom = ItemMarkSize;
constexpr int MarksNeedWidth = 32;
// Room kept at the right for the crossing chevrons.
constexpr int ChevronRoom = 8;
constexpr int RoundedCorner = 10;
// HexagonInset is how far the hexagon's points pull in at left and right; the text area narrows by
// as much.
constexpr int HexagonInset = 10;
// Narrower than this, a caption shows no text.
constexpr int MinTextWidth = 4;

bool isMarkup(const QString& text)
{
    // Any closing tag counts, so plain text holding "</" is drawn as markup too.
    return text.contains(QLatin1String("</"));
}

int rounded(double value)
{
    // nearbyint follows the current rounding mode, normally to nearest with halves to even: 2.5
    // gives 2.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TItemPainter::TItemPainter(TPlanner& planner, bool vertical) : planner_(planner), vertical_(vertical) {}

void TItemPainter::Draw(TCanvas& canvas, TRect rect, TPlannerItem& item)
{
    // A later call skips the item until its Painted flag is cleared; in design mode no flag is set
    // here, so each call draws.
    if (item.Painted)
        return;
    if (!planner_.IsDesigning()) {
        if (TPlannerItems* items = item.Items())
            items->MarkPainted(&item);
        else
            item.Painted = true;
    }
    DrawItem(canvas, rect, item, false);
}

void TItemPainter::DrawInHeader(TCanvas& canvas, TRect rect, TPlannerItem& item)
{
    DrawItem(canvas, rect, item, true);
}

void TItemPainter::DrawItem(TCanvas& canvas, TRect rect, TPlannerItem& item, bool inHeader)
{
    // The same trims as TGridHitTest::ItemBox, so hit boxes and painted boxes agree.
    if (vertical_ && !item.Background() && !item.InHeader())
        rect.Right -= planner_.ItemGap();
    else if (!vertical_ && !item.Background())
        rect.Bottom -= planner_.ItemGap();
    // Header items are not hit through the grid: only grid paints record.
    TItemZones scratch;
    // The zones are reset and Outer set before the custom draw hook, so a custom-drawn item still
    // has its box, without parts.
    TItemZones& zones = inHeader ? scratch : TItemTextCache::Of(item).Zones;
    zones = TItemZones();
    zones.Outer = rect;
    // Scaled to the canvas, like the track DrawTrack paints.
    zones.TrackThickness = vertical_ ? ScaleX(canvas, planner_.TrackWidth()) : ScaleY(canvas, planner_.TrackWidth());
    zones.Recorded = true;
    if (planner_.OnPlannerItemDraw) {
        planner_.OnPlannerItemDraw(&planner_, &item, &canvas, rect, false);
        return;
    }
    // The horizontal caption uses the item font; a vertical one gets CaptionFont in DrawCaption.
    if (!vertical_)
        canvas.Font().Assign(item.Font());
    const TRect outer = rect;
    TColor bodyColor = item.Color();
    // A copy in a header never shows the selection colour.
    if (item.Selected() && item.ShowSelection() && !inHeader)
        bodyColor = item.SelectColor();
    if (!item.Background()) {
        DrawTrack(canvas, rect, item);
        FillShape(canvas, rect, item, bodyColor);
        canvas.Brush().SetStyle(bsSolid);
        DrawFocusBars(canvas, rect, item);
        if (!vertical_)
            rect.Top += 2;
    }
    // The background fill uses the current-item colour for an active item, else the item colour,
    // never the selection colour.
    canvas.Brush().SetColor(item.Active() ? planner_.Display()->ColorCurrentItem() : item.Color());
    if (vertical_)
        rect.Inflate(-2, -4);
    else
        rect.Inflate(-4, 0);
    if (item.Background()) {
        canvas.FillRect(outer);
        // clNone means no grid lines; otherwise the right grid line, covered by the fill, is drawn
        // again.
        if (!vertical_ && planner_.GridLineColor() != clNone) {
            canvas.Pen().SetColor(planner_.GridLineColor());
            canvas.Pen().SetWidth(1);
            canvas.MoveTo(outer.Right - 1, outer.Top);
            canvas.LineTo(outer.Right - 1, outer.Bottom);
        }
    }
    if (vertical_ && (item.BeginCrossing != 0 || item.EndCrossing != 0))
        rect.Right -= ChevronRoom;
    int imagesWidth = 0;
    int height = 0;
    DrawImages(canvas, rect, item, imagesWidth, height, zones);
    const bool hasCaption = item.CaptionType() != ctNone;
    if (hasCaption) {
        // The image line's height goes in, so the caption band is at least as tall as the images
        // beside it.
        height = DrawCaption(canvas, rect, item, imagesWidth, height, zones);
        imagesWidth = 0; // the text starts at the left edge below the caption
    } else {
        height = 0;
    }
    TImageList* images = planner_.PlannerImages();
    // With any extra image index, the height becomes the image line's, whatever the caption gave.
    if (images && item.ImageIndexes()->Count() > 0) {
        // The image strip takes a line of its own.
        imagesWidth = 0;
        height = ScaleY(canvas, images->Height() + 2);
    }
    // Stored in the item, so other code can read how far down the body text starts.
    item.CaptionHeight = height;
    rect.Top += height + 2;
    rect.Left += imagesWidth;
    zones.Text = rect;
    DrawBodyText(canvas, rect, item, bodyColor);
    DrawCrossings(canvas, outer, item);
}

void TItemPainter::DrawTrack(TCanvas& canvas, TRect& body, const TPlannerItem& item) const
{
    // Only rectangle items get a track, and vertical items in a header do not.
    const bool shown = item.TrackVisible() && item.Shape() == psRect && !(vertical_ && item.InHeader());
    if (!shown)
        return;
    const TPlannerDisplay* display = planner_.Display();
    TRect track = body;
    const int thickness = vertical_ ? ScaleX(canvas, planner_.TrackWidth()) : ScaleY(canvas, planner_.TrackWidth());
    // References into the track's time-axis sides, so clamping them reshapes the track itself.
    int& start = vertical_ ? track.Top : track.Left;
    int& end = vertical_ ? track.Bottom : track.Right;
    if (vertical_)
        track.Right = track.Left + thickness;
    else
        track.Bottom = track.Top + thickness;
    // The whole strip is first filled with the active colour; the part covered by the item's
    // precise times is then painted in the track colour over it.
    if (planner_.TrackProportional()) {
        canvas.Brush().SetColor(display->ColorActive());
        canvas.FillRect(track);
        // The exact start and length inside the slot-aligned box, kept
        // within the box whatever the precise values say.
        const double unit = display->DisplayUnit();
        const double scale = display->DisplayScale();
        const double slotStart = (static_cast<double>(item.ItemBegin()) + display->DisplayStart()) * unit;
        // Example: unit 30, scale 20, start 0, begin slot 2 give slotStart 60; precise times 75
        // and 105 give an offset of 10 and a length of 20 pixels.
        const int offset = rounded((item.ItemBeginPrecise - slotStart) / unit * scale);
        const int length = rounded((static_cast<double>(item.ItemEndPrecise) - item.ItemBeginPrecise) / unit * scale);
        const int boxStart = start;
        const int boxEnd = end;
        start = std::clamp(boxStart + offset, boxStart, boxEnd);
        // A negative length draws nothing past start, and boxEnd caps both sides.
        end = std::clamp(start + std::max(length, 0), start, boxEnd);
    }
    canvas.Brush().SetColor(item.TrackColor());
    canvas.FillRect(track);
    // The body shrinks by the track, so shape and text start after it.
    if (vertical_)
        body.Left += thickness;
    else
        body.Top += thickness;
}

void TItemPainter::FillShape(TCanvas& canvas, TRect& body, const TPlannerItem& item, TColor& bodyColor) const
{
    // The active colour wins over both the selection colour and a hatched brush.
    if (item.Active()) {
        bodyColor = planner_.Display()->ColorCurrentItem();
        canvas.Brush().SetColor(bodyColor);
    } else if (item.BrushStyle() != bsSolid) {
        bodyColor = item.Color();
        canvas.Brush().SetColor(bodyColor);
        canvas.Brush().SetStyle(item.BrushStyle());
        // A hatched brush draws over a transparent background, with the planner colour as its
        // background colour.
        canvas.SetBkMode(bkTransparent);
        canvas.SetBkColor(planner_.Color());
    } else {
        canvas.Brush().SetColor(bodyColor);
    }
    const bool focusOutline = item.TrackVisible() && item.Focus();
    switch (item.Shape()) {
    case psRect:
        canvas.FillRect(body);
        canvas.Pen().SetColor(clBlack);
        canvas.Polygon({{body.Left, body.Top}, {body.Right - 1, body.Top}, {body.Right - 1, body.Bottom - 2},
                        {body.Left, body.Bottom - 2}});
        break;
    case psRounded:
        body.Inflate(-1, -1);
        // Focused rounded and hexagon items show a 2-pixel outline in the track colour instead of
        // focus bars, which rectangles alone get.
        canvas.Pen().SetColor(focusOutline ? item.TrackColor() : clBlack);
        canvas.Pen().SetWidth(focusOutline ? 2 : 1);
        canvas.RoundRect(body, RoundedCorner, RoundedCorner);
        canvas.Pen().SetWidth(1);
        // With the 1 pixel above, the text keeps 6 pixels off each side of the rounded outline.
        body.Inflate(-5, -5);
        break;
    case psHexagon: {
        canvas.Pen().SetColor(focusOutline ? item.TrackColor() : clBlack);
        canvas.Pen().SetWidth(focusOutline ? 2 : 1);
        body.Inflate(-1, -1);
        // Example: top 10 and bottom 50 put the side points at 30.
        const int middle = body.Top + ((body.Bottom - body.Top) >> 1);
        canvas.Polygon({{body.Left + HexagonInset, body.Top},
                        {body.Right - HexagonInset - 1, body.Top},
                        {body.Right - 1, middle},
                        {body.Right - HexagonInset - 1, body.Bottom - 2},
                        {body.Left + HexagonInset, body.Bottom - 2},
                        {body.Left, middle}});
        canvas.Pen().SetWidth(1);
        body.Left += HexagonInset;
        body.Right -= HexagonInset;
        break;
    }
    }
}

void TItemPainter::DrawFocusBars(TCanvas& canvas, const TRect& body, const TPlannerItem& item) const
{
    if (!item.Focus() || !item.TrackVisible() || item.Shape() != psRect || (vertical_ && item.InHeader()))
        return;
    // The sizing handles at both ends of the item.
    canvas.Brush().SetColor(item.TrackColor());
    if (vertical_) {
        // 3 pixels at the start and 4 at the end of the item.
        canvas.FillRect(TRect(body.Left, body.Top, body.Right, body.Top + 3));
        canvas.FillRect(TRect(body.Left, body.Bottom - 4, body.Right, body.Bottom));
    } else {
        canvas.FillRect(TRect(body.Left, body.Top, body.Left + 3, body.Bottom));
        canvas.FillRect(TRect(body.Right - 3, body.Top, body.Right, body.Bottom));
    }
}

void TItemPainter::DrawImages(TCanvas& canvas, const TRect& body, const TPlannerItem& item, int& width,
                              int& height, TItemZones& zones) const
{
    width = 0;
    height = 0;
    TImageList* images = planner_.PlannerImages();
    if (!images)
        return;
    // Each image takes its width and 2 pixels more, scaled to the canvas.
    const int step = ScaleX(canvas, images->Width() + 2);
    const int lineHeight = ScaleY(canvas, images->Height() + 2);
    // An image fits when its right edge stays left of the body's right, tested with its unscaled
    // width.
    const auto fits = [&](int x) { return x + images->Width() < body.Right; };
    if (item.ImageID() >= 0 && fits(body.Left)) {
        images->Draw(canvas, body.Left, body.Top, item.ImageID());
        width = step;
        height = lineHeight;
    }
    const TPlannerIntList& more = *item.ImageIndexes();
    for (int i = 0; i < more.Count(); ++i) {
        // One that does not fit is left out; a later one may still fit.
        if (!fits(body.Left + width))
            continue;
        images->Draw(canvas, body.Left + width, body.Top, more.Items(i));
        width += step;
        height = lineHeight;
    }
    if (width > 0) {
        zones.Images = TRect(body.Left, body.Top, body.Left + width, body.Top + height);
        zones.ImageStep = step;
        // width grows by step for each image drawn, so this is the count drawn.
        zones.ImageCount = width / step;
    }
}

int TItemPainter::DrawCaption(TCanvas& canvas, const TRect& body, TPlannerItem& item, int imagesWidth,
                              int height, TItemZones& zones) const
{
    if (vertical_)
        canvas.Font().Assign(item.CaptionFont());
    // The caption band is at least one text line high, or the image line when that is taller.
    height = std::max(height, canvas.TextHeight(QStringLiteral("gh")));
    const int underline = body.Top + height + 1;
    // Vertical items draw the underline only inside the body.
    if (!vertical_ || underline < body.Bottom) {
        canvas.MoveTo(body.Left, underline);
        canvas.LineTo(body.Right, underline);
    }
    if (vertical_)
        height = std::min(body.Bottom - body.Top - 1, height);
    canvas.Brush().SetColor(item.CaptionBkg());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetColor(item.CaptionBkg());
    const int top = vertical_ ? body.Top : body.Top + 1;
    TRect caption(body.Left + imagesWidth, top, body.Right, top + height);
    canvas.FillRect(caption);
    // The caption zone starts at the body's left, over the images, while the fill starts after
    // them.
    zones.Caption = TRect(body.Left, top, body.Right, top + height);
    height += 2;
    // Each mark is tested on the width left after the one before, so a narrow caption may keep
    // room for one mark only.
    if (!item.URL().isEmpty() && caption.Width() > MarksNeedWidth)
        caption.Right -= MarkRoom;
    if (!item.Attachement().isEmpty() && caption.Width() > MarksNeedWidth)
        caption.Right -= MarkRoom;
    // Too narrow for a letter: the band alone (a crowded day has hundreds).
    if (caption.Width() < MinTextWidth)
        return height;
    zones.CaptionText = caption;
    const QString text = item.CaptionString();
    canvas.SetBkMode(bkTransparent);
    if (isMarkup(text)) {
        QString anchor, plain;
        int w = 0, h = 0;
        // The parsed caption is kept in the item's text cache.
        DrawMarkupText(canvas, TItemTextCache::Of(item).Caption(text), caption, planner_.PlannerImages(), 0, 0,
                       false, false, true, false, planner_.URLColor(), anchor, plain, w, h);
    } else {
        DrawText(canvas, text, caption, AlignToFlag(item.CaptionAlign()) | DT_NOPREFIX | DT_END_ELLIPSIS | DT_SINGLELINE);
    }
    // The marks sit at the caption's far right: attachment, then link.
    caption.Right = body.Right;
    // Marks sit 2 pixels above the caption top when vertical, 1 above the body top otherwise.
    const int markTop = vertical_ ? caption.Top - 2 : body.Top - 1;
    if (!item.Attachement().isEmpty() && caption.Width() > MarksNeedWidth) {
        DrawAttachmentMark(canvas, caption.Right - MarkRoom, markTop);
        zones.AttachmentMark = Bounds(caption.Right - MarkRoom, markTop, MarkRoom, MarkRoom);
        caption.Right -= MarkRoom;
    }
    if (!item.URL().isEmpty() && caption.Width() > MarksNeedWidth) {
        DrawLinkMark(canvas, caption.Right - MarkRoom, markTop);
        zones.LinkMark = Bounds(caption.Right - MarkRoom, markTop, MarkRoom, MarkRoom);
    }
    return height;
}

void TItemPainter::DrawBodyText(TCanvas& canvas, const TRect& body, TPlannerItem& item, TColor bodyColor) const
{
    // An empty or inverted body gets no text.
    if (body.Right <= body.Left || body.Bottom <= body.Top)
        return;
    canvas.Font().Assign(item.Font());
    const unsigned align = AlignToFlag(item.Alignment());
    const QStringList& lines = item.Text()->Lines();
    if (lines.isEmpty())
        return;
    // Text opening with "{\" is taken as RTF; the cache lays it out at the body's width.
    if (lines.first().startsWith(QLatin1String("{\\"))) {
        const QString text = lines.join(QStringLiteral("\r\n"));
        QTextDocument* document = TItemTextCache::Of(item).RichBody(text, body.Width());
        QPainter* painter = canvas.Painter();
        // Without a laid-out document or a painter, the RTF is drawn as plain wrapped text.
        if (!document || !painter) {
            TRect r = body;
            canvas.SetBkMode(bkTransparent);
            DrawText(canvas, RtfToPlainText(text), r, align | DT_NOPREFIX | DT_EDITCONTROL | DT_WORDBREAK);
            return;
        }
        painter->save();
        // The document draws over whatever is there, so the body colour is filled first.
        painter->fillRect(QRect(body.Left, body.Top, body.Width(), body.Height()), ToQColor(bodyColor));
        painter->translate(body.Left, body.Top);
        document->drawContents(painter, QRectF(0, 0, body.Width(), body.Height()));
        painter->restore();
        return;
    }
    if (isMarkup(lines.join(QString()))) {
        // Line breaks come from the markup alone.
        const QString text = lines.join(QString());
        QString anchor, plain;
        int w = 0, h = 0;
        DrawMarkupText(canvas, TItemTextCache::Of(item).Body(text), body, planner_.PlannerImages(), 0, 0, false,
                       false, true, item.WordWrap(), planner_.URLColor(), anchor, plain, w, h);
        return;
    }
    canvas.SetBkMode(bkTransparent);
    TRect r = body;
    // Without word wrap the text keeps to one line, ending in an ellipsis.
    const unsigned wrap = item.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS;
    DrawTextEx(canvas, lines.join(QStringLiteral("\r\n")), r, align | DT_NOPREFIX | DT_EDITCONTROL | wrap);
}

void TItemPainter::DrawCrossings(TCanvas& canvas, const TRect& outer, const TPlannerItem& item) const
{
    // The chevrons sit by the track width in from the corners, unscaled: at top and bottom right
    // when vertical, at bottom left and right otherwise.
    const int tw = planner_.TrackWidth();
    if (vertical_) {
        if (item.BeginCrossing != 0)
            DrawDoubleChevron(canvas, clBlue, outer.Right - 4 - tw, outer.Top + tw, 0);
        if (item.EndCrossing != 0)
            DrawDoubleChevron(canvas, clBlue, outer.Right - 4 - tw, outer.Bottom - 8 - tw, 1);
    } else {
        if (item.BeginCrossing != 0)
            DrawDoubleChevron(canvas, clBlue, outer.Left + tw, outer.Bottom - 8 - tw, 3);
        if (item.EndCrossing != 0)
            DrawDoubleChevron(canvas, clBlue, outer.Right - 8 - tw, outer.Bottom - 8 - tw, 2);
    }
}
