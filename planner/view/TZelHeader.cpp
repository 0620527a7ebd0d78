#include "planner/view/TZelHeader.h"

#include "planner/model/TPlannerItems.h"
#include "planner/view/TItemPainter.h"
#include "planner/view/TPlanner.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"

namespace {

// The text box inside a section.
constexpr int TextInsetX = 4;
constexpr int TextInsetY = 2;
// In-header items keep this much room at each side of their section.
constexpr int ItemInset = 2;

unsigned AlignFlag(TAlignment alignment)
{
    return alignment == taCenter ? DT_CENTER : alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
}

unsigned VAlignFlag(TVAlignment alignment)
{
    return alignment == vtaTop ? DT_TOP : alignment == vtaBottom ? DT_BOTTOM : DT_VCENTER;
}

} // namespace

TZelHeader::TZelHeader(TPlanner* planner, QWidget* AParent) : THeader(planner, AParent), planner_(planner)
{
    SetColor(clBtnFace);
}

int TZelHeader::PositionOfSection(int index) const
{
    if (!planner_ || index < 0)
        return -1;
    const int position = planner_->Geometry().PositionOfSection(index);
    return position >= 0 && position < planner_->Positions() ? position : -1;
}

bool TZelHeader::CanDragSection(int index) const
{
    return PositionOfSection(index) >= 0;
}

bool TZelHeader::CanDropOnSection(int index) const
{
    return PositionOfSection(index) >= 0;
}

void TZelHeader::SectionEdited(int index, const QString& text)
{
    // The caption belongs to the planner's Captions: written there too, it
    // survives the next layout of the sections.
    THeader::SectionEdited(index, text);
    if (planner_)
        planner_->SetHeaderCaption(index, text);
}

void TZelHeader::PaintSection(TCanvas& canvas, int index, const TRect& rect)
{
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
    const int position = PositionOfSection(index);
    // The sidebar's section and the filler after the last position show
    // no caption.
    const bool captioned = position >= 0 || (!SidebarSection() && index < SectionCount());
    const int textIndex = captioned ? index : -1;
    if (planner_ && planner_->OnPlannerHeaderDraw) {
        bool doDraw = true;
        TRect r = rect;
        planner_->OnPlannerHeaderDraw(planner_, &canvas, r, textIndex, doDraw);
        PrepareCanvas(canvas);
        if (!doDraw)
            return;
    }
    TRect text = rect;
    text.Inflate(-TextInsetX, -TextInsetY);
    if (position >= 0)
        DrawImage(canvas, position, text);
    if (textIndex >= 0)
        DrawCaption(canvas, Sections().Strings(index), text);
    DrawSeparator(canvas, index, rect);
    if (position >= 0)
        DrawHeaderItems(canvas, position, rect, rect.Top + TextInsetY + textHeight_);
}

void TZelHeader::DrawImage(TCanvas& canvas, int position, TRect& textRect) const
{
    if (!images_ || position >= images_->Count())
        return;
    if (imagePosition_ == ipLeft) {
        images_->Draw(canvas, textRect.Left, textRect.Top, position);
        textRect.Left += images_->Width();
    } else {
        textRect.Right -= images_->Width();
        images_->Draw(canvas, textRect.Right, textRect.Top, position);
    }
}

void TZelHeader::DrawCaption(TCanvas& canvas, const QString& caption, TRect textRect) const
{
    const QString text = DecodeLineBreaks(caption);
    unsigned flags = AlignFlag(Alignment()) | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Captions on several lines start at the top, whatever the alignment.
    if (text.contains(QChar(u'\n')) || text.contains(QChar(u'\r')))
        flags |= DT_TOP;
    else
        flags |= DT_SINGLELINE | VAlignFlag(vAlignment_);
    textRect.Bottom = textRect.Top + textHeight_;
    canvas.SetBkMode(bkTransparent);
    DrawText(canvas, text, textRect, flags);
}

void TZelHeader::DrawSeparator(TCanvas& canvas, int index, TRect rect) const
{
    if (!Flat()) {
        DrawEdge(canvas, rect, BDR_RAISEDINNER, BF_RECT);
        return;
    }
    // Flat: a line at the start of every section but the first shown.
    if (LineColor() == clNone || index == FirstShownSection())
        return;
    canvas.Pen().SetColor(LineColor());
    canvas.Pen().SetWidth(1);
    if (Orientation() == hoHorizontal) {
        canvas.MoveTo(rect.Left + 1, rect.Top);
        canvas.LineTo(rect.Left + 1, rect.Bottom);
    } else {
        canvas.MoveTo(rect.Left, rect.Top + 2);
        canvas.LineTo(rect.Right, rect.Top + 2);
    }
}

void TZelHeader::DrawHeaderItems(TCanvas& canvas, int position, const TRect& rect, int top) const
{
    if (!planner_ || itemHeight_ <= 0)
        return;
    // Header items are rows stacked in their section whichever way time
    // runs: the vertical form, which leaves out the track and gap for them,
    // draws such a row; the horizontal one would spend a short row on its
    // track alone.
    TItemPainter painter(*planner_, true);
    for (TPlannerItem* item : planner_->Items()->HeaderItemsAt(position)) {
        if (top >= rect.Bottom)
            break;
        painter.DrawInHeader(canvas, TRect(rect.Left + ItemInset, top, rect.Right - ItemInset, top + itemHeight_),
                             *item);
        top += itemHeight_;
    }
}
