#include "game/Services/LocalRemoteValues.h"

#include <nlohmann/json.hpp>

#include "engine/Platform/BoundedFile.h"

namespace game {

bool LocalRemoteValues::Parse(std::string_view text, std::string* error) {
    values.clear();
    // Remote values are flat; deep nesting is refused so writing a value back stays cheap.
    bool tooDeep = false;
    const auto json = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth)
                tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep || json.is_discarded() || !json.is_object()) {
        if (error)
            *error = tooDeep               ? "nested too deeply"
                     : json.is_discarded() ? "not valid JSON"
                                           : "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (!value.is_null())
            values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return true;
}

bool LocalRemoteValues::LoadFile(const std::filesystem::path& file, std::string* error) {
    values.clear();
    // Bounded and regular files only: a device, a pipe or a huge file is refused at once.
    const ds::BoundedFile::Result read = ds::BoundedFile::Read(file, kMaxFileBytes);
    if (read.missing)
        return true;
    if (!read.bytes) {
        if (error)
            *error = read.error;
        return false;
    }
    return Parse(*read.bytes, error);
}

std::string LocalRemoteValues::Get(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string{} : it->second;
}

}  // namespace game
