/*
 * Forwards analytics and remote-value calls to whatever ServicesSdk::Backend() returns at that
 * moment, keeping no copy.
 */
#include "game/Services/NVPAnalytics.h"

#include "game/Services/ServicesSdk.h"

namespace game {

void NVPAnalytics::LogEvent(int targets, const std::string& eventName,
                            const EventParams& eventParams, bool timed, bool nvpInternal) {
    ServicesSdk::Backend().LogEvent(targets, eventName, eventParams, timed, nvpInternal);
}
std::string NVPAnalytics::GetStringValue(const std::string& key) {
    return ServicesSdk::Backend().GetStringValue(key);
}
// Lets callers tell a value not yet fetched from a missing one.
bool NVPAnalytics::IsRemoteFetchComplete() {
    return ServicesSdk::Backend().IsRemoteFetchComplete();
}

}  // namespace game
