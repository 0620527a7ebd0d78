#pragma once
// The caption panel at the top of the planner: a bevel-less panel showing
// the caption title, aligned and centred vertically. A title with closing
// tags is mini-HTML: it is drawn framed, with the planner's link colour and
// images, and its links answer the mouse (hand cursor, enter, exit and
// click events of the planner).
//
// The title is parsed once when it is set; painting and the link hit test
// use that parse with the same font, rectangle and link colour, so what
// the mouse finds is what the user sees.
#include "markup/TMarkupText.h"
#include "platform/controls/TCustomControl.h"
#include "platform/core/TAlignment.h"

#include <QString>

class TPlanner;

class TPlannerPanel : public TCustomControl {
public:
    TPlannerPanel(TPlanner* planner, QWidget* AParent);

    const QString& Text() const { return text_; }
    void SetText(const QString& value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // The link target the mouse last entered.
    const QString& LastAnchor() const { return lastAnchor_; }
    // The link target under a point of the client area; empty when none.
    QString AnchorAt(int X, int Y);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    // Runs the markup over the client area: drawing, or only testing (X, Y).
    QString RunMarkup(bool hitTest, int X, int Y);
    void LeaveAnchor(int X, int Y);

    TPlanner* planner_;
    QString text_;
    bool markup_ = false;
    TMarkupText parsed_;
    TAlignment alignment_ = taLeftJustify;
    QString lastAnchor_;
};
