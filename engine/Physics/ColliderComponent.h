#pragma once

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Physics/Collider.h"

namespace ds {

class RigidBody;

// A collider on a game object. With a Rigidbody on the same object the collider is that body's
// shape; without one it is a static body of its own at the object's pose, made when the
// component is enabled and removed when it is disabled (a hidden object takes no rays).
class ColliderComponent : public Component {
public:
    // Reports rays and particles but pushes no body.
    bool isTrigger = false;

    // The body carrying this shape (static or the Rigidbody's), or null.
    RigidBody* AttachedBody() const { return attached_; }
    // A fresh engine collider of this shape, the object's scale and layer applied.
    std::unique_ptr<Collider> MakeCollider() const;

protected:
    virtual std::unique_ptr<Collider> MakeShape() const = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rigidbody;
    // Makes or removes the own static body as a Rigidbody on the object comes or goes.
    void MakeStatic();
    void ReleaseStatic();
    RigidBody* attached_ = nullptr;
    RigidBody* ownStatic_ = nullptr;
};

}  // namespace ds
