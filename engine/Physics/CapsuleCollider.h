#pragma once

#include "engine/Physics/ColliderComponent.h"

namespace ds {

// A capsule along the object's local y; height includes the caps.
class CapsuleCollider : public ColliderComponent {
public:
    float radius = 0.5f;
    float height = 2.0f;

protected:
    std::unique_ptr<Collider> MakeShape() const override {
        return Collider::Capsule(radius, height);
    }
};

}  // namespace ds
