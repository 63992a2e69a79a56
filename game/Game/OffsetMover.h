#pragma once

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

namespace game {

// Sways an object about its start position: position = start + offset × sin(intervalTime × t),
// t in seconds of game time, on every physics step.
class OffsetMover : public ds::Component {
public:
    glm::vec3 offset{1.0f, 0.0f, 0.0f};
    float intervalTime = 1.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    glm::vec3 initialPosition{0.0f};
};

}  // namespace game
