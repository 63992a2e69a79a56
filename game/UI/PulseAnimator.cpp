/*
 * Recomputes the scale from a stored resting size every frame, so the pulse never accumulates.
 */
#include "game/UI/PulseAnimator.h"

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

#include <cmath>

namespace game {

void PulseAnimator::Awake() {
    initialLocalScale = transform().localScale();
}

void PulseAnimator::SetRestScale(glm::vec3 scale) {
    initialLocalScale = scale;
    transform().SetLocalScale(scale);
}

void PulseAnimator::Update() {
    // Maps the sine to 0..1: with Scale 0.1, a resting 1.0 swings up to 1.1.
    const float k = std::sin(static_cast<float>(ds::Time::GameTime()) * Speed) * 0.5f + 0.5f;
    transform().SetLocalScale(initialLocalScale + glm::vec3(Scale.x * k, Scale.y * k, 0.0f));
}

}  // namespace game
