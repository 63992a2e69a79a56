#include "game/UI/CameraAspectRatioFov.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "game/Utils/AspectRatio.h"

namespace game {

float CameraAspectRatioFov::FovFor(float aspect) const {
    return AspectRatio::Between(aspect, MinScreenAspect, MaxScreenAspect, MinFovValue, MaxFovValue);
}

void CameraAspectRatioFov::Awake() {
    auto* component = gameObject().GetComponent<ds::CameraComponent>();
    if (component == nullptr)
        return;
    ds::Camera& camera = component->camera;
    // A camera drawing to the window takes the screen's shape (its size is known before the
    // first frame is drawn); one drawing into a target takes the target's.
    const float aspect = camera.target != nullptr
                             ? camera.Aspect()
                             : AspectRatio::GetAspectRatio() * camera.viewport.z /
                                   std::max(camera.viewport.w, 1e-6f);
    camera.fieldOfView = FovFor(aspect);
}

}  // namespace game
