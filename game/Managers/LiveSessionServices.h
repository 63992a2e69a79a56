#pragma once

#include <functional>
#include <string>

#include "game/Managers/SessionServices.h"

namespace game {

// The session's services in the running game: the services facade (treated as offline with no
// ads when missing), remote values, the sound manager, haptics and the gallery store.
class LiveSessionServices : public SessionServices {
public:
    bool HasFacade() override;
    bool IsConnected() override;
    bool IsRewardAdReady() override;
    bool ShowRewardingAd(const std::string& location,
                         std::function<void(bool)> onComplete) override;
    void ShowInterstitialAd(const std::string& location, std::function<void()> onContinue) override;
    void LogCustomEvent(const std::string& eventName, const EventParams& params) override;
    bool GetRemoteBool(const std::string& key, bool fallback) override;
    bool IsServicesDialogOpen() override;
    void PlaySoundLevelComplete() override;
    void PlaySoundNewUnlock() override;
    void Vibrate() override;
    void SaveCompletedLevel(int nextLevel, std::shared_ptr<const ds::Image> painting,
                            std::string recipe,
                            std::function<void(std::int64_t galleryId)> done) override;
};

}  // namespace game
