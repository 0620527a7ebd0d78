#include "planner/view/TPlannerPanel.h"

#include "planner/view/TPlanner.h"
#include "platform/graphics/DrawText.h"

TPlannerPanel::TPlannerPanel(TPlanner* planner, QWidget* AParent) : TCustomControl(planner, AParent), planner_(planner)
{
}

void TPlannerPanel::SetText(const QString& value)
{
    if (text_ == value)
        return;
    text_ = value;
    Invalidate();
}

void TPlannerPanel::SetAlignment(TAlignment value)
{
    if (alignment_ == value)
        return;
    alignment_ = value;
    Invalidate();
}

void TPlannerPanel::Paint()
{
    TCanvas& canvas = Canvas();
    TRect client = ClientRect();
    bool doDraw = true;
    if (planner_)
        fire(planner_->OnPlannerCaptionDraw, planner_, &canvas, client, doDraw);
    if (!doDraw)
        return;
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    canvas.Font().Assign(&Font());
    canvas.SetBkMode(bkTransparent);
    TRect text = ClientRect();
    const unsigned align = alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawText(canvas, text_, text, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
