/*
 * Writes each analytics event as one compact JSON line with a UTC timestamp, opening the file anew
 * for each append.
 */
#include "game/Services/LocalAnalyticsLog.h"

#include "engine/Core/Log.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

namespace game {

namespace {
std::string UtcNow() {
    using namespace std::chrono;
    // Both parts come from this one reading, so the milliseconds belong to the printed second; 42
    // ms is written as .042.
    const auto now = floor<milliseconds>(system_clock::now());
    const std::time_t whole = system_clock::to_time_t(floor<seconds>(now));
    std::tm utc{};
    gmtime_r(&whole, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       (now.time_since_epoch() % seconds(1)).count());
}
}  // namespace

void LocalAnalyticsLog::Append(const nlohmann::ordered_json& targets, const std::string& name,
                               const EventParams& parameters) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["targets"] = targets;
    line["name"] = name;
    line["parameters"] = parameters;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. Line
    // breaks inside strings are escaped, so an event stays on one line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    // Catches a failed open as well as a failed write, and logs only the first.
    if (!out && !reportedFailure) {
        reportedFailure = true;
        ds::Log::Error("Services: cannot write the event log {}", path.string());
    }
}

void LocalAnalyticsLog::Erase() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace game
