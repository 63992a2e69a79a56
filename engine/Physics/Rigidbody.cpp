/*
 * Ties a physics body to the enabled time of a component. OnEnable creates the body from desc, the
 * object's pose and its collider; OnDisable copies the changeable settings and the velocity back
 * before destroying it, so the next enable resumes with them. Between the two, body_ is set and
 * getters ask the body; otherwise they answer from desc or pendingVelocity_. The world owns the
 * body, so body_ is just a borrowed pointer.
 */
#include "engine/Physics/Rigidbody.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/ColliderComponent.h"
#include "engine/Physics/PhysicsSystem.h"

namespace ds {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (physics == nullptr || body_ != nullptr)
        return;
    // A copy, so that the object's current pose does not end up in desc.
    BodyDesc d = desc;
    d.position = transform().position();
    d.rotation = transform().rotation();
    ColliderComponent* shape = gameObject().GetComponent<ColliderComponent>();
    // A collider that woke first stood alone as a static body; from now on it shapes this one.
    if (shape)
        shape->ReleaseStatic();
    body_ = physics->World().CreateBody(d, shape ? shape->MakeCollider() : Collider::None());
    body_->userData = this;
    if (shape)
        shape->attached_ = body_;
    // Has an effect on a dynamic body alone; angular velocity is not carried over and starts at
    // zero.
    body_->SetVelocity(pendingVelocity_);
    physics->Track(*this, *body_);
}

void Rigidbody::OnDisable() {
    if (body_ == nullptr)
        return;
    desc.linearDrag = body_->LinearDrag();
    desc.angularDrag = body_->AngularDrag();
    desc.useGravity = body_->UseGravity();
    // The type the body really had: a mesh collider started as Dynamic comes back as Kinematic.
    desc.type = body_->Type();
    pendingVelocity_ = body_->Velocity();
    auto* shape = gameObject().GetComponent<ColliderComponent>();
    if (shape)
        shape->attached_ = nullptr;
    if (PhysicsSystem* physics = PhysicsSystem::Current()) {
        // Untrack takes the body by reference, so it has to run before DestroyBody frees it.
        physics->Untrack(*body_);
        physics->World().DestroyBody(body_);
    }
    body_ = nullptr;
    // Left alone, the collider goes back to being a static body.
    if (shape && shape->IsActiveAndEnabled() && !gameObject().IsDestroyed())
        shape->MakeStatic();
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? body_->Velocity() : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (body_)
        body_->SetVelocity(v);
    else
        pendingVelocity_ = v;
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? body_->AngularVelocity() : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (body_)
        body_->SetAngularVelocity(v);
}

// Without a body the force is lost, not queued for the next enable.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (body_)
        body_->AddForce(force, mode);
}

float Rigidbody::drag() const {
    return body_ ? body_->LinearDrag() : desc.linearDrag;
}

// desc keeps the raw value while the body clamps it: after SetDrag(-1), drag() gives 0 with a body
// and -1 without one.
void Rigidbody::SetDrag(float value) {
    desc.linearDrag = value;
    if (body_)
        body_->SetLinearDrag(value);
}

float Rigidbody::angularDrag() const {
    return body_ ? body_->AngularDrag() : desc.angularDrag;
}

void Rigidbody::SetAngularDrag(float value) {
    desc.angularDrag = value;
    if (body_)
        body_->SetAngularDrag(value);
}

bool Rigidbody::useGravity() const {
    return body_ ? body_->UseGravity() : desc.useGravity;
}

void Rigidbody::SetUseGravity(bool use) {
    desc.useGravity = use;
    if (body_)
        body_->SetUseGravity(use);
}

// Asks the body first, because it may refuse a type: after SetKinematic(false) on a mesh collider
// desc says Dynamic, yet the body stays kinematic.
bool Rigidbody::isKinematic() const {
    return (body_ ? body_->Type() : desc.type) == BodyType::Kinematic;
}

void Rigidbody::SetKinematic(bool kinematic) {
    desc.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (body_)
        body_->SetType(desc.type);
}

// Object and body hold separate poses, so both are written to agree at once.
void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
    if (body_)
        body_->SetPosition(p);
}

}  // namespace ds
