#pragma once

#include "game/Services/EventParams.h"

#include <string>

namespace game {

// The one analytics call of every screen.
class NVPAnalyticsService {
public:
    // Logs to the analytics back end only (targets 4), untimed. Pass no parameters (null) for
    // an event without any: LogCustomEvent("optionalMissionStarted").
    static void LogCustomEvent(const std::string& eventName,
                               const EventParams& eventParams = nullptr);
};

}  // namespace game
