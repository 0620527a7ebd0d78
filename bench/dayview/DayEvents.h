#pragma once
// The events of one day for the day-view benchmark, in the JSON form shared
// with the other planners it is compared against:
//   {"day":"2025-03-10","r":3,"events":[{"id":"e0","resource":2,
//     "startMin":60,"endMin":90}, ...]}
// resource is the position, the minutes count from 00:00 of the day.
#include <string>
#include <vector>

struct TDayEvent {
    std::string Id;
    int Resource = 0;
    int StartMin = 0;
    int EndMin = 0;
};

struct TDayEvents {
    std::string Day;
    int Resources = 0;
    std::vector<TDayEvent> Events;
};

// Reads the JSON text; throws std::runtime_error with a clear message when
// it is not of that form. Events outside the day or the resources are kept
// out and counted in skipped.
TDayEvents ParseDayEvents(const std::string& json, int& skipped);
std::string DayEventsToJson(const TDayEvents& events);

// Events of the same shape from a fixed seed: starts on the half hour,
// durations of 30 to 180 minutes in 30-minute steps, resources at random.
TDayEvents GenerateDayEvents(int count, int resources, unsigned seed = 2025);
