/*
 * Keeps one Bullet rigid body in step with the settings stored beside it. The constructor builds
 * the body with zero mass, applies mass, damping and gravity, adds it to the world and then
 * applies the collider's settings; the destructor takes it out again. Setters for mass, drag and
 * gravity store the value as well as passing it on, so that a later change of type can rebuild
 * Bullet's state from the fields. Bullet settles the filter group and the list of moving bodies
 * when a body is added, which is why some changes go through Readd.
 */
#include "engine/Physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/PhysicsWorld.h"

namespace ds {

namespace {

// Bullet damps by (1 − d)^dt; this d gives 1 / (1 + drag · dt) on the game's fixed step.
float DampingFor(float drag) {
    if (drag <= 0.0f)
        return 0.0f;
    const float dt = PhysicsWorld::kFixedStep;
    // With drag 1 and dt 0.02, 1.02^-50 is about 0.3715, so d is about 0.6285; Bullet's
    // 0.3715^0.02 then gives back 1 / 1.02 per step.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

constexpr float kSleepSpeed = 0.005f;

}  // namespace

RigidBody::RigidBody(btDiscreteDynamicsWorld& world, const BodyDesc& desc,
                     std::unique_ptr<Collider> collider)
    : world_(world),
      collider_(std::move(collider)),
      type_(desc.type),
      mass_(std::max(desc.mass, 1e-4f)),
      linearDrag_(std::max(desc.linearDrag, 0.0f)),
      angularDrag_(std::max(desc.angularDrag, 0.0f)),
      useGravity_(desc.useGravity) {
    if (!collider_)
        collider_ = Collider::None();
    // Bullet cannot simulate moving triangle meshes or planes; such bodies become kinematic.
    const ColliderShape shape = collider_->Shape();
    if (type_ == BodyType::Dynamic &&
        (shape == ColliderShape::Mesh || shape == ColliderShape::Plane)) {
        // A plane turns static and a mesh kinematic; type_ holds what the body really is, not what
        // desc asked for.
        type_ = shape == ColliderShape::Plane ? BodyType::Static : BodyType::Kinematic;
        Log::Warning("RigidBody: a {} collider cannot be dynamic; the body is {}",
                     shape == ColliderShape::Plane ? "plane" : "mesh",
                     type_ == BodyType::Static ? "static" : "kinematic");
    }
    collider_->body_ = this;
    motionState_ = std::make_unique<btDefaultMotionState>(
        btTransform(ToBt(desc.rotation), ToBt(desc.position)));
    // Built with zero mass; ApplyMass sets the real mass and inertia before the body joins the
    // world.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, motionState_.get(),
                                                  collider_->BulletShape());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // Sleep only when nearly still: Bullet's defaults would put a gently swinging can to sleep.
    body_->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    ApplyMass();
    ApplyDamping();
    if (desc.freezeRotation)
        body_->setAngularFactor(btVector3(0, 0, 0));
    // Mass and flags must be set by now, since Bullet sorts static from moving bodies on adding.
    // ApplyColliderSettings comes after, since it needs the broadphase entry that adding creates.
    world_.addRigidBody(body_.get(), FilterGroup(), -1);
    ApplyColliderSettings();
}

RigidBody::~RigidBody() {
    // Must happen before body_ is freed, as the world holds a bare pointer to it.
    world_.removeRigidBody(body_.get());
}

void RigidBody::ApplyMass() {
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (type_ == BodyType::Dynamic) {
        btVector3 inertia(0, 0, 0);
        collider_->BulletShape()->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        // Forced, because setActivationState would not leave the DISABLE_DEACTIVATION that a
        // kinematic phase had set.
        body_->forceActivationState(ACTIVE_TAG);
    } else {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= type_ == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                              : btCollisionObject::CF_STATIC_OBJECT;
        // Speed left over from a dynamic phase is dropped, so Velocity() reads zero right after
        // the switch.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        if (type_ == BodyType::Kinematic)
            body_->forceActivationState(DISABLE_DEACTIVATION);
    }
    // setMassProps turns the static bit on for zero mass and off otherwise, so the flags prepared
    // here are written last; a kinematic body must carry the kinematic bit without the static one.
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
    SetUseGravity(useGravity_);
}

void RigidBody::ApplyDamping() {
    body_->setDamping(DampingFor(linearDrag_), DampingFor(angularDrag_));
}

// The layer number picks the bit: layer 3 gives group 8.
int RigidBody::FilterGroup() const {
    // A body without a collider is in no group: nothing touches it and no ray finds it.
    return collider_->Shape() == ColliderShape::None ? 0 : 1 << collider_->Layer();
}

void RigidBody::Readd() {
    world_.removeRigidBody(body_.get());
    world_.addRigidBody(body_.get(), FilterGroup(), -1);
}

void RigidBody::ApplyColliderSettings() {
    int flags = body_->getCollisionFlags();
    if (collider_->IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    // Stored before ApplyMass runs below: it rereads the flags and clears just the kinematic and
    // static bits, so the trigger bit survives.
    body_->setCollisionFlags(flags);
    if (body_->getBroadphaseHandle() &&
        body_->getBroadphaseHandle()->m_collisionFilterGroup != FilterGroup()) {
        Readd();
    }
    if (type_ == BodyType::Dynamic)
        ApplyMass();  // the inertia follows the scale
    // Refreshes the bounds at once, so that a ray cast before the next step already meets the new
    // scale.
    world_.updateSingleAabb(body_.get());
}

void RigidBody::SetType(BodyType type) {
    if (type == type_)
        return;
    const ColliderShape shape = collider_->Shape();
    // The request is dropped without a warning and type_ stays as it was, so callers should read
    // Type() to learn the outcome.
    if (type == BodyType::Dynamic &&
        (shape == ColliderShape::Mesh || shape == ColliderShape::Plane)) {
        return;
    }
    type_ = type;
    ApplyMass();
    // Comes after ApplyMass, because adding reads the new flags to decide whether the body belongs
    // among the moving ones.
    Readd();
}

glm::vec3 RigidBody::Position() const {
    return ToGlm(body_->getWorldTransform().getOrigin());
}

void RigidBody::SetPosition(const glm::vec3& position) {
    btTransform t = body_->getWorldTransform();
    t.setOrigin(ToBt(position));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    // Bullet reads a kinematic body's pose from the motion state in each step, so without this
    // line the body would jump back. The velocity is left as it is.
    motionState_->setWorldTransform(t);
    body_->activate(true);
    world_.updateSingleAabb(body_.get());
}

glm::quat RigidBody::Rotation() const {
    return ToGlm(body_->getWorldTransform().getRotation());
}

void RigidBody::SetRotation(const glm::quat& rotation) {
    btTransform t = body_->getWorldTransform();
    // Bullet expects a unit quaternion; a scaled one would upset the rotation matrix built from
    // it.
    t.setRotation(ToBt(glm::normalize(rotation)));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    motionState_->setWorldTransform(t);
    body_->activate(true);
    world_.updateSingleAabb(body_.get());
}

glm::vec3 RigidBody::Velocity() const {
    return ToGlm(body_->getLinearVelocity());
}

// Ignored unless the body is dynamic. Waking it matters, since Bullet does not move a sleeping
// body.
void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (type_ != BodyType::Dynamic)
        return;
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
    if (type_ != BodyType::Dynamic)
        return;
    body_->setAngularVelocity(ToBt(velocity));
    body_->activate(true);
}

// For a vector of length 10, a mass of 2 and a step of 0.02 s, the speed changes by 0.1 as Force,
// 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange, drag aside.
void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (type_ != BodyType::Dynamic)
        return;
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force));
            break;
    }
    body_->activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (type_ != BodyType::Dynamic)
        return;
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration; Bullet stores the inverse world
            // inertia, so it is inverted back here.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
            break;
    }
    body_->activate(true);
}

// The floor of 1e-4 keeps a dynamic body from reaching zero mass, which Bullet treats as
// immovable. For other types the value waits in mass_ until SetType makes the body dynamic.
void RigidBody::SetMass(float mass) {
    mass_ = std::max(mass, 1e-4f);
    if (type_ == BodyType::Dynamic)
        ApplyMass();
}

void RigidBody::SetLinearDrag(float drag) {
    linearDrag_ = std::max(drag, 0.0f);
    ApplyDamping();
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    ApplyDamping();
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    int flags = body_->getFlags();
    if (use) {
        flags &= ~BT_DISABLE_WORLD_GRAVITY;
    } else {
        // Without this flag Bullet would hand the body the world's gravity again when Readd adds
        // it.
        flags |= BT_DISABLE_WORLD_GRAVITY;
    }
    body_->setFlags(flags);
    // Other types get zero here, so ApplyMass calls this method after a change of type to bring
    // gravity back for a dynamic body.
    body_->setGravity(use && type_ == BodyType::Dynamic ? world_.getGravity() : btVector3(0, 0, 0));
}

}  // namespace ds
