#pragma once

#include <glm/vec3.hpp>

#include "engine/Physics/ColliderComponent.h"

namespace ds {

// A box centred on the object, `size` along its local axes (before the object's scale).
class BoxCollider : public ColliderComponent {
public:
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<Collider> MakeShape() const override { return Collider::Box(size * 0.5f); }
};

}  // namespace ds
