#include "demo/DemoWindow.h"

#include "platform/controls/TCustomGrid.h"

DemoWindow::DemoWindow()
{
    setWindowTitle("Planner demo");
    // A child widget: Qt deletes it with the window.
    grid_ = new TCustomGrid(nullptr, this);
    grid_->SetColCount(8);
    grid_->SetRowCount(48);
    grid_->SetFixedCols(1);
    grid_->SetFixedRows(1);
    grid_->SetDefaultColWidth(96);
    grid_->SetDefaultRowHeight(20);
    grid_->SetColWidths(0, 60);
    grid_->SetAlign(alClient);
}
