#include "game/Managers/LiveSessionServices.h"

#include <chrono>

#include "engine/Platform/Haptics.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/PlayerSettingsManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/Support/RemoteConfigHelper.h"

namespace game {

bool LiveSessionServices::HasFacade() {
    return NVPManager::Instance() != nullptr;
}

bool LiveSessionServices::IsConnected() {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->IsConnectedToTheInternet();
}

bool LiveSessionServices::IsRewardAdReady() {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->IsRewardAdReady();
}

bool LiveSessionServices::ShowRewardingAd(const std::string& location,
                                          std::function<void(bool)> onComplete) {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->ShowRewardingAd(location, std::move(onComplete));
}

void LiveSessionServices::ShowInterstitialAd(const std::string& location,
                                             std::function<void()> onContinue) {
    NVPManager* facade = NVPManager::Instance();
    if (facade == nullptr) {
        onContinue();
        return;
    }
    facade->ShowInterstitialAd(location, std::move(onContinue));
}

void LiveSessionServices::LogCustomEvent(const std::string& eventName, const EventParams& params) {
    NVPAnalyticsService::LogCustomEvent(eventName, params);
}

bool LiveSessionServices::GetRemoteBool(const std::string& key, bool fallback) {
    return RemoteConfigHelper::GetBool(key, fallback);
}

void LiveSessionServices::PlaySoundLevelComplete() {
    if (PlaySoundHook && PlayerSettingsManager::IsSoundOn())
        PlaySoundHook("levelComplete");
}

void LiveSessionServices::PlaySoundNewUnlock() {
    if (PlaySoundHook && PlayerSettingsManager::IsSoundOn())
        PlaySoundHook("newUnlock");
}

void LiveSessionServices::Vibrate() {
    if (PlayerSettingsManager::IsVibrationOn())
        ds::Haptics::Instance().Vibrate(std::chrono::milliseconds(400));
}

std::int64_t LiveSessionServices::SaveArtwork(int level, const ds::Image& image) {
    const std::optional<GalleryImage> saved = GalleryManager::Instance().SaveImage(level, image);
    return saved ? saved->id : 0;
}

}  // namespace game
