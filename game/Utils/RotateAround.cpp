/*
 * Orbits an object around a target frame by frame, doing nothing without a target.
 */
#include "game/Utils/RotateAround.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Time.h"

namespace game {

void RotateAround::Update() {
    ds::GameObject* pivot = target.get();
    if (pivot == nullptr)
        return;
    const glm::quat turn =
        glm::angleAxis(glm::radians(speed * ds::Time::DeltaTime()), glm::vec3(0, 1, 0));
    const glm::vec3 center = pivot->transform().position();
    ds::Transform& t = transform();
    t.SetPosition(center + turn * (t.position() - center));
    // The same turn is applied to the rotation, so the object keeps its side to the pivot.
    t.SetRotation(turn * t.rotation());
}

}  // namespace game
