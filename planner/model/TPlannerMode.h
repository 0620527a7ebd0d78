#pragma once
// What a slot means (a part of a day, a day of a week, month or period, or
// nothing built in) and the dates that the date modes count from.
#include "planner/model/PlannerTypes.h"
#include "platform/core/TPersistent.h"

#include <QString>

class TPlannerHost;

struct TPlannerModeValues {
    bool Clip = false;
    TPlannerType PlannerType = plDay;
    int WeekStart = 0;
    int Year = 0;
    int Month = 0;
    QString DateTimeFormat;
    int PeriodStartDay = 0;
    int PeriodStartMonth = 0;
    int PeriodStartYear = 0;
    int PeriodEndDay = 0;
    int PeriodEndMonth = 0;
    int PeriodEndYear = 0;
};

class TPlannerMode : public TPersistent {
public:
    explicit TPlannerMode(TPlannerHost* host = nullptr);

    bool Clip() const { return v_.Clip; }
    void SetClip(bool value) { v_.Clip = value; }
    TPlannerType PlannerType() const { return v_.PlannerType; }
    void SetPlannerType(TPlannerType value);
    int WeekStart() const { return v_.WeekStart; }
    void SetWeekStart(int value);
    int Year() const { return v_.Year; }
    void SetYear(int value);
    int Month() const { return v_.Month; }
    void SetMonth(int value);
    const QString& DateTimeFormat() const { return v_.DateTimeFormat; }
    void SetDateTimeFormat(const QString& value);

    // Days accept 1 to 31 and months 1 to 12; other values are ignored.
    // Every accepted value re-applies the period to the display.
    int PeriodStartDay() const { return v_.PeriodStartDay; }
    void SetPeriodStartDay(int value);
    int PeriodStartMonth() const { return v_.PeriodStartMonth; }
    void SetPeriodStartMonth(int value);
    int PeriodStartYear() const { return v_.PeriodStartYear; }
    void SetPeriodStartYear(int value);
    int PeriodEndDay() const { return v_.PeriodEndDay; }
    void SetPeriodEndDay(int value);
    int PeriodEndMonth() const { return v_.PeriodEndMonth; }
    void SetPeriodEndMonth(int value);
    int PeriodEndYear() const { return v_.PeriodEndYear; }
    void SetPeriodEndYear(int value);

    // Sets both ends of the period at once; the period is applied once.
    void SetPeriod(TDateTime start, TDateTime end);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    void Repaint();
    void ApplyPeriod();

    TPlannerHost* host_;
    TPlannerModeValues v_;
};
