#pragma once
// The time labels of the sidebar: which strings a slot shows (hour,
// minutes or a date, an am/pm line) for each planner type, and how they
// are laid into a sidebar cell, down a column (vertical form: a large hour
// beside small minutes) or across a row (horizontal form: dates rotated to
// run upwards).
//
// Call flow: the cell painter makes one per paint and calls Draw for each
// sidebar cell (and each position-gap strip that shows labels).
#include "platform/graphics/TRect.h"

#include <QString>

class TCanvas;
class TPlanner;
class TTimeAxis;

struct TSidebarStrings {
    QString Hour;
    QString Minute;
    QString AmPm;
};

class TSidebarLabels {
public:
    TSidebarLabels(TPlanner& planner, const TTimeAxis& axis);

    // The strings of slot `slot` in grid line `line` (column or row), after
    // OnPlannerGetSideBarLines.
    TSidebarStrings Strings(int slot, int line) const;

    void DrawVertical(TCanvas& canvas, TRect rect, int slot, int line, bool occupied) const;
    void DrawHorizontal(TCanvas& canvas, TRect rect, int slot, int line, bool occupied) const;

private:
    QString DateLabel(double date) const;
    void TakeFont(TCanvas& canvas, bool occupied) const;

    TPlanner& planner_;
    const TTimeAxis& axis_;
};
