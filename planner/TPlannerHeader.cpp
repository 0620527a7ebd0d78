/*
 * Forwards each position-header setting to the planner's header bar control. Each setter stores
 * its value and applies it only when that bar exists. The caption list and the font have change
 * handlers, so edits made through their pointers also reach the bar. Height, visibility and
 * flatness additionally make the planner lay out its parts again.
 */
#include "planner/TPlannerHeader.h"

#include "planner/TPlanner.h"
#include "planner/TZelHeader.h"

TPlannerHeader::TPlannerHeader(TPlanner* planner) : planner_(planner)
{
    // Changes to the caption list, including Assign from SetCaptions, copy the captions into the
    // bar again.
    captions_.OnChange = [this](TObject*) { ApplyCaptions(); };
    // Font edits go straight to the bar without any relayout.
    font_.OnChange = [this](TGraphicsObject*) {
        if (TZelHeader* bar = Bar())
            bar->SetFont(font_);
    };
}

TPersistent* TPlannerHeader::GetOwner() const
{
    return planner_;
}

// This is null when there is no planner or the planner has no header control yet.
TZelHeader* TPlannerHeader::Bar() const
{
    return planner_ ? planner_->HeaderControl() : nullptr;
}

void TPlannerHeader::ApplyCaptions()
{
    TZelHeader* bar = Bar();
    if (!bar)
        return;
    TStringList& sections = bar->Sections();
    // BeginUpdate and EndUpdate group the section changes into one update.
    sections.BeginUpdate();
    // Only the overlap is copied. For example, 3 sections and 5 captions set sections 0..2; extra
    // captions are ignored, and extra sections keep their text.
    for (int k = 0; k < sections.Count() && k < captions_.Count(); ++k)
        sections.SetStrings(k, captions_.Strings(k));
    sections.EndUpdate();
}

void TPlannerHeader::SetAlignment(TAlignment value)
{
    alignment_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetAlignment(value);
}

void TPlannerHeader::SetAllowResize(bool value)
{
    allowResize_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetAllowResize(value);
}

void TPlannerHeader::SetCaptions(const TStringList* value)
{
    if (value)
        captions_.Assign(value);
}

void TPlannerHeader::SetColor(TColor value)
{
    color_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetColor(value);
}

bool TPlannerHeader::DragDrop() const
{
    // The drag-drop state has no field of its own; it is read from the bar, and without a bar it
    // is false.
    TZelHeader* bar = Bar();
    return bar && bar->SectionDragDrop();
}

void TPlannerHeader::SetDragDrop(bool value)
{
    if (TZelHeader* bar = Bar())
        bar->SetSectionDragDrop(value);
}

void TPlannerHeader::SetReadOnly(bool value)
{
    readOnly_ = value;
    // Read-only maps to the opposite value for the bar's section editing.
    if (TZelHeader* bar = Bar())
        bar->SetSectionEdit(!value);
}

void TPlannerHeader::SetHeight(int value)
{
    height_ = value;
    // The height is not sent to the bar; only the planner's layout is updated.
    if (planner_)
        planner_->LayoutChildren();
}

void TPlannerHeader::SetFlat(bool value)
{
    flat_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetFlat(value);
    if (planner_)
        planner_->LayoutGrid();
}

void TPlannerHeader::SetFont(const TFont* value)
{
    if (value)
        font_.Assign(value);
}

void TPlannerHeader::SetImages(TImageList* value)
{
    images_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetImages(value);
}

void TPlannerHeader::SetImagePosition(TImagePosition value)
{
    imagePosition_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetImagePosition(value);
}

void TPlannerHeader::SetItemHeight(int value)
{
    itemHeight_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetItemHeight(value);
}

void TPlannerHeader::SetTextHeight(int value)
{
    textHeight_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetTextHeight(value);
}

void TPlannerHeader::SetVAlignment(TVAlignment value)
{
    vAlignment_ = value;
    if (TZelHeader* bar = Bar())
        bar->SetVAlignment(value);
}

void TPlannerHeader::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    if (value) {
        // On becoming visible, the stored colour and flatness are pushed to the bar again; SetFlat
        // also lays out the grid.
        SetColor(color_);
        SetFlat(flat_);
    }
    if (planner_)
        planner_->LayoutChildren();
}

// Copies through the setters so that each value reaches the bar. SetVisible comes last and does
// nothing when the visibility is already the same.
void TPlannerHeader::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerHeader*>(Source);
    if (!other || other == this)
        return;
    SetAlignment(other->alignment_);
    SetAllowResize(other->allowResize_);
    SetCaptions(&other->captions_);
    SetColor(other->color_);
    SetDragDrop(other->DragDrop());
    SetReadOnly(other->readOnly_);
    SetHeight(other->height_);
    SetFlat(other->flat_);
    SetFont(&other->font_);
    SetImages(other->images_);
    SetImagePosition(other->imagePosition_);
    SetItemHeight(other->itemHeight_);
    SetTextHeight(other->textHeight_);
    SetVAlignment(other->vAlignment_);
    SetVisible(other->visible_);
}
