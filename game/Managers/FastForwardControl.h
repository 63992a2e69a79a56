#pragma once

#include <functional>

#include "engine/Core/Event.h"

namespace game {

// The fast-forward button's toggle as the session controller sees it; the toggle component
// on the `FastForwardButton` object implements it.
class FastForwardControl {
public:
    virtual ~FastForwardControl() = default;

    // The player switched fast-forward on / off.
    [[nodiscard]] virtual ds::Subscription SubscribeDoubleSpeed(std::function<void()> handler) = 0;
    [[nodiscard]] virtual ds::Subscription SubscribeNormalSpeed(std::function<void()> handler) = 0;
    // Back to the off look without raising an event (only while the toggle is enabled).
    virtual void SetNormalSpeed() = 0;
    // Whether the toggle component is enabled.
    virtual bool IsToggleEnabled() const = 0;
};

}  // namespace game
