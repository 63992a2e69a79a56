#pragma once

#include "engine/Core/Component.h"

#include <glm/vec3.hpp>

namespace game {

// A one-frame jolt of its object (usually the camera) by up to `strength` on each axis.
class ScreenShake : public ds::Component {
public:
    float strength = 0.1f;
    glm::vec3 defaultPosition{0.0f};

    void ShakeScreen();

protected:
    void OnDisable() override;

private:
    ds::Routine Jolt();
    ds::RoutineHandle screenShakeRoutine;
    bool defaultPositionSet = false;
};

}  // namespace game
