/*
 * Sends each written line to one stderr logger shared by the process and, while the calling thread
 * is capturing, first keeps a copy in that thread's own list. The console level filters only
 * inside the logger, so a capture also holds lines the console drops.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

thread_local bool capturing = false;
thread_local std::vector<LogLine> captured;

// Built on first use, so logging works even from static initialisers. It must be created once
// only: spdlog throws when a logger name is registered twice.
spdlog::logger& Logger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("korvath");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::debug);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warn:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    if (capturing) captured.push_back({level, text});
    Logger().log(ToSpd(level), text);
}

void Log::StartCapture() {
    captured.clear();
    capturing = true;
}

// The captured lines stay readable until the next StartCapture clears them.
void Log::StopCapture() { capturing = false; }

const std::vector<LogLine>& Log::Captured() { return captured; }

bool Log::CapturedContains(const std::string& needle) {
    for (const auto& line : captured)
        if (line.text.find(needle) != std::string::npos) return true;
    return false;
}

void Log::SetConsoleLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }

} // namespace engine
