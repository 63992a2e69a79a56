/*
 * Forwards rewarded-ad calls to the backend; the reward arrives through the callback, while Show's
 * result tells only whether an ad opened.
 */
#include "game/Services/NVPRewardedAds.h"

#include "game/Services/ServicesSdk.h"

namespace game {

bool NVPRewardedAds::IsReady() {
    return ServicesSdk::Backend().IsRewardedReady();
}
bool NVPRewardedAds::Show(const std::string& location, std::function<void(bool)> onResultAction) {
    return ServicesSdk::Backend().ShowRewarded(location, std::move(onResultAction));
}

}  // namespace game
