#pragma once
// The caption panel at the top of the planner: a bevel-less panel showing
// the caption title, aligned and centred vertically.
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

protected:
    void Paint() override;

private:
    TPlanner* planner_;
    QString text_;
    TAlignment alignment_ = taLeftJustify;
    QString lastAnchor_;
};
