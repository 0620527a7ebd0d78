#include "demo/DemoWindow.h"

#include "planner/view/TPlanner.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "platform/core/TStringList.h"

DemoWindow::DemoWindow()
{
    setWindowTitle("Planner demo");
    // A child widget: Qt deletes it with the window.
    planner_ = new TPlanner(nullptr, this);
    planner_->Caption()->SetTitle("Planner demo");
    planner_->Header()->SetVisible(true);
    planner_->Header()->Captions()->SetLines({"", "Anna", "Bert", "Carla"});
    planner_->Display()->SetDisplayScale(20);
    planner_->Display()->SetShowCurrent(true);
    planner_->SetAlign(alClient);
    planner_->SetActiveDisplay(true);
}
