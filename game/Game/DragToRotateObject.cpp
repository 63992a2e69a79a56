/*
 * Each frame handles the press, then the release, then the turn, so the frame of a release no
 * longer drags. The ray from the main camera matters only at the press: once a drag has begun, the
 * pointer may leave the object.
 */
#include "game/Game/DragToRotateObject.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Render/CameraComponent.h"

namespace game {

bool DragToRotateObject::PressHitsMe() const {
    ds::CameraComponent* camera = ds::CameraComponent::Main();
    ds::PhysicsSystem* physics = ds::PhysicsSystem::Current();
    if (camera == nullptr || physics == nullptr)
        return false;
    const ds::Ray ray = camera->Synced().ScreenPointToRay(ds::Input::MousePosition());
    const auto hit = physics->Raycast(ray.origin, ray.direction);
    if (!hit)
        return false;
    // Climbs the parents, so a hit on a child's collider counts as a press on this object.
    for (ds::GameObject* o = ds::PhysicsSystem::ObjectOf(*hit); o; o = o->parent()) {
        if (o == &gameObject())
            return true;
    }
    return false;
}

void DragToRotateObject::Update() {
    const glm::vec2 pointer = ds::Input::MousePosition();
    if (ds::Input::GetMouseButtonDown(0) && PressHitsMe()) {
        _isRotating = true;
        // Starting from the press position makes the first offset zero, so the object does not
        // jump.
        mousePreviousPosition = pointer;
    }
    if (ds::Input::GetMouseButtonUp(0))
        _isRotating = false;
    if (_isRotating) {
        AutoRotateTime = static_cast<float>(ds::Time::GameTime());
        mouseOffset = pointer - mousePreviousPosition;
        // Both axes add up: an offset of (10, 5) turns it by -0.4 * 15 = -6 degrees.
        rotation = {0.0f, -Sensitivity * (mouseOffset.x + mouseOffset.y), 0.0f};
        transform().Rotate(rotation, ds::Space::Self);
        mousePreviousPosition = pointer;
    } else if (ds::Time::GameTime() - AutoRotateTime > 1.0) {
        transform().Rotate({0.0f, -0.5f, 0.0f}, ds::Space::Self);
    }
}

}  // namespace game
