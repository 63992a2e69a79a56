#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ds {

// One live particle; the renderer draws it as a billboard of `size` metres in `color`.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

}  // namespace ds
