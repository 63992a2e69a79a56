#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/Services/EventParams.h"

namespace ds {
struct Image;
}

namespace game {

// What the game session asks of the services facade, the remote values, sound, haptics and the
// gallery. The running game uses LiveSessionServices; tests put fakes in its place.
class SessionServices {
public:
    virtual ~SessionServices() = default;

    // False when no services facade exists (then: offline, no ads, continue at once).
    virtual bool HasFacade() = 0;
    virtual bool IsConnected() = 0;
    virtual bool IsRewardAdReady() = 0;
    // False when no video shows; otherwise onComplete runs once with whether it paid out.
    virtual bool ShowRewardingAd(const std::string& location,
                                 std::function<void(bool)> onComplete) = 0;
    // onContinue runs exactly once: after the ad, or at once when none shows.
    virtual void ShowInterstitialAd(const std::string& location,
                                    std::function<void()> onContinue) = 0;
    virtual void LogCustomEvent(const std::string& eventName, const EventParams& params) = 0;
    virtual bool GetRemoteBool(const std::string& key, bool fallback) = 0;
    // Whether a services dialog (consent, age gate) is waiting for the player.
    virtual bool IsServicesDialogOpen() { return false; }

    virtual void PlaySoundLevelComplete() = 0;
    virtual void PlaySoundNewUnlock() = 0;
    // The device's plain vibration.
    virtual void Vibrate() = 0;

    // Keeps a finished level: its painting (none when nothing was captured) goes to the
    // gallery, and the saved level becomes `nextLevel` in the same store transaction that
    // completes the painting's entry, so neither is kept without the other. `done` runs on the
    // main thread once that is settled, with the painting's id (0 when no painting was kept).
    // `recipe` is the level's throw log as JSON (empty: none), carried inside the picture.
    virtual void SaveCompletedLevel(int nextLevel, std::shared_ptr<const ds::Image> painting,
                                    std::string recipe,
                                    std::function<void(std::int64_t galleryId)> done) = 0;
};

}  // namespace game
