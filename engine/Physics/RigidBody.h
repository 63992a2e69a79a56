#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Physics/Collider.h"

class btRigidBody;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;

namespace ds {

enum class BodyType { Dynamic, Kinematic, Static };

// How AddForce applies its vector: a force or acceleration acts over the next step; an
// impulse or velocity change acts at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// How a body starts.
struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // The body keeps its rotation: forces and joints move it but never turn it.
    bool freezeRotation = false;
};

// A rigid body with one collider (or none: a body that only moves), created and owned by
// PhysicsWorld. Drag works per second:
// each fixed step of dt scales velocity by 1 / (1 + drag · dt).
class RigidBody {
public:
    RigidBody(btDiscreteDynamicsWorld& world, const BodyDesc& desc,
              std::unique_ptr<Collider> collider);
    ~RigidBody();
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    BodyType Type() const { return type_; }
    // Switches between dynamic, kinematic and static; a dynamic body keeps its mass.
    void SetType(BodyType type);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& velocity);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    Collider& GetCollider() { return *collider_; }
    const Collider& GetCollider() const { return *collider_; }
    btRigidBody& Bullet() { return *body_; }

    // For the wrapper: the component this body stands for.
    void* userData = nullptr;

    // Re-reads the collider's trigger flag, layer and scale.
    void ApplyColliderSettings();

private:
    void ApplyMass();
    void ApplyDamping();
    void Readd();
    int FilterGroup() const;

    btDiscreteDynamicsWorld& world_;
    std::unique_ptr<Collider> collider_;
    std::unique_ptr<btDefaultMotionState> motionState_;
    std::unique_ptr<btRigidBody> body_;
    BodyType type_;
    float mass_;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.0f;
    bool useGravity_ = true;
};

}  // namespace ds
