#pragma once

#include "engine/Core/Component.h"

#include <glm/vec3.hpp>

#include <optional>

namespace game {

// Slides its object in from the left with an elastic ease over 1.3 s, on every activation.
class SlideToScreen : public ds::Component {
public:
    static constexpr float kDuration = 1.3f;

    float offsetX = 800.0f;
    glm::vec3 defaultPosition{0.0f};
    glm::vec3 startPosition{0.0f};

    // The elastic in-out ease the slide uses, t in 0..1.
    static float ElasticInOut(float t);

protected:
    void OnEnable() override;

private:
    ds::Routine Slide();
    bool playAnimation = false;
};

}  // namespace game
