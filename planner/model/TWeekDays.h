#pragma once
// Which days of the week count as non-working in the date modes. Every
// assignment reports through OnChanged; the planner rebuilds its set of
// inactive day numbers from it.
#include "platform/core/Events.h"
#include "platform/core/TPersistent.h"

#include <functional>

class TWeekDays : public TPersistent {
public:
    bool Sat() const { return sat_; }
    void SetSat(bool value) { Store(sat_, value); }
    bool Sun() const { return sun_; }
    void SetSun(bool value) { Store(sun_, value); }
    bool Mon() const { return mon_; }
    void SetMon(bool value) { Store(mon_, value); }
    bool Tue() const { return tue_; }
    void SetTue(bool value) { Store(tue_, value); }
    bool Wed() const { return wed_; }
    void SetWed(bool value) { Store(wed_, value); }
    bool Thu() const { return thu_; }
    void SetThu(bool value) { Store(thu_, value); }
    bool Fri() const { return fri_; }
    void SetFri(bool value) { Store(fri_, value); }

    // The flag of a day-of-week number, 1 = Sunday ... 7 = Saturday.
    bool IsInactive(int dayOfWeek) const;

    void Assign(const TPersistent* Source) override;

    // Sender is null: the week days are not a QObject.
    std::function<void(TWeekDays* Sender)> OnChanged;

private:
    void Store(bool& field, bool value);

    bool sat_ = true;
    bool sun_ = true;
    bool mon_ = false;
    bool tue_ = false;
    bool wed_ = false;
    bool thu_ = false;
    bool fri_ = false;
};
