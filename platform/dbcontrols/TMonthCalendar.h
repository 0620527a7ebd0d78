#pragma once
// A month calendar on QCalendarWidget: the date as a TDateTime, week
// numbers, a today mark and circle, and OnClick when the user picks a day.
//
// OnClick fires after a mouse click on a day, with Date() already the day
// picked; moving through months with the navigation bar or the keys fires
// nothing, nor does setting Date from a program.
#include "platform/core/Events.h"
#include "platform/core/TComponent.h"
#include "platform/text/TDateTime.h"

#include <QCalendarWidget>

class QDate;
class QLabel;

class TMonthCalendar : public QCalendarWidget, public TComponent {
public:
    explicit TMonthCalendar(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TMonthCalendar() override;

    // The selected day at midnight. Setting it drops the time of day and
    // clamps to the years 1 to 9999; a value that is not a date is ignored.
    TDateTime Date() const;
    void SetDate(TDateTime value);

    bool WeekNumbers() const { return verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers; }
    void SetWeekNumbers(bool value);
    // A "Today: <date>" line under the days (on by default).
    bool ShowToday() const { return showToday_; }
    void SetShowToday(bool value);
    // A circle around today's day (on by default).
    bool ShowTodayCircle() const { return showTodayCircle_; }
    void SetShowTodayCircle(bool value);

    TNotifyEvent OnClick;

    // Conversions between TDateTime days and Qt dates (time of day dropped).
    static QDate ToQDate(TDateTime value);
    static TDateTime FromQDate(const QDate& value);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    void Click();

    QLabel* todayLabel_ = nullptr;
    bool showToday_ = true;
    bool showTodayCircle_ = true;
};
