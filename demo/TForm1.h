#pragma once
// The demo's main window: two data-bound planners on one appointment
// table, each fed by its own day source, with a record grid, a record
// navigator and field editors on the same table, a month calendar that
// picks the first planner's days, a check box that switches a table filter
// on, and an item menu that changes an item's colour and caption.
//
// The table "plandb.db" is opened from the working folder (or the folder
// given), or the table a database address names (a PostgreSQL URI, shared
// live with other users); the window does not create it: a missing table
// fails with the dataset's error when the window is made.
#include "planner/model/TItemRef.h"
#include "platform/text/TDateTime.h"

#include <QString>
#include <QWidget>
#include <memory>

class TCheckBox;
class TColorDialog;
class TDataSet;
class TDataSource;
class TDBDaySource;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBNavigator;
class TDEZevorar;
class TImageList;
class TLabel;
class TMonthCalendar;
class TPlanner;
class TPlannerItem;
class TPopupMenu;

class TForm1 : public QWidget {
public:
    // Opens "plandb.db" in `folder` (the working folder when empty), or,
    // when `database` is given, the table it names (see DemoTable.h).
    explicit TForm1(const QString& folder = QString(), const QString& database = QString());
    ~TForm1() override;
    QSize sizeHint() const override { return {858, 650}; }

    // The header of the first planner names its three days.
    void UpdateHeaderCaptions();

    TDataSet* PlannerTable() const { return plannerTable_.get(); }
    TDataSource* DataSource1() const { return dataSource1_.get(); }
    TDBDaySource* DBDaySource1() const { return dbDaySource1_.get(); }
    TDBDaySource* DBDaySource2() const { return dbDaySource2_.get(); }
    TDEZevorar* DEZevorar1() const { return dezevorar1_; }
    TDEZevorar* DEZevorar2() const { return dezevorar2_; }
    TDBGrid* DBGrid1() const { return dbGrid1_; }
    TDBNavigator* DBNavigator1() const { return dbNavigator1_; }
    TDBEdit* DBEdit1() const { return dbEdit1_; }
    TDBEdit* DBEdit2() const { return dbEdit2_; }
    TDBMemo* DBMemo1() const { return dbMemo1_; }
    TMonthCalendar* MonthCalendar1() const { return monthCalendar1_; }
    TCheckBox* DoFilter() const { return doFilter_; }
    TPopupMenu* ItemPopup() const { return itemPopup_.get(); }
    TColorDialog* ColorDialog1() const { return colorDialog1_.get(); }
    TImageList* ImageList1() const { return imageList1_.get(); }

private:
    void CreateData(const QString& database);
    void CreatePlanners();
    void SetUpPlanner(TPlanner& planner);
    void CreateRecordControls();
    void CreateCalendarAndFilter();
    void FormCreate(const QString& folder);
    TLabel* AddLabel(const QString& caption, int left, int top);

    // Handlers.
    void MonthCalendar1Click();
    void DEZevorar1ItemInsert();
    void DEZevorar1ItemDelete(TPlannerItem* Item);
    void PlannerTableAfterDelete();
    void DEZevorar1ItemPopupPrepare(TPlannerItem* Item);
    void Color1Click();
    void Caption1Click();
    void DEZevorar1ItemImageClick(TPlannerItem* Item);
    void DBDaySource1SetFilter();
    // After the first planner loaded: the second planner re-reads the table
    // when the filter changed, as the table no longer holds what it shows
    // (or holds more).
    void FollowFilter();

    std::unique_ptr<TDataSet> plannerTable_;
    std::unique_ptr<TDataSource> dataSource1_;
    std::unique_ptr<TDBDaySource> dbDaySource1_;
    std::unique_ptr<TDBDaySource> dbDaySource2_;
    std::unique_ptr<TImageList> imageList1_;
    std::unique_ptr<TPopupMenu> itemPopup_;
    std::unique_ptr<TColorDialog> colorDialog1_;
    // Child widgets; freed first, in the destructor.
    TDEZevorar* dezevorar1_ = nullptr;
    TDEZevorar* dezevorar2_ = nullptr;
    TDBGrid* dbGrid1_ = nullptr;
    TDBNavigator* dbNavigator1_ = nullptr;
    TDBEdit* dbEdit1_ = nullptr;
    TDBEdit* dbEdit2_ = nullptr;
    TDBMemo* dbMemo1_ = nullptr;
    TMonthCalendar* monthCalendar1_ = nullptr;
    TCheckBox* doFilter_ = nullptr;
    // The filter the second planner was loaded under.
    bool shownFiltered_ = false;
    QString shownFilter_;
};
