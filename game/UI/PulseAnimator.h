#pragma once

#include "engine/Core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

// Idle breathing: the scale swings between its resting size and resting + Scale (x and y).
class PulseAnimator : public ds::Component {
public:
    float Speed = 1.0f;
    glm::vec2 Scale{0.1f, 0.1f};
    glm::vec3 initialLocalScale{1.0f};

    // Moves the resting size the pulse swings from (a layout that rescales a pulsing element).
    void SetRestScale(glm::vec3 scale);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
