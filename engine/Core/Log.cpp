/*
 * Switches spdlog's global level between info and off, and can replace the default logger with one
 * on standard error.
 */
#include "engine/Core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace ds {

namespace {
bool gEnabled = true;
}

void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
    spdlog::set_level(enabled ? spdlog::level::info : spdlog::level::off);
}

void Log::ToStandardError() {
    // Static because spdlog throws if a logger name is registered twice.
    static const std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("dripswing");
    spdlog::set_default_logger(logger);
    spdlog::set_level(gEnabled ? spdlog::level::info : spdlog::level::off);
}

bool Log::IsEnabled() {
    return gEnabled;
}

}  // namespace ds
