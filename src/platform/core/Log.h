#pragma once
// Game and engine log over spdlog. Tests can capture the lines logged on their own thread.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warn(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, const std::string& text);

    // Lines logged on this thread since StartCapture; capture ends with StopCapture.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    static bool CapturedContains(const std::string& needle);

    // Quiet mode keeps the console to warnings and errors (headless runs, tests).
    static void SetConsoleLevel(LogLevel level);
};

} // namespace engine
