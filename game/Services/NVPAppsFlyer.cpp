/*
 * Forwards attribution events to the current backend, which decides where they are recorded.
 */
#include "game/Services/NVPAppsFlyer.h"

#include "game/Services/ServicesSdk.h"

namespace game {

void NVPAppsFlyer::LogEvent(const std::string& eventName, const EventParams& eventParams) {
    ServicesSdk::Backend().LogAttributionEvent(eventName, eventParams);
}

}  // namespace game
