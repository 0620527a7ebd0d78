#include "demo/DemoWindow.h"

#include <QPainter>

DemoWindow::DemoWindow()
{
    setWindowTitle("Planner demo");
}

void DemoWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    const int rowHeight = 20;
    const int colWidth = 120;
    for (int y = 0; y < height(); y += rowHeight)
        painter.drawLine(0, y, width(), y);
    for (int x = 60; x < width(); x += colWidth)
        painter.drawLine(x, 0, x, height());
}
