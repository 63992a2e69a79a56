/*
 * Turns a collider component into an engine collider and, when its object has no active Rigidbody,
 * gives it a static body tracked by the current PhysicsSystem. OnEnable and OnDisable go through
 * MakeStatic and ReleaseStatic, which check ownStatic_ so that a repeated call changes nothing.
 */
#include "engine/Physics/ColliderComponent.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"

namespace ds {

std::unique_ptr<Collider> ColliderComponent::MakeCollider() const {
    std::unique_ptr<Collider> c = MakeShape();
    c->SetScale(transform().lossyScale());
    c->SetLayer(gameObject().layer());
    c->SetTrigger(isTrigger);
    // PhysicsSystem::ColliderOf casts this back, so the pointer must be stored as a
    // ColliderComponent.
    c->userData = const_cast<ColliderComponent*>(this);
    return c;
}

void ColliderComponent::OnEnable() {
    const Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (body != nullptr && body->IsActiveAndEnabled())
        return;
    MakeStatic();
}

void ColliderComponent::MakeStatic() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (physics == nullptr || ownStatic_ != nullptr)
        return;
    BodyDesc desc;
    desc.type = BodyType::Static;
    desc.position = transform().position();
    desc.rotation = transform().rotation();
    ownStatic_ = physics->World().CreateBody(desc, MakeCollider());
    ownStatic_->userData = this;
    attached_ = ownStatic_;
    physics->Track(*this, *ownStatic_);
}

void ColliderComponent::OnDisable() {
    ReleaseStatic();
}

void ColliderComponent::ReleaseStatic() {
    if (ownStatic_ == nullptr)
        return;
    if (PhysicsSystem* physics = PhysicsSystem::Current()) {
        // Untracking comes first because the tracking list holds a raw pointer that FixedStep
        // follows.
        physics->Untrack(*ownStatic_);
        physics->World().DestroyBody(ownStatic_);
    }
    ownStatic_ = nullptr;
    attached_ = nullptr;
}

}  // namespace ds
