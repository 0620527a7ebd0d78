#pragma once
// What a slot means (a part of a day, a day of a week, month or period, or
// nothing built in) and the dates that the date modes count from.
#include "planner/PlannerTypes.h"
#include "platform/core/TPersistent.h"

#include <QString>

class TPlanner;

class TPlannerMode : public TPersistent {
public:
    explicit TPlannerMode(TPlanner* planner = nullptr);

    bool Clip() const { return clip_; }
    void SetClip(bool value) { clip_ = value; }
    TPlannerType PlannerType() const { return plannerType_; }
    void SetPlannerType(TPlannerType value);
    int WeekStart() const { return weekStart_; }
    void SetWeekStart(int value);
    int Year() const { return year_; }
    void SetYear(int value);
    int Month() const { return month_; }
    void SetMonth(int value);
    const QString& DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(const QString& value);

    // Days accept 1 to 31 and months 1 to 12; other values are ignored.
    // Every accepted value re-applies the period to the display.
    int PeriodStartDay() const { return periodStartDay_; }
    void SetPeriodStartDay(int value);
    int PeriodStartMonth() const { return periodStartMonth_; }
    void SetPeriodStartMonth(int value);
    int PeriodStartYear() const { return periodStartYear_; }
    void SetPeriodStartYear(int value);
    int PeriodEndDay() const { return periodEndDay_; }
    void SetPeriodEndDay(int value);
    int PeriodEndMonth() const { return periodEndMonth_; }
    void SetPeriodEndMonth(int value);
    int PeriodEndYear() const { return periodEndYear_; }
    void SetPeriodEndYear(int value);

    // Sets both ends of the period at once; the period is applied once.
    void SetPeriod(TDateTime start, TDateTime end);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    void Repaint();
    void ApplyPeriod();

    bool clip_ = false;
    TPlanner* planner_;
    TPlannerType plannerType_ = plDay;
    int weekStart_ = 0;
    int year_ = 0;
    int month_ = 0;
    QString dateTimeFormat_;
    int periodStartDay_ = 0;
    int periodStartMonth_ = 0;
    int periodStartYear_ = 0;
    int periodEndDay_ = 0;
    int periodEndMonth_ = 0;
    int periodEndYear_ = 0;
};
