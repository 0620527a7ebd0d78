/*
 * Reads, writes and generates the day-view events JSON. ParseDayEvents checks the top-level shape
 * and throws std::runtime_error on anything malformed. It keeps only events that lie inside the
 * day and the resource range, counting the rest in skipped. DayEventsToJson writes the same keys
 * back. GenerateDayEvents builds a reproducible half-hour-aligned set from a seed.
 */
#include "bench/dayview/DayEvents.h"

#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

namespace {

// 1440 minutes; an event may end exactly at this value, which is midnight.
constexpr int MinutesPerDay = 24 * 60;
constexpr int MaxResources = 1000;

// Throws when the field is missing or not an integer, so 1.5 or "3" fail. It reads as long long so
// that out-of-range values are rejected rather than truncated.
int intField(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer())
        throw std::runtime_error(std::string("an event has no whole number \"") + name + "\"");
    const auto value = found->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::runtime_error(std::string("\"") + name + "\" is out of range");
    return static_cast<int>(value);
}

} // namespace

TDayEvents ParseDayEvents(const std::string& json, int& skipped)
{
    // Exceptions are off here; invalid text yields a discarded value, which the next line turns
    // into the error.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error("the events file is not a JSON object");
    TDayEvents result;
    // "day" is optional; a missing or non-string value leaves Day empty.
    if (const auto day = root.find("day"); day != root.end() && day->is_string())
        result.Day = day->get<std::string>();
    result.Resources = intField(root, "r");
    if (result.Resources < 1 || result.Resources > MaxResources)
        throw std::runtime_error("\"r\" must be between 1 and 1000");
    const auto events = root.find("events");
    if (events == root.end() || !events->is_array())
        throw std::runtime_error("the events file has no \"events\" array");
    // Only reset once the header checks pass; an earlier throw leaves skipped untouched.
    skipped = 0;
    result.Events.reserve(events->size());
    for (const nlohmann::json& e : *events) {
        // A non-object entry aborts the whole parse, unlike an out-of-range event, which is only
        // skipped.
        if (!e.is_object())
            throw std::runtime_error("an event is not a JSON object");
        TDayEvent event;
        if (const auto id = e.find("id"); id != e.end() && id->is_string())
            event.Id = id->get<std::string>();
        event.Resource = intField(e, "resource");
        event.StartMin = intField(e, "startMin");
        event.EndMin = intField(e, "endMin");
        // For example, startMin 1400 with endMin 1440 fits, while endMin 1441, or startMin equal
        // to endMin, is skipped.
        const bool fits = event.Resource >= 0 && event.Resource < result.Resources && event.StartMin >= 0 &&
                          event.StartMin < event.EndMin && event.EndMin <= MinutesPerDay;
        if (fits)
            result.Events.push_back(std::move(event));
        else
            ++skipped;
    }
    return result;
}

std::string DayEventsToJson(const TDayEvents& events)
{
    nlohmann::json list = nlohmann::json::array();
    for (const TDayEvent& e : events.Events)
        list.push_back({{"id", e.Id}, {"resource", e.Resource}, {"startMin", e.StartMin}, {"endMin", e.EndMin}});
    return nlohmann::json{{"day", events.Day}, {"r", events.Resources}, {"events", list}}.dump();
}

TDayEvents GenerateDayEvents(int count, int resources, unsigned seed)
{
    std::mt19937 rng(seed);
    // resources must be at least 1 for this range to be valid.
    std::uniform_int_distribution<int> resource(0, resources - 1);
    std::uniform_int_distribution<int> halfHours(1, 6);
    TDayEvents result;
    result.Day = "2025-03-10";
    result.Resources = resources;
    for (int i = 0; i < count; ++i) {
        const int length = halfHours(rng) * 30;
        // Keeps start + length within the day: for length 180 the bound is (1440 - 180) / 30 = 42,
        // so the latest start is 1260 and the event ends at 1440.
        const int start = std::uniform_int_distribution<int>(0, (MinutesPerDay - length) / 30)(rng) * 30;
        result.Events.push_back({"e" + std::to_string(i), resource(rng), start, start + length});
    }
    return result;
}
