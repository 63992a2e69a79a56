#include "game/Services/LocalAnalyticsLog.h"

#include "engine/Core/Log.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>

namespace game {

namespace {
std::string UtcNow() {
    const auto now =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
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
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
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
