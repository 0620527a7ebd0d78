/*
 * Builds the data-bound demo window: one dataset, one TDataSource over it, and two TDBDaySource
 * objects on that same data source, each feeding one TDEZevorar planner. CreateData must run
 * first, since the planners, grid and editors are handed the sources, image list and popup it
 * makes. FormCreate runs last: it sets the day on both sources and the calendar before opening the
 * table. The first source's OnSetFilter writes a day filter onto the table, and FollowFilter then
 * reloads the second planner whenever that filter or its on/off state changed.
 */
#include "demo/TForm1.h"

#include "demo/DemoFilter.h"
#include "demo/DemoImages.h"
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/model/TNavigatorButtons.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerSideBar.h"
#include "planner/model/TWeekDays.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/core/TStringList.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFields.h"
#include "platform/data/TTable.h"
#include "platform/dbcontrols/TCheckBox.h"
#include "platform/dbcontrols/TColorDialog.h"
#include "platform/dbcontrols/TDBEdit.h"
#include "platform/dbcontrols/TDBGrid.h"
#include "platform/dbcontrols/TDBMemo.h"
#include "platform/dbcontrols/TDBNavigator.h"
#include "platform/dbcontrols/TLabel.h"
#include "platform/dbcontrols/TMonthCalendar.h"
#include "platform/graphics/TImageList.h"
#include "platform/text/FormatDateTime.h"
#include "tools/makedemodb/DemoTable.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFont>

namespace {

// Shared by both day sources, the grid and the two date editors, so all of them read the same
// columns.
const QString Start = QStringLiteral("STARTTIME");
const QString End = QStringLiteral("ENDTIME");
// The image cycle has one state more than pictures: the last shows none.
constexpr int ImageStates = DemoImageCount + 1;

// Both sources get the same field names, multi-day mode with one day per position, and the same
// column mapping, so one record reads the same in either planner.
void SetUpSource(TDBDaySource& source, TDataSource* data)
{
    source.SetDataSource(data);
    source.SetStartTimeField(Start);
    source.SetEndTimeField(End);
    source.SetKeyField(QStringLiteral("PLANNERKEY"));
    source.SetSubjectField(QStringLiteral("SUBJECT"));
    source.SetNotesField(QStringLiteral("NOTES"));
    source.SetMode(dmMultiDay);
    source.SetDayIncrement(1);
    // Both sources read and write the demo's own columns the same way.
    source.OnFieldsToItem = [](TObject*, TFields* fields, TPlannerItem* item) {
        // On load the caption background always follows the colour, and a true CAPTION becomes
        // ctTime, false ctNone.
        item->SetColor(fields->FieldByName(QStringLiteral("COLOR"))->AsInteger());
        item->SetCaptionBkg(item->Color());
        item->SetImageID(fields->FieldByName(QStringLiteral("IMAGE"))->AsInteger());
        item->SetCaptionType(fields->FieldByName(QStringLiteral("CAPTION"))->AsBoolean() ? ctTime : ctNone);
    };
    // Only ctTime is stored as true, so any other caption type is saved as false and reloads as
    // ctNone.
    source.OnItemToFields = [](TObject*, TFields* fields, TPlannerItem* item) {
        fields->FieldByName(QStringLiteral("COLOR"))->SetAsInteger(item->Color());
        fields->FieldByName(QStringLiteral("CAPTION"))->SetAsBoolean(item->CaptionType() == ctTime);
        fields->FieldByName(QStringLiteral("IMAGE"))->SetAsInteger(item->ImageID());
    };
}

} // namespace

TForm1::TForm1(const QString& folder, const QString& database)
{
    setWindowTitle(QStringLiteral("Planner demo: two planners on one table"));
    setGeometry(196, 107, 858, 650);
    CreateData(database);
    CreatePlanners();
    CreateRecordControls();
    CreateCalendarAndFilter();
    FormCreate(folder);
}

// Members are destroyed before the QWidget base deletes its children, so without these deletes the
// planners and editors would still exist after their sources and table were gone. The calendar,
// check box and labels are not data-bound and are left to Qt.
TForm1::~TForm1()
{
    // The controls go before the sources and the table they show.
    delete dezevorar1_;
    delete dezevorar2_;
    delete dbGrid1_;
    delete dbNavigator1_;
    delete dbEdit1_;
    delete dbEdit2_;
    delete dbMemo1_;
    // Day sources go before the data source they read, and the data source before the table.
    dbDaySource1_.reset();
    dbDaySource2_.reset();
    dataSource1_.reset();
    plannerTable_.reset();
}

