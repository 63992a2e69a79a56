#pragma once

#include "engine/Core/Component.h"

namespace game {

// Widens a camera's field of view on wider screens: the view angle runs from MinFovValue at
// MinScreenAspect to MaxFovValue at MaxScreenAspect, set once when the camera wakes.
class CameraAspectRatioFov : public ds::Component {
public:
    float MinFovValue = 60.0f;
    float MaxFovValue = 60.0f;
    float MinScreenAspect = 0.5f;
    float MaxScreenAspect = 0.75f;

    // The view angle for a camera aspect (width / height).
    float FovFor(float aspect) const;

protected:
    void Awake() override;
};

}  // namespace game
