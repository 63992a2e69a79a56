#pragma once

#include "game/Services/DelayedCalls.h"
#include "game/Services/LocalAdOverlay.h"

#include <functional>
#include <string>

namespace ds {
class GameObject;
}

namespace game {

// The local services' simulated ad network. Interstitials and rewarded videos each become
// ready a few seconds after start and again a few seconds after each show, like a real
// network's fill; showing one opens a LocalAdOverlay under the host object.
class LocalAdNetwork {
public:
    struct Timings {
        double firstReadySeconds = 3.0;
        double reloadSeconds = 5.0;
        double interstitialSeconds = 3.0;
        double rewardedSeconds = 5.0;
    };

    LocalAdNetwork(Timings timings, DelayedCalls& calls) : timing(timings), delayed(calls) {}
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;
    // An ad still open ends as closed, so its callback still runs once.
    ~LocalAdNetwork();

    // Starts loading both kinds; `now` is the current real time.
    void Start(double now);
    void SetHost(ds::GameObject* host) { overlayHost = host; }

    bool IsInterstitialReady() const { return interstitialReady; }
    bool IsRewardedReady() const { return rewardedReady; }
    bool ShowInterstitial(const std::string& location, std::function<void()> onContinue);
    bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult);

    LocalAdOverlay* Overlay() const { return overlay; }
    // The back key: closes the open ad early; false when none is open.
    bool CloseOverlay();

private:
    using Kind = LocalAdOverlay::Kind;
    bool& ReadyFlag(Kind kind) {
        return kind == Kind::Rewarded ? rewardedReady : interstitialReady;
    }
    void SetReady(Kind kind, bool ready);
    void ReloadLater(Kind kind, double delay);
    // Opens the overlay; false when this kind is not ready or another ad is open.
    bool Open(Kind kind, const std::string& location, std::function<void(bool)> onFinished);

    Timings timing;
    DelayedCalls& delayed;
    ds::GameObject* overlayHost = nullptr;
    LocalAdOverlay* overlay = nullptr;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool started = false;
};

}  // namespace game
