#pragma once
// The device's calendar date, in local time, by a clock that never goes back: a date earlier than the latest one
// read is not believed, so turning the device's date back gains nothing. The latest date read is kept in a small
// file of its own in the data folder. Tests and `korvath --date` set the device's date for a world.
#include <compare>
#include <optional>
#include <string>

namespace engine {

struct CalendarDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31

    auto operator<=>(const CalendarDate&) const = default;
    // 1 to 366.
    int dayOfYear() const;
    std::string ToString() const; // YYYY-MM-DD
    // A real date written YYYY-MM-DD (years 1 to 9999), or nothing.
    static std::optional<CalendarDate> Parse(const std::string& text);
};

class DeviceTime {
  public:
    static constexpr const char* kFileName = "device-clock.txt";

    // Today on the clock that resists changes of the device's date: the device's date, or the latest date read
    // before when the device shows an earlier one.
    static CalendarDate Today();
    static int DayOfYear() { return Today().dayOfYear(); }
    static int Year() { return Today().year; }

    // What the device shows: the date set for this world, else the system's local date.
    static CalendarDate DeviceDate();
    // Sets the device's date for this world (nothing: the system's again).
    static void SetDeviceDate(std::optional<CalendarDate> date);
};

} // namespace engine
