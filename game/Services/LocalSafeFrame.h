#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class RectTransform;
}

namespace game {

// Keeps what a full-screen view of the local services shows (a dialog's panel, the ad's texts
// and close button) inside the part of the screen nothing covers: the device's safe insets and
// the banner along the bottom edge. Sits on a widget that fills its canvas; the content widget
// is scaled down, never up, until it fits the open part with a margin.
class LocalSafeFrame : public ds::Component {
public:
    // The widget that must fit whole, or null.
    ds::Ref<ds::RectTransform> content;
    // Room kept free around the content, in canvas units.
    float margin = 30.0f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace game
