#pragma once

#include "engine/Physics/ColliderComponent.h"

namespace ds {

// A sphere centred on the object.
class SphereCollider : public ColliderComponent {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<Collider> MakeShape() const override { return Collider::Sphere(radius); }
};

}  // namespace ds
