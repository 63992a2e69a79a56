/*
 * Narrows the SDK's logging call to a name and parameters by fixing its target and both trailing
 * flags.
 */
#include "game/Support/NVPAnalyticsService.h"

#include "game/Services/NVPAnalytics.h"

namespace game {

void NVPAnalyticsService::LogCustomEvent(const std::string& eventName,
                                         const EventParams& eventParams) {
    NVPAnalytics::LogEvent(NVPAnalytics::kFirebaseTarget, eventName, eventParams, false, false);
}

}  // namespace game
