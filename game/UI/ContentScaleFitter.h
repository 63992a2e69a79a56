#pragma once

#include "engine/Core/Component.h"

namespace game {

// Scales its object with the screen's shape, once when it first wakes: MinAspectRatioScale
// on screens as tall as MinAspectRatio or taller, MaxAspectRatioScale from MaxAspectRatio on.
class ContentScaleFitter : public ds::Component {
public:
    float MinAspectRatio = 0.56f;
    float MaxAspectRatio = 0.75f;
    float MinAspectRatioScale = 0.5f;
    float MaxAspectRatioScale = 1.0f;

    float ScaleFor(float aspect) const;

protected:
    void Awake() override;
};

}  // namespace game
