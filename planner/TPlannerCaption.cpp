/*
 * Holds the caption bar's settings and copies them into the planner's caption panel. Every setter
 * except SetTitle goes through ApplyCaption, which pushes all settings to the panel at once and
 * then lays out the planner again. If there is no planner or no panel, the values are only stored.
 */
#include "planner/TPlannerCaption.h"

#include "planner/TPlanner.h"
#include "planner/TPlannerPanel.h"

// The title and the default title both start as the given title. The font starts as white, bold,
// size 10.
TPlannerCaption::TPlannerCaption(TPlanner* planner, const QString& title) : planner_(planner), title_(title), defaultTitle_(title)
{
    font_.SetColor(clWhite);
    font_.SetSize(10);
    font_.SetStyle(TFontStyles{fsBold});
    // Font() hands out a pointer to font_, so edits made through it never pass through SetFont;
    // this handler makes sure they still reach the panel.
    font_.OnChange = [this](TGraphicsObject*) { ApplyCaption(); };
    ApplyCaption();
}

TPersistent* TPlannerCaption::GetOwner() const
{
    return planner_;
}

void TPlannerCaption::SetTitle(const QString& value)
{
    if (title_ == value)
        return;
    title_ = value;
    // Only the panel text is updated here; there is no ApplyCaption and no relayout.
    if (planner_ && planner_->CaptionPanel())
        planner_->CaptionPanel()->SetText(value);
}

void TPlannerCaption::SetFont(const TFont* value)
{
    if (value)
        font_.Assign(value);
    ApplyCaption();
}

void TPlannerCaption::SetAlignment(TAlignment value) { ChangeAndApply(alignment_, value); }
void TPlannerCaption::SetBackground(TColor value) { ChangeAndApply(background_, value); }
void TPlannerCaption::SetHeight(int value) { ChangeAndApply(height_, value); }
void TPlannerCaption::SetVisible(bool value) { ChangeAndApply(visible_, value); }

void TPlannerCaption::ApplyCaption()
{
    TPlannerPanel* panel = planner_ ? planner_->CaptionPanel() : nullptr;
    if (!panel)
        return;
    panel->SetFont(font_);
    panel->SetColor(background_);
    panel->SetAlignment(alignment_);
    panel->SetText(title_);
    panel->SetVisible(visible_);
    // A hidden caption gets height 0, so the parts below it move up when the planner lays them
    // out.
    panel->SetHeight(visible_ ? height_ : 0);
    panel->Invalidate();
    // During construction the rest of the top part does not exist yet.
    if (planner_->Sidebar())
        planner_->LayoutChildren();
}

// Copies every setting except the default title and the owning planner, then applies the result
// once.
void TPlannerCaption::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerCaption*>(Source);
    if (!other || other == this)
        return;
    title_ = other->title_;
    font_.Assign(&other->font_);
    alignment_ = other->alignment_;
    background_ = other->background_;
    height_ = other->height_;
    visible_ = other->visible_;
    ApplyCaption();
}
