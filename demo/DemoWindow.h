#pragma once
// The demo's main window. Until the planner control lands it shows an empty
// grid filling the window, so that the build, the scripts and the
// screenshot path work.
#include <QWidget>

class TCustomGrid;

class DemoWindow : public QWidget {
public:
    DemoWindow();
    QSize sizeHint() const override { return {800, 600}; }

private:
    TCustomGrid* grid_ = nullptr;
};
