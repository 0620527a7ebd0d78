#pragma once
// The demo's main window. Until the planner control lands it shows an empty
// time grid, so that the build, the scripts and the screenshot path work.
#include <QWidget>

class DemoWindow : public QWidget {
public:
    DemoWindow();
    QSize sizeHint() const override { return {800, 600}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
