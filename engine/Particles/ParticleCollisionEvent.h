#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ds {

class Collider;
class RigidBody;

// A particle meeting a collider during a step.
struct ParticleCollisionEvent {
    glm::vec3 intersection{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // The particle's velocity as it arrived.
    glm::vec3 velocity{0.0f};
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    glm::vec2 textureCoord{0.0f};
};

}  // namespace ds
