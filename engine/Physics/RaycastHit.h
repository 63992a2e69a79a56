#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ds {

class Collider;
class RigidBody;

// What a ray cast found.
struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // The hit's texture coordinate (rules in Collider.h).
    glm::vec2 textureCoord{0.0f};
    float distance = 0.0f;
    // The hit triangle of a mesh collider, −1 for other shapes.
    int triangleIndex = -1;
};

}  // namespace ds
