/*
 * Reads the aspect ratio in Awake and sets one scale on all three axes; this code does not follow
 * later changes of screen shape.
 */
#include "game/UI/ContentScaleFitter.h"

#include "engine/Core/Transform.h"
#include "game/Utils/AspectRatio.h"

namespace game {

float ContentScaleFitter::ScaleFor(float aspect) const {
    return AspectRatio::Between(aspect, MinAspectRatio, MaxAspectRatio, MinAspectRatioScale,
                                MaxAspectRatioScale);
}

void ContentScaleFitter::Awake() {
    transform().SetLocalScale(glm::vec3(ScaleFor(AspectRatio::GetAspectRatio())));
}

}  // namespace game
