#pragma once

#include <glm/vec2.hpp>

#include "engine/Physics/ColliderComponent.h"

namespace ds {

// A flat quad in the object's local XZ plane facing +Y, UVs from its lower-left corner (−X, −Z
// seen from above): the collider of a canvas.
class QuadCollider : public ColliderComponent {
public:
    glm::vec2 size{1.0f, 1.0f};

protected:
    std::unique_ptr<Collider> MakeShape() const override { return Collider::Quad(size); }
};

}  // namespace ds
