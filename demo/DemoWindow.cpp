/*
 * Builds a standalone window with one planner that is not bound to any data and fills it with
 * seven hard-coded items. The constructor configures header, caption and display first, then
 * AddSampleItems adds the items through the planner's item collection, so they exist only in
 * memory.
 */
#include "demo/DemoWindow.h"

#include "planner/view/TPlanner.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "platform/core/TStringList.h"

DemoWindow::DemoWindow()
{
    setWindowTitle("Planner demo");
    // A child widget: Qt deletes it with the window.
    planner_ = new TPlanner(nullptr, this);
    planner_->Header()->SetVisible(true);
    // Sections can be dragged onto each other, resized and renamed.
    planner_->Header()->SetDragDrop(true);
    planner_->Header()->SetAllowResize(true);
    planner_->Header()->SetReadOnly(false);
    planner_->Caption()->SetTitle("<b>Planner demo</b> <a href=\"https://example.org\">about</a>");
    // The first caption is empty; the next three name positions 0, 1 and 2, which the samples use.
    planner_->Header()->Captions()->SetLines({"", "Anna", "Bert", "Carla"});
    planner_->Display()->SetDisplayScale(20);
    planner_->Display()->SetShowCurrent(true);
    planner_->SetAlign(alClient);
    planner_->SetActiveDisplay(true);
    AddSampleItems();
}

void DemoWindow::AddSampleItems()
{
    // Slots are half hours from midnight.
    const struct {
        // begin and end are slots, so {17, 19} runs from 8:30 to 9:30; position picks the column.
        int begin, end, position;
        TColor color;
        const char* caption;
        const char* text;
    } samples[] = {
        {17, 19, 0, 0xE0F0C0, "<b>Standup</b>", "The whole team, <i>short</i>"},
        {18, 22, 0, 0xC0E0FF, "Design review", "Screens for the <b>booking</b> flow"},
        {20, 23, 1, 0xFFD0D0, "Customer call", "Agenda in the ticket"},
        {21, 25, 1, 0xD0FFD0, "Workshop", "<u>Room 2</u>, bring laptops"},
        {24, 26, 2, 0xF0D0FF, "Lunch", "With the new colleagues"},
        {26, 30, 2, 0xC0FFFF, "Planning", "Next quarter"},
        {27, 29, 0, 0xD0E0F0, "1:1", "Anna and Bert"},
    };
    // Items sharing a position and overlapping in time, such as the first two, are shown together
    // in the same column.
    for (const auto& s : samples) {
        TPlannerItem* item = planner_->Items()->Add();
        item->SetItemPos(s.position);
        item->SetItemBegin(s.begin);
        item->SetItemEnd(s.end);
        item->SetColor(s.color);
        item->SetCaptionType(ctTimeText);
        // Captions and texts carry simple HTML such as <b> and <i>, passed on unchanged.
        item->SetCaptionText(s.caption);
        item->Text()->SetText(s.text);
    }
}
