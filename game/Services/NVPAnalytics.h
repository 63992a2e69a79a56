#pragma once

#include "engine/Core/Event.h"
#include "game/Services/EventParams.h"

#include <string>

namespace game {

// Analytics events and remote values.
class NVPAnalytics {
public:
    // Target flag of the analytics back end the game logs to.
    static constexpr int kFirebaseTarget = 4;

    static void LogEvent(int targets, const std::string& eventName, const EventParams& eventParams,
                         bool timed, bool nvpInternal);
    // The remote value as text, empty when there is none.
    static std::string GetStringValue(const std::string& key);
    static bool IsRemoteFetchComplete();

    static inline ds::Event<bool> OnRemoteFetchCompletedEvent;
};

}  // namespace game
