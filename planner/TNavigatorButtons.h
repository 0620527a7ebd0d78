/*
 * Keeps the flat, hint and visibility settings of the planner's previous and next buttons. Each
 * setter stores its value and also updates the planner.
 */
#pragma once
// Settings of the previous and next buttons beside the position header.
#include "platform/core/TPersistent.h"

#include <QString>

class TPlanner;

class TNavigatorButtons : public TPersistent {
public:
    explicit TNavigatorButtons(TPlanner* planner) : planner_(planner) {}

    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    const QString& PrevHint() const { return prevHint_; }
    void SetPrevHint(const QString& value);
    const QString& NextHint() const { return nextHint_; }
    void SetNextHint(const QString& value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    // May be null, in which case the setters only store the value.
    TPlanner* planner_;
    // Every setting starts off, and both hints start empty.
    bool visible_ = false;
    bool flat_ = false;
    bool showHint_ = false;
    QString prevHint_;
    QString nextHint_;
};
