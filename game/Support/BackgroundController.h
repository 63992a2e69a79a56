#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace ds {
class GameObject;
class RectTransform;
}  // namespace ds

namespace game {

// The backdrop panel behind the banner ad, sized to the banner's reported height. One live
// instance survives scene loads.
class BackgroundController : public ds::Component {
public:
    static BackgroundController* Instance() { return instance; }
    // The last banner height reported, 0 at start.
    static inline int backgroundLastHeight = 0;
    // Set where the game runs in a development environment instead of on a device: the
    // backdrop then shows as if a 200-pixel banner were up.
    static inline bool isDevelopmentEnvironment = false;

    // The backdrop panel (a setting); its rectangle is fetched at set-up.
    ds::GameObject* backgroundImage = nullptr;

    // Height = adHeight + 20 (0 without a banner), centred 10 below the banner's middle.
    void ShowBannersBackground(int adHeight);
    ds::RectTransform* backgroundRect() const { return rect; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline BackgroundController* instance = nullptr;
    ds::RectTransform* rect = nullptr;
    ds::Subscription statusSubscription;
};

}  // namespace game
