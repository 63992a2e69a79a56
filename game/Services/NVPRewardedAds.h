#pragma once

#include "engine/Core/Event.h"

#include <functional>
#include <string>

namespace game {

// Rewarded videos.
class NVPRewardedAds {
public:
    static bool IsReady();
    // Returns whether an ad shows; onResultAction runs exactly once, true only when earned.
    static bool Show(const std::string& location, std::function<void(bool)> onResultAction);

    static inline ds::Event<bool> ReadyEvent;
};

}  // namespace game
