/*
 * Gives a calendar date that does not go back. Today() takes the device's date, set for the world
 * or read from the system, and compares it with the latest date known from the clock file and from
 * the world's memory. The later one wins, and a device date that moves on is remembered and
 * written out.
 */
#include "platform/services/DeviceTime.h"

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

struct ClockState : WorldService {
    std::optional<CalendarDate> deviceDate;
    std::optional<CalendarDate> latest; // the latest date read in this world, in case the file cannot be written
};

// Does no checking: an impossible day such as 30 February converts too, and the result's ok()
// tells.
std::chrono::year_month_day Ymd(const CalendarDate& d) {
    return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
           std::chrono::day{static_cast<unsigned>(d.day)};
}

// An empty path means there is no data folder; Today() then relies on the world's memory alone.
std::filesystem::path ClockFile() {
    if (Application::persistentDataPath.empty()) return {};
    return std::filesystem::path(Application::persistentDataPath) / DeviceTime::kFileName;
}

std::optional<CalendarDate> ReadLatest(const std::filesystem::path& file) {
    const DataFile read = DataFile::Read(file, 64);
    // No file is the normal first run, so it passes without a warning, unlike a file that cannot
    // be read or parsed.
    if (read.status == DataFile::Status::Missing) return std::nullopt;
    std::string text = read.text;
    // WriteLatest ends the date with a newline, while Parse accepts exactly ten characters.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    const auto date = read.status == DataFile::Status::Read ? CalendarDate::Parse(text) : std::nullopt;
    if (!date) Log::Warn("device clock: {} holds no date; it is written again", file.string());
    return date;
}

// Written beside and renamed over, so a cut-off write never leaves half a date.
void WriteLatest(const std::filesystem::path& file, const CalendarDate& date) {
    // The temporary file sits in the same folder, so the rename stays within one file system. The
    // inner block closes the stream, which flushes it, before the rename.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << date.ToString() << "\n";
        if (!out) {
            Log::Warn("device clock: cannot write {}", temp.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) Log::Warn("device clock: cannot write {}: {}", file.string(), error.message());
}

} // namespace

int CalendarDate::dayOfYear() const {
    using namespace std::chrono;
    // Counts the days since 1 January and adds one: 1 March 2024 is 60 days after it and gives 61,
    // while 1 March 2023 gives 60.
    const sys_days first = year_month_day{std::chrono::year{year} / January / 1};
    return static_cast<int>((sys_days{Ymd(*this)} - first).count()) + 1;
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<CalendarDate> CalendarDate::Parse(const std::string& text) {
    // Length, dashes and digits are checked before any conversion, so std::stoi cannot throw
    // below.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    // ok() catches what the ranges let through: 2023-02-29 has a fitting month and day but is
    // refused.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || !Ymd(date).ok()) return std::nullopt;
    return date;
}

CalendarDate DeviceTime::DeviceDate() {
    if (const auto& set = World::Current().Service<ClockState>().deviceDate) return *set;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 stand for January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void DeviceTime::SetDeviceDate(std::optional<CalendarDate> date) {
    World::Current().Service<ClockState>().deviceDate = date;
}

CalendarDate DeviceTime::Today() {
    ClockState& state = World::Current().Service<ClockState>();
    const CalendarDate device = DeviceDate();
    const std::filesystem::path file = ClockFile();
    std::optional<CalendarDate> latest = file.empty() ? std::nullopt : ReadLatest(file);
    // Memory wins when it is later than the file, or when the file gave nothing.
    if (state.latest && (!latest || *state.latest > *latest)) latest = state.latest;
    // With 2024-05-10 known and the device at 2024-05-08, the answer stays 2024-05-10 until the
    // device passes it. The file's date is copied to memory, so losing the file during the run
    // does not turn the clock back.
    if (latest && *latest > device) {
        if (!state.latest || *latest > *state.latest) state.latest = latest;
        return *latest;
    }
    state.latest = device;
    // The write is skipped when the latest known date already equals the device's; an empty
    // optional differs from any date, so the first run writes.
    if (!file.empty() && latest != device) WriteLatest(file, device);
    return device;
}

} // namespace engine
