#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Physics/Collider.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Physics/RopeJoint.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace ds {

// The rigid-body world. The frame loop calls Step(kFixedStep) once per FixedUpdate (it counts
// the fixed steps of game time itself); Advance(gameDelta) is the stand-alone alternative that
// steps whole fixed steps and keeps the remainder for the next call.
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;
    // Rays "without distance limit" reach this far: far beyond any scene, near enough for
    // float precision in the hit point.
    static constexpr float kUnlimited = 1000.0f;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // One simulation step of dt seconds (nothing for dt ≤ 0).
    void Step(float dt = kFixedStep);
    // Steps as many whole fixed steps as the accumulated game time holds; returns how many.
    int Advance(float gameDelta);

    // The world owns bodies and joints; pointers stay valid until destroyed here.
    RigidBody* CreateBody(const BodyDesc& desc, std::unique_ptr<Collider> collider);
    // Destroys the body and every joint attached to it.
    void DestroyBody(RigidBody* body);
    RopeJoint* CreateRopeJoint(RigidBody& body, const glm::vec3& anchor, RigidBody* connected,
                               const glm::vec3& connectedAnchor, float maxLength);
    void DestroyJoint(RopeJoint* joint);
    std::size_t BodyCount() const { return bodies_.size(); }

    // The first hit along the ray (direction need not be unit length), or none.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = kAllLayers,
                                      bool hitTriggers = true) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimited,
                                       std::uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true) const;
    // The first hit on the segment from → to.
    std::optional<RaycastHit> Linecast(const glm::vec3& from, const glm::vec3& to,
                                       std::uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true) const;

    btDiscreteDynamicsWorld& Bullet() { return *world_; }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Joints are declared last so they go before the bodies they hold.
    std::vector<std::unique_ptr<RigidBody>> bodies_;
    std::vector<std::unique_ptr<RopeJoint>> joints_;
    float accumulator_ = 0.0f;
};

}  // namespace ds
