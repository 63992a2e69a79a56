/*
 * Completes each request at once without showing anything, so callers waiting on a callback still
 * continue.
 */
#include "game/Services/NullServices.h"

namespace game {

bool NullServices::ShowInterstitial(const std::string&, std::function<void()> onContinue) {
    if (onContinue)
        onContinue();
    return false;
}

// Passes false so that no reward is granted without an ad.
bool NullServices::ShowRewarded(const std::string&, std::function<void(bool)> onResult) {
    if (onResult)
        onResult(false);
    return false;
}

void NullServices::ShowPrivacySettings(std::function<void()> onClosed) {
    if (onClosed)
        onClosed();
}

void NullServices::ForgetUser() {
    consent = ConsentType::UNKNOWN;
}

}  // namespace game
