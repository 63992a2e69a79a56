#pragma once

namespace game {

// The SDK's rate-us prompt.
class NVPRateUs {
public:
    static void Popup();
    static void Button();
};

}  // namespace game