void TForm1::CreateData(const QString& database)
{
    // With no address a bare TTable is made, and FormCreate gives it its folder and file name;
    // otherwise the table comes from demotable::PlannerTable, whose messages are shown with
    // ShowMessage.
    if (database.isEmpty())
        plannerTable_ = std::make_unique<TTable>();
    else
        plannerTable_ = demotable::PlannerTable(database, [](const QString& text) { ShowMessage(text); });
    // After a record is deleted, both sources purge their items, so the two planners stay in step.
    plannerTable_->AfterDelete = [this](TDataSet*) { PlannerTableAfterDelete(); };
    dataSource1_ = std::make_unique<TDataSource>();
    dataSource1_->SetDataSet(plannerTable_.get());
    dbDaySource1_ = std::make_unique<TDBDaySource>();
    dbDaySource2_ = std::make_unique<TDBDaySource>();
    SetUpSource(*dbDaySource1_, dataSource1_.get());
    SetUpSource(*dbDaySource2_, dataSource1_.get());
    // Only the first source sets the table filter, so the filter follows the first planner's day.
    dbDaySource1_->OnSetFilter = [this](TObject*) { DBDaySource1SetFilter(); };

    imageList1_ = std::make_unique<TImageList>(16, 16);
    AddDemoImages(*imageList1_);
    colorDialog1_ = std::make_unique<TColorDialog>();
    itemPopup_ = std::make_unique<TPopupMenu>();
    // Entry order matters: DEZevorar1ItemPopupPrepare finds Caption at index 1.
    itemPopup_->Add(QStringLiteral("Color"), [this](TObject*) { Color1Click(); });
    itemPopup_->Add(QStringLiteral("Caption"), [this](TObject*) { Caption1Click(); });
}

void TForm1::SetUpPlanner(TPlanner& planner)
{
    TPlannerDisplay* display = planner.Display();
    // 48 slots of 30 minutes, 0 to 47, cover a whole day; the active span 16 to 40 runs from 8:00
    // to 20:00.
    display->SetDisplayUnit(30);
    display->SetDisplayStart(0);
    display->SetDisplayEnd(47);
    display->SetActiveStart(16);
    display->SetActiveEnd(40);
    planner.SetHourType(ht24hrs);
    planner.Sidebar()->SetPosition(spLeft);
    planner.Sidebar()->SetWidth(40);
    planner.InActiveDays()->SetSat(true);
    planner.InActiveDays()->SetSun(true);
    planner.SetItemGap(11);
    // Three positions, one per day in multi-day mode with a day increment of 1, match the three
    // day captions.
    planner.SetPositions(3);
}

void TForm1::CreatePlanners()
{
    dezevorar1_ = new TDEZevorar(nullptr, this);
    dezevorar1_->setGeometry(8, 8, 497, 449);
    SetUpPlanner(*dezevorar1_);
    dezevorar1_->SetItemSource(dbDaySource1_.get());
    TPlannerCaption* caption = dezevorar1_->Caption();
    caption->SetTitle(QStringLiteral(" TDEZevorar  (Press INS to insert item - DEL to delete)"));
    caption->Font()->SetColor(clWhite);
    caption->Font()->SetStyle(TFontStyles{fsBold});
    caption->SetBackground(clGray);
    caption->SetHeight(32);
    TPlannerHeader* header = dezevorar1_->Header();
    header->SetVisible(true);
    header->SetHeight(24);
    header->Font()->SetName(QStringLiteral("Verdana"));
    header->Font()->SetHeight(-15);
    header->Font()->SetStyle(TFontStyles{fsBold});
    dezevorar1_->NavigatorButtons()->SetVisible(true);
    dezevorar1_->SetPlannerImages(imageList1_.get());
    TPlannerItem* item = dezevorar1_->DefaultItem();
    item->SetCaptionType(ctTime);
    item->SetColor(clYellow);
    item->SetCaptionBkg(clYellow);
    item->SetImageID(0);
    item->SetPopupMenu(itemPopup_.get());
    item->SetSelectColor(clInfoBk);
    item->SetShowSelection(false);
    item->SetTrackColor(clBlue);
    // The default item spans one slot, 8:00 to 8:30.
    item->SetItemBegin(16);
    item->SetItemEnd(17);
    // The insert coordinates are ignored; the new item is made from the current selection instead.
    dezevorar1_->OnItemInsert = [this](TObject*, int, int, int, int, int) { DEZevorar1ItemInsert(); };
    dezevorar1_->OnItemDelete = [this](TObject*, TPlannerItem* Item) { DEZevorar1ItemDelete(Item); };
    dezevorar1_->OnItemImageClick = [this](TObject*, TPlannerItem* Item, int) { DEZevorar1ItemImageClick(Item); };
    dezevorar1_->OnItemPopupPrepare = [this](TObject*, TPopupMenu*, TPlannerItem* Item) {
        DEZevorar1ItemPopupPrepare(Item);
    };
    // After a step, the captions follow the first source's new day, and FollowFilter reloads the
    // second planner only if the filter changed.
    dezevorar1_->OnPlannerNext = [this](TObject*) {
        UpdateHeaderCaptions();
        FollowFilter();
    };
    dezevorar1_->OnPlannerPrev = [this](TObject*) {
        UpdateHeaderCaptions();
        FollowFilter();
    };

    dezevorar2_ = new TDEZevorar(nullptr, this);
    dezevorar2_->setGeometry(512, 8, 329, 185);
    SetUpPlanner(*dezevorar2_);
    dezevorar2_->SetItemSource(dbDaySource2_.get());
    dezevorar2_->Caption()->SetTitle(QStringLiteral("TDEZevorar - slave"));
    dezevorar2_->Header()->SetVisible(false);
    dezevorar2_->NavigatorButtons()->SetVisible(false);
    dezevorar2_->SetOverlap(false);
    TPlannerItem* plain = dezevorar2_->DefaultItem();
    plain->SetCaptionType(ctNone);
    plain->SetColor(clWhite);
    plain->SetCaptionBkg(clWhite);
    plain->SetImageID(-1);
    plain->SetTrackColor(clBlack);
}

