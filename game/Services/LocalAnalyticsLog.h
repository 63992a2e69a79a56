#pragma once

#include "game/Services/EventParams.h"

#include <filesystem>
#include <string>

namespace game {

// The local services' event log: one JSON object per line, appended and flushed per event so
// a killed game loses nothing. Each line holds "time" (UTC, ISO 8601), "targets", "name" and
// "parameters" (null for an event without any).
class LocalAnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalAnalyticsLog(std::filesystem::path file) : path(std::move(file)) {}

    void Append(const nlohmann::ordered_json& targets, const std::string& name,
                const EventParams& parameters);
    // Deletes the file (the player asked to be forgotten).
    void Erase();
    const std::filesystem::path& File() const { return path; }

private:
    std::filesystem::path path;
    bool reportedFailure = false;
};

}  // namespace game
