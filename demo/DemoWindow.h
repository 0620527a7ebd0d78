#pragma once
// The demo's main window. Until the data-bound demo lands it shows one
// planner with three named positions and a few sample items.
#include <QWidget>

class TPlanner;

class DemoWindow : public QWidget {
public:
    DemoWindow();
    QSize sizeHint() const override { return {800, 600}; }

private:
    void AddSampleItems();

    TPlanner* planner_ = nullptr;
};