// Labels are Qt children of the form, so no member keeps them; adjustSize fits each label to its
// caption.
TLabel* TForm1::AddLabel(const QString& caption, int left, int top)
{
    auto* label = new TLabel(nullptr, this);
    label->SetCaption(caption);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Every control binds to dataSource1_, so the grid, navigator and editors all follow one current
// record.
void TForm1::CreateRecordControls()
{
    AddLabel(QStringLiteral("Planner items database"), 512, 198);
    dbGrid1_ = new TDBGrid(nullptr, this);
    dbGrid1_->setGeometry(512, 216, 329, 241);
    dbGrid1_->SetDataSource(dataSource1_.get());
    dbGrid1_->SetColumns({Start, End, QStringLiteral("SUBJECT"), QStringLiteral("CAPTION"), QStringLiteral("COLOR")});

    dbNavigator1_ = new TDBNavigator(nullptr, this);
    dbNavigator1_->setGeometry(8, 464, 240, 25);
    dbNavigator1_->SetDataSource(dataSource1_.get());

    AddLabel(QStringLiteral("From :"), 8, 500);
    dbEdit1_ = new TDBEdit(nullptr, this);
    dbEdit1_->setGeometry(56, 496, 121, 21);
    dbEdit1_->SetDataSource(dataSource1_.get());
    dbEdit1_->SetDataField(Start);
    AddLabel(QStringLiteral("to :"), 184, 500);
    dbEdit2_ = new TDBEdit(nullptr, this);
    dbEdit2_->setGeometry(184 + 24, 496, 97, 21);
    dbEdit2_->SetDataSource(dataSource1_.get());
    dbEdit2_->SetDataField(End);
    AddLabel(QStringLiteral("Notes :"), 8, 528);
    dbMemo1_ = new TDBMemo(nullptr, this);
    dbMemo1_->setGeometry(56, 528, 241, 81);
    dbMemo1_->SetDataSource(dataSource1_.get());
    dbMemo1_->SetDataField(QStringLiteral("NOTES"));
}

void TForm1::CreateCalendarAndFilter()
{
    AddLabel(QStringLiteral("Select date"), 320, 464);
    monthCalendar1_ = new TMonthCalendar(nullptr, this);
    monthCalendar1_->setGeometry(320, 480, 193, 138);
    monthCalendar1_->SetWeekNumbers(true);
    monthCalendar1_->SetShowToday(false);
    monthCalendar1_->SetShowTodayCircle(false);
    // 193 x 138 holds a month with week numbers only in a small font.
    QFont small = monthCalendar1_->font();
    small.setPointSizeF(7);
    monthCalendar1_->setFont(small);
    monthCalendar1_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    monthCalendar1_->OnClick = [this](TObject*) { MonthCalendar1Click(); };

    doFilter_ = new TCheckBox(nullptr, this);
    doFilter_->SetCaption(QStringLiteral("Show filtered"));
    doFilter_->setGeometry(528, 480, 140, 21);
    // The filter is the day source's: it changes with the next load.
    doFilter_->SetHint(QStringLiteral("Takes effect at the next load: pick a date or step the days"));
}

void TForm1::FormCreate(const QString& folder)
{
    // Only a bare TTable with no table name yet gets the folder and file; a table from the factory
    // keeps what it was given. An empty folder means the working folder.
    if (auto* file = dynamic_cast<TTable*>(plannerTable_.get()); file && file->TableName().isEmpty()) {
        file->SetDatabaseName(folder.isEmpty() ? QDir::currentPath() : folder);
        file->SetTableName(QStringLiteral("plandb.db"));
    }
    const TDateTime now = Now();
    // The days are set before Open, so the first load already uses today, and the header names
    // today and the next two days.
    dbDaySource1_->SetDay(now);
    dbDaySource2_->SetDay(now);
    monthCalendar1_->SetDate(now);
    UpdateHeaderCaptions();
    plannerTable_->Open();
    dezevorar1_->Grid()->SetTopRow(14);
    dezevorar2_->Grid()->SetTopRow(16);
}

void TForm1::UpdateHeaderCaptions()
{
    TStringList* captions = dezevorar1_->Header()->Captions();
    const TDateTime day = dbDaySource1_->Day();
    // The first caption is left empty; the next three name day, day + 1 and day + 2, one for each
    // position.
    QStringList lines{QString()};
    for (int i = 1; i <= 3; ++i)
        lines << FormatDateTime(QStringLiteral("DDD dd/mm/yyyy"), day + i - 1);
    captions->SetLines(lines);
}

// --- handlers -----------------------------------------------------------------

void TForm1::MonthCalendar1Click()
{
    // Only the first source takes the calendar's date; the second keeps its own day.
    dbDaySource1_->SetDay(monthCalendar1_->Date());
    UpdateHeaderCaptions();
    FollowFilter();
}

void TForm1::FollowFilter()
{
    // While filtering is off the text counts as empty, so a new day with the box unchecked
    // triggers no reload; switching the box, or a new day while it is on, does.
    const bool filtered = plannerTable_->Filtered();
    const QString filter = filtered ? plannerTable_->Filter() : QString();
    if (filtered == shownFiltered_ && filter == shownFilter_)
        return;
    shownFiltered_ = filtered;
    shownFilter_ = filter;
    dezevorar2_->ReloadItems();
}

void TForm1::DEZevorar1ItemInsert()
{
    TPlannerItem* item = dezevorar1_->AddItemAtSelection();
    if (!item)
        return;
    // Setting the text may free the item; the guard then turns false and the commit is skipped.
    TItemRef guard(item);
    item->Text()->SetText(QStringLiteral("Item created at runtime on ") +
                          FormatDateTime(QStringLiteral("hh:nn dd/mm/yyyy"), Now()));
    if (guard)
        item->CommitChange();
}

void TForm1::DEZevorar1ItemDelete(TPlannerItem* Item)
{
    dezevorar1_->RemoveItem(Item);
}

void TForm1::PlannerTableAfterDelete()
{
    dbDaySource1_->PurgeItems();
    dbDaySource2_->PurgeItems();
}

void TForm1::DEZevorar1ItemPopupPrepare(TPlannerItem* Item)
{
    // A null item leaves the Caption entry unchecked.
    if (TMenuItem* entry = itemPopup_->Items(1))
        entry->Checked = Item && Item->CaptionType() == ctTime;
}

void TForm1::Color1Click()
{
    // The dialog is modal: the item may go while it is open.
    TItemRef item(dezevorar1_->PopupItem());
    if (!item)
        return;
    colorDialog1_->SetColor(item->Color());
    if (!colorDialog1_->Execute() || !item)
        return;
    // The caption background takes the same colour, matching what OnFieldsToItem does on load.
    item->SetColor(colorDialog1_->Color());
    item->SetCaptionBkg(colorDialog1_->Color());
    item->CommitChange();
}

void TForm1::Caption1Click()
{
    TPlannerItem* item = dezevorar1_->PopupItem();
    if (!item)
        return;
    // Any caption type other than ctTime becomes ctTime; ctTime becomes ctNone.
    item->SetCaptionType(item->CaptionType() == ctTime ? ctNone : ctTime);
    item->CommitChange();
}

void TForm1::DEZevorar1ItemImageClick(TPlannerItem* Item)
{
    // With ImageStates at 6, IDs run from 0 to 5: 4 goes to 5, the state with no picture, 5 or
    // above wraps to 0, and -1 becomes 0.
    Item->SetImageID(Item->ImageID() >= ImageStates - 1 ? 0 : Item->ImageID() + 1);
    Item->CommitChange();
}

void TForm1::DBDaySource1SetFilter()
{
    // The filter text is set on every load; whether it applies depends on the check box at that
    // moment.
    plannerTable_->SetFilter(DemoFilterText(dbDaySource1_->Day()));
    plannerTable_->SetFiltered(doFilter_->Checked());
}
