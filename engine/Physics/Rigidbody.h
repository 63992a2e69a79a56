#pragma once

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Physics/RigidBody.h"

namespace ds {

// Gives a game object a body in the physics world, shaped by a collider component on the same
// object (or none: it moves but touches nothing). The body is made when the component is
// enabled, at the object's pose, and removed when it is disabled. Settings made before that
// go into `desc`; afterwards they go straight to the body.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Start values; type Dynamic unless set otherwise.
    BodyDesc desc;

    // The engine body while enabled, else null.
    RigidBody* Body() const { return body_; }

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& v);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    float drag() const;
    void SetDrag(float drag);
    float angularDrag() const;
    void SetAngularDrag(float drag);
    bool useGravity() const;
    void SetUseGravity(bool use);
    bool isKinematic() const;
    void SetKinematic(bool kinematic);
    // Moves the body (and its object) at once.
    void SetPosition(const glm::vec3& p);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RigidBody* body_ = nullptr;
    glm::vec3 pendingVelocity_{0.0f};
};

}  // namespace ds
