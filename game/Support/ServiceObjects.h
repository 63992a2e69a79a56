#pragma once

namespace game {

// Builds the long-lived service objects of the start-up scene: the facade "NVPManager", the
// back-key object "AndroidBackButton" and the banner backdrop "BackgroundController" (a
// bottom strip on a pixel canvas, under the banner). Each survives scene loads and removes
// itself when one already exists, so building them again is harmless.
class ServiceObjects {
public:
    static constexpr int kBackdropSortingOrder = 998;

    static void Create();
};

}  // namespace game
