/*
 * Implements the caption panel. SetText decides once whether the title is markup and parses it.
 * Paint and AnchorAt both go through RunMarkup with the same client rectangle, font and link
 * colour. MouseMove keeps the anchor under the mouse in lastAnchor_ together with the hand cursor,
 * firing enter and exit events, and MouseDown fires the click event. After each base handler or
 * event that could free the panel, a QPointer checks that the panel still exists.
 */
#include "planner/view/TPlannerPanel.h"

#include "markup/DrawMarkupText.h"
#include "planner/view/TPlanner.h"
#include "platform/graphics/DrawText.h"

#include <QPointer>
#include <utility>

TPlannerPanel::TPlannerPanel(TPlanner* planner, QWidget* AParent) : TCustomControl(planner, AParent), planner_(planner)
{
    setMouseTracking(true);
}

void TPlannerPanel::SetText(const QString& value)
{
    if (text_ == value)
        return;
    text_ = value;
    // Any closing tag makes the title markup; a plain title is drawn with DrawText and has no
    // links.
    markup_ = text_.contains(QLatin1String("</"));
    parsed_ = markup_ ? TMarkupText::Parse(text_) : TMarkupText();
    // A plain title has no links, so a hand cursor left over from an earlier markup title is
    // reset.
    if (!markup_ && Cursor() == crHandPoint)
        SetCursor(crDefault);
    // The old text's anchors are gone; the anchor is dropped without an exit event.
    lastAnchor_.clear();
    Invalidate();
}

void TPlannerPanel::SetAlignment(TAlignment value)
{
    if (alignment_ == value)
        return;
    alignment_ = value;
    Invalidate();
}

QString TPlannerPanel::RunMarkup(bool hitTest, int X, int Y)
{
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(&Font());
    QString anchor, plain;
    int width = 0, height = 0;
    // With hitTest true nothing is drawn and the anchor at (X, Y) comes back; with false the title
    // is drawn. Without a planner there are no images and links are clBlue.
    DrawMarkupText(canvas, parsed_, ClientRect(), planner_ ? planner_->PlannerImages() : nullptr, X, Y, hitTest,
                   false, true, true, planner_ ? planner_->URLColor() : clBlue, anchor, plain, width, height);
    return anchor;
}

QString TPlannerPanel::AnchorAt(int X, int Y)
{
    return markup_ ? RunMarkup(true, X, Y) : QString();
}

void TPlannerPanel::Paint()
{
    TCanvas& canvas = Canvas();
    TRect client = ClientRect();
    bool doDraw = true;
    // A handler that sets doDraw to false takes over the whole painting.
    if (planner_)
        fire(planner_->OnPlannerCaptionDraw, planner_, &canvas, client, doDraw);
    if (!doDraw)
        return;
    canvas.Brush().SetColor(Color());
    if (markup_) {
        // A framed panel: filled, outlined with the canvas's pen.
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetWidth(1);
        canvas.Rectangle(ClientRect());
        canvas.SetBkMode(bkTransparent);
        RunMarkup(false, 0, 0);
        return;
    }
    canvas.FillRect(ClientRect());
    canvas.Font().Assign(&Font());
    canvas.SetBkMode(bkTransparent);
    TRect text = ClientRect();
    const unsigned align = alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawText(canvas, text_, text, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TPlannerPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base handler may run code that frees the panel; the QPointer then becomes null.
    const QPointer<TPlannerPanel> alive(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!alive || !markup_ || !planner_)
        return;
    const QString anchor = AnchorAt(X, Y);
    if (!anchor.isEmpty())
        fire(planner_->OnCaptionAnchorClick, planner_, X, Y, anchor);
}

void TPlannerPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    const QPointer<TPlannerPanel> alive(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!alive || !markup_ || !planner_)
        return;
    const QString anchor = AnchorAt(X, Y);
    if (anchor.isEmpty()) {
        if (Cursor() == crHandPoint)
            LeaveAnchor(X, Y);
        return;
    }
    // The same anchor still under the hand cursor fires no repeated enter event.
    if (Cursor() == crHandPoint && anchor == lastAnchor_)
        return;
    // Straight from one link to another: the first is left before the
    // second is entered.
    if (Cursor() == crHandPoint && !lastAnchor_.isEmpty()) {
        LeaveAnchor(X, Y);
        // The exit handler may have freed the panel.
        if (!alive)
            return;
    }
    SetCursor(crHandPoint);
    lastAnchor_ = anchor;
    fire(planner_->OnCaptionAnchorEnter, planner_, X, Y, anchor);
}

void TPlannerPanel::LeaveAnchor(int X, int Y)
{
    SetCursor(crDefault);
    // lastAnchor_ is cleared before the event, so a handler reading LastAnchor sees it empty while
    // the event still reports the anchor just left.
    const QString left = std::exchange(lastAnchor_, QString());
    fire(planner_->OnCaptionAnchorExit, planner_, X, Y, left);
}
