#pragma once

#include "game/Services/EventParams.h"

#include <string>

namespace game {

// Writes event parameters as text for debug lines.
class JsonUtils {
public:
    // "NULL" for no map; otherwise "{ " + "\"key\": value" entries joined by ", " + " }", with
    // nested maps the same way, arrays as "[ a, b ]" of unquoted elements, and any other value
    // quoted (null as "").
    static std::string ToJsonString(const EventParams& parameters);
};

}  // namespace game
