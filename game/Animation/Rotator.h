#pragma once

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

namespace game {

// Spins scenery: its local rotation angles grow by `speed` degrees on every physics step.
class Rotator : public ds::Component {
public:
    glm::vec3 speed{0.0f};

protected:
    void FixedUpdate() override;

private:
    // Kept as angles so whole turns add up without drifting through the quaternion.
    glm::vec3 angles{0.0f};
    bool started = false;
};

}  // namespace game
