/*
 * Simulates ad loading and showing with two ready flags, a shared list of delayed calls and at
 * most one open overlay. Start schedules the first readiness of both kinds; a show then clears its
 * kind's flag, opens the overlay and pauses the music. When the overlay ends, its callback resumes
 * the music, schedules the reload and reports to the caller. Without Start neither kind becomes
 * ready, so each show falls back to its immediate callback.
 */
#include "game/Services/LocalAdNetwork.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Services/LocalAdOverlayView.h"
#include "game/Services/NVPCore.h"
#include "game/Services/NVPInterstitials.h"
#include "game/Services/NVPRewardedAds.h"

namespace game {

LocalAdNetwork::~LocalAdNetwork() {
    if (overlay)
        overlay->Close();
}

// The time must come from the clock that ReloadLater reads, as both fill the same list. A second
// call does nothing, so the first loads are not scheduled twice.
void LocalAdNetwork::Start(double now) {
    if (started)
        return;
    started = true;
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        delayed.Schedule(now + timing.firstReadySeconds, [this, kind] { SetReady(kind, true); });
    }
}

bool LocalAdNetwork::ShowInterstitial(const std::string& location,
                                      std::function<void()> onContinue) {
    // The continue-callback is shared by both paths so it can only run once.
    auto shared = std::make_shared<std::function<void()>>(std::move(onContinue));
    auto runOnce = [shared] {
        auto callback = std::exchange(*shared, nullptr);
        if (callback)
            callback();
    };
    if (Open(Kind::Interstitial, location, [runOnce](bool) { runOnce(); }))
        return true;
    // Nothing opened, so the caller continues at once, before this returns false.
    runOnce();
    return false;
}

bool LocalAdNetwork::ShowRewarded(const std::string& location, std::function<void(bool)> onResult) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(onResult));
    auto runOnce = [shared](bool earned) {
        auto callback = std::exchange(*shared, nullptr);
        if (callback)
            callback(earned);
    };
    if (Open(Kind::Rewarded, location, runOnce))
        return true;
    // A video that could not open reports no reward.
    runOnce(false);
    return false;
}

bool LocalAdNetwork::CloseOverlay() {
    if (!overlay)
        return false;
    overlay->Close();
    return true;
}

void LocalAdNetwork::SetReady(Kind kind, bool ready) {
    bool& flag = ReadyFlag(kind);
    // Listeners hear about changes only, not about a flag set to the value it already has.
    if (flag == ready)
        return;
    flag = ready;
    if (kind == Kind::Rewarded)
        NVPRewardedAds::ReadyEvent.Invoke(ready);
    else
        NVPInterstitials::ReadyEvent.Invoke(ready);
}

void LocalAdNetwork::ReloadLater(Kind kind, double delay) {
    delayed.Schedule(ds::Time::UnscaledTime() + delay, [this, kind] { SetReady(kind, true); });
}

bool LocalAdNetwork::Open(Kind kind, const std::string& location,
                          std::function<void(bool)> onFinished) {
    if (!ReadyFlag(kind) || overlay || !overlayHost)
        return false;
    SetReady(kind, false);
    auto& object = ds::GameObject::Create("Ad", overlayHost);
    auto& created = object.AddComponent<LocalAdOverlay>();
    overlay = &created;
    const double seconds =
        kind == Kind::Rewarded ? timing.rewardedSeconds : timing.interstitialSeconds;
    NVPCore::PauseGameMusicEvent.Invoke(true);
    created.Begin(kind, location, seconds,
                  [this, kind, onFinished = std::move(onFinished)](bool completed) {
                      // Cleared first, so that the caller's callback can open an ad of the other
                      // kind if that one is ready.
                      overlay = nullptr;
                      NVPCore::PauseGameMusicEvent.Invoke(false);
                      ReloadLater(kind, timing.reloadSeconds);
                      // A rewarded video earns only when watched to the end.
                      onFinished(kind == Kind::Rewarded && completed);
                  });
    object.AddComponent<LocalAdOverlayView>();
    return true;
}

}  // namespace game
