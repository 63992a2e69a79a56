/*
 * Moves the continue callback into the backend, which takes over the duty to run it.
 */
#include "game/Services/NVPInterstitials.h"

#include "game/Services/ServicesSdk.h"

namespace game {

bool NVPInterstitials::Show(const std::string& location, std::function<void()> onContinueAction) {
    return ServicesSdk::Backend().ShowInterstitial(location, std::move(onContinueAction));
}

}  // namespace game
