#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

namespace ds {

// The engine log: one line per event through spdlog, with a global on/off switch.
class Log {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Sends the log to standard error, so standard output carries only a program's own report.
    static void ToStandardError();

    template <typename... Args>
    static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        spdlog::info(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        spdlog::warn(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        spdlog::error(fmt, std::forward<Args>(args)...);
    }
};

}  // namespace ds
