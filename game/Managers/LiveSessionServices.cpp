/*
 * Passes each request of the game session on to the manager or helper that does the work, and
 * keeps no state of its own. The calls that go through the services facade fetch it afresh each
 * time and have an answer ready for when it is null, so callers need no check of their own.
 * Finishing a level is the one call that spans time: its result comes back through a callback
 * after the gallery's background save.
 */
#include "game/Managers/LiveSessionServices.h"

#include "game/Data/ProgressHelper.h"
#include "game/Managers/AudioManager.h"
#include "game/Managers/GalleryManager.h"
#include "game/Services/LocalDialog.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/Support/RemoteConfigHelper.h"
#include "game/Utils/Vibration.h"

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

// Without a facade this returns false and drops onComplete uncalled, so a caller has to act on the
// return value and not wait for the callback.
bool LiveSessionServices::ShowRewardingAd(const std::string& location,
                                          std::function<void(bool)> onComplete) {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->ShowRewardingAd(location, std::move(onComplete));
}

void LiveSessionServices::ShowInterstitialAd(const std::string& location,
                                             std::function<void()> onContinue) {
    NVPManager* facade = NVPManager::Instance();
    // The session's flow hangs on onContinue, so with no facade it runs right here, before this
    // call returns; otherwise the facade takes it over.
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

bool LiveSessionServices::IsServicesDialogOpen() {
    return LocalDialog::OpenCount() > 0;
}

// The sound manager and the haptics obey the player's switches themselves.
void LiveSessionServices::PlaySoundLevelComplete() {
    AudioManager::Instance().PlaySoundLevelComplete();
}

void LiveSessionServices::PlaySoundNewUnlock() {
    AudioManager::Instance().PlaySoundNewUnlock();
}

void LiveSessionServices::Vibrate() {
    Vibration::Instance().Vibrate();
}

void LiveSessionServices::SaveCompletedLevel(int nextLevel,
                                             std::shared_ptr<const ds::Image> painting,
                                             std::string recipe,
                                             std::function<void(std::int64_t)> done) {
    // The encode and the file writes run on a worker, so the completing frame stays short; the
    // level advance is stored with the painting's entry, or alone when there is no painting.
    nlohmann::json writes = {{ProgressHelper::CURRENT_LEVEL_KEY, nextLevel}};
    // The callback outlives this call, so `done` is moved into it. With nextLevel 8, the 8 goes in
    // twice: as the gallery's argument and as the current level in `writes`.
    GalleryManager::Instance().SaveImageInBackground(
        nextLevel, std::move(painting),
        [done = std::move(done)](std::optional<GalleryImage> saved) {
            // An empty `done` is allowed. No saved entry is reported as id 0.
            if (done)
                done(saved ? saved->id : 0);
        },
        std::move(writes), std::move(recipe));
}

}  // namespace game
