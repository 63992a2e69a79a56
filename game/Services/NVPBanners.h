#pragma once

#include "engine/Core/Event.h"

namespace game {

// The banner ad at the bottom of the screen.
class NVPBanners {
public:
    static bool Show();
    static bool Hide();

    // The banner height in pixels, 0 for none.
    static inline ds::Event<int> OnStatusChangeEvent;
    static inline ds::Event<> OnBannersReadyEvent;
    static inline ds::Event<> OnBannersModalViewShownEvent;
    static inline ds::Event<> OnBannersModalViewClosedEvent;
};

}  // namespace game
