#include "ScheduleWindow.h"

// [readme includes]
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/TPlanner.h"
#include "platform/core/TStringList.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"
// [readme end]

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ScheduleWindow::ScheduleWindow(const QString& Folder)
{
    setWindowTitle(QStringLiteral("Planner quick start"));
    auto* rows = new QVBoxLayout(this);
    auto* planners = new QHBoxLayout;
    rows->addLayout(planners, 1);
    status_ = new QLabel(QStringLiteral("Drag an item to move it."), this);
    rows->addWidget(status_);

    // [readme planner]
    // A planner is a widget: give it a parent and put it in a layout.
    planner_ = new TPlanner(nullptr, this);
    planners->addWidget(planner_);
    planner_->SetPositions(3);
    planner_->Header()->SetVisible(true);
    planner_->Header()->Captions()->SetLines({"", "Anna", "Bert", "Carla"});
    // The time axis: half-hour slots, from slot 16 (08:00) to slot 35 (17:30).
    planner_->Display()->SetDisplayUnit(30);
    planner_->Display()->SetDisplayStart(16);
    planner_->Display()->SetDisplayEnd(35);

    // An item: a place (position, start and end) and text in mini-HTML.
    TPlannerItem* item = planner_->Items()->Add();
    item->SetItemPos(1);
    item->SetItemStartTime(EncodeTime(9, 0, 0, 0));
    item->SetItemEndTime(EncodeTime(10, 30, 0, 0));
    item->SetCaptionType(ctTime);
    item->SetColor(0x80FFFF); // TColor is $00BBGGRR: light yellow
    item->Text()->SetText("<b>Review</b> with <font color=\"clRed\">QA</font>");

    // Called when the user has dragged an item to another place.
    planner_->OnItemMove = [this](TObject*, TPlannerItem* moved, int, int, int, int, int, int) {
        status_->setText(QStringLiteral("Moved to %1").arg(moved->StartTimeString()));
    };
    // [readme end]

    TPlannerItem* lunch = planner_->Items()->Add();
    lunch->SetItemPos(0);
    lunch->SetItemStartTime(EncodeTime(12, 0, 0, 0));
    lunch->SetItemEndTime(EncodeTime(13, 0, 0, 0));
    lunch->Text()->SetText("Lunch<br><i>canteen</i>");
    TPlannerItem* call = planner_->Items()->Add();
    call->SetItemPos(2);
    call->SetItemStartTime(EncodeTime(15, 30, 0, 0));
    call->SetItemEndTime(EncodeTime(16, 0, 0, 0));
    call->SetColor(0xC0FFC0);
    call->Text()->SetText("Call <u>Dora</u> &amp; <s>Emil</s> Erik");

    // [readme bound]
    // A table in a SQLite file: DatabaseName is the folder, TableName the file.
    table_ = std::make_unique<TTable>();
    table_->SetDatabaseName(Folder);
    table_->SetTableName("appointments.db");
    dataSource_ = std::make_unique<TDataSource>();
    dataSource_->SetDataSet(table_.get());

    // A day source makes an item of each record; these fields carry them.
    daySource_ = std::make_unique<TDBDaySource>();
    daySource_->SetKeyField("KEY");
    daySource_->SetStartTimeField("STARTTIME");
    daySource_->SetEndTimeField("ENDTIME");
    daySource_->SetSubjectField("SUBJECT");
    daySource_->SetNotesField("NOTES");
    daySource_->SetDay(Date()); // the first day shown
    daySource_->SetDataSource(dataSource_.get());

    // A data-bound planner: one day per position; what the user changes
    // is written to the table, and changes to the table show up here.
    bound_ = new TDEZevorar(nullptr, this);
    planners->addWidget(bound_);
    bound_->SetPositions(3);
    bound_->DefaultItem()->SetCaptionType(ctTimeText);
    bound_->SetItemSource(daySource_.get());
    table_->Open();
    // [readme end]
}

ScheduleWindow::~ScheduleWindow() = default;
