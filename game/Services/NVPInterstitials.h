#pragma once

#include "engine/Core/Event.h"

#include <functional>
#include <string>

namespace game {

// Full-screen ads between screens.
class NVPInterstitials {
public:
    // Returns whether an ad shows; onContinueAction runs exactly once either way.
    static bool Show(const std::string& location, std::function<void()> onContinueAction);

    static inline ds::Event<bool> ReadyEvent;
};

}  // namespace game
