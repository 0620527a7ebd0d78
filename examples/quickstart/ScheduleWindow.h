#pragma once
// The example's window: on the left a planner that the application fills
// itself, on the right a data-bound planner showing today and the next two
// days from a SQLite table; a status line below tells what the user moved.
#include <QWidget>
#include <memory>

class QLabel;
class TDataSource;
class TDBDaySource;
class TDEZevorar;
class TPlanner;
class TTable;

class ScheduleWindow : public QWidget {
public:
    // Folder holds appointments.db, which must exist (CreateAppointmentFile).
    explicit ScheduleWindow(const QString& Folder);
    ~ScheduleWindow() override;
    QSize sizeHint() const override { return {1000, 600}; }

    TPlanner* Planner() const { return planner_; }
    TDEZevorar* BoundPlanner() const { return bound_; }
    TTable* Table() const { return table_.get(); }
    QLabel* Status() const { return status_; }

private:
    // Child widgets, freed by Qt with the window.
    TPlanner* planner_ = nullptr;
    TDEZevorar* bound_ = nullptr;
    QLabel* status_ = nullptr;
    // The table, the link to it and the source that turns its records into
    // items. The planner may outlive them: it lets go of a freed source.
    std::unique_ptr<TTable> table_;
    std::unique_ptr<TDataSource> dataSource_;
    std::unique_ptr<TDBDaySource> daySource_;
};
