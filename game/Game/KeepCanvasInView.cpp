/*
 * Widens the camera's vertical view angle on narrow screens, recomputing it from the screen size
 * every frame so a resize is picked up.
 */
#include "game/Game/KeepCanvasInView.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Render/CameraComponent.h"

namespace game {

namespace {
constexpr float kReferenceAspect = 9.0f / 16.0f;
}  // namespace

float KeepCanvasInView::FieldOfView(float baseFov, float aspect) {
    if (aspect <= 0.0f)
        return baseFov;
    const float halfTan = std::tan(glm::radians(baseFov) * 0.5f);
    // The horizontal half tangent is the vertical one times the aspect. For 50 degrees at aspect
    // 0.5, 0.466 * 0.5625 / 0.5 = 0.525, or about 55.4 degrees; wider screens keep the base
    // through max.
    return glm::degrees(2.0f * std::atan(std::max(halfTan, halfTan * kReferenceAspect / aspect)));
}

void KeepCanvasInView::Start() {
    Apply();
}

void KeepCanvasInView::LateUpdate() {
    Apply();
}

void KeepCanvasInView::Apply() {
    const int w = ds::Screen::Width(), h = ds::Screen::Height();
    if (w <= 0 || h <= 0)
        return;
    const float fov = FieldOfView(baseFov, static_cast<float>(w) / static_cast<float>(h));
    if (auto* view = gameObject().GetComponent<ds::CameraComponent>())
        view->camera.fieldOfView = fov;
}

}  // namespace game
