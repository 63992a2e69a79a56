#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

namespace game {

// A displayed object the player spins with a finger: a press on its collider starts turning it
// about its own y axis with the pointer's movement; a second after the last turn it spins
// slowly on its own.
class DragToRotateObject : public ds::Component {
public:
    static constexpr float Sensitivity = 0.4f;
    float AutoRotateTime = 0.0f;

    bool IsRotating() const { return _isRotating; }

protected:
    void Update() override;

private:
    bool PressHitsMe() const;
    glm::vec2 mousePreviousPosition{0.0f};
    glm::vec2 mouseOffset{0.0f};
    glm::vec3 rotation{0.0f};
    bool _isRotating = false;
};

}  // namespace game
