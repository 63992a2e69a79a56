/*
 * Static entry for attribution events, which carry no target flags, unlike analytics events.
 */
#pragma once

#include "game/Services/EventParams.h"

#include <string>

namespace game {

// Attribution events.
class NVPAppsFlyer {
public:
    static void LogEvent(const std::string& eventName, const EventParams& eventParams);
};

}  // namespace game
