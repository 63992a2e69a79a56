#include "game/UI/ContentScaleFitter.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "game/Utils/AspectRatio.h"

namespace game {

float ContentScaleFitter::ScaleFor(float aspect) const {
    const float range = MaxAspectRatio - MinAspectRatio;
    const float t =
        range != 0.0f ? std::clamp((aspect - MinAspectRatio) / range, 0.0f, 1.0f) : 1.0f;
    return MinAspectRatioScale + (MaxAspectRatioScale - MinAspectRatioScale) * t;
}

void ContentScaleFitter::Awake() {
    transform().SetLocalScale(glm::vec3(ScaleFor(AspectRatio::GetAspectRatio())));
}

}  // namespace game
