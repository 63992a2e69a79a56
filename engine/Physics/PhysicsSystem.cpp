/*
 * Keeps scene transforms and physics bodies in agreement around each fixed step of the world.
 * Components register an owner with a body through Track; FixedStep then moves the non-dynamic
 * bodies to their objects, steps the world and writes the dynamic poses back. Track stores raw
 * pointers, so Untrack must run before the owner or the body goes away.
 */
#include "engine/Physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/ColliderComponent.h"

namespace ds {

namespace {
PhysicsSystem* current = nullptr;
}  // namespace

PhysicsSystem::PhysicsSystem() {
    current = this;
}

PhysicsSystem::~PhysicsSystem() {
    // A later system may have taken over the slot, and its pointer must survive this destructor.
    if (current == this)
        current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current;
}

void PhysicsSystem::FixedStep(float fixedDeltaTime) {
    for (Tracked& t : tracked_) {
        if (t.body->Type() == BodyType::Dynamic)
            continue;
        const Transform& tr = t.owner->transform();
        const glm::vec3 p = tr.position();
        const glm::quat q = tr.rotation();
        // The last pose starts as the one seen by Track, so a body is repositioned only after its
        // object has moved.
        if (p != t.lastPosition || q != t.lastRotation) {
            t.body->SetPosition(p);
            t.body->SetRotation(q);
            t.lastPosition = p;
            t.lastRotation = q;
        }
    }
    world_.Step(fixedDeltaTime);
    for (Tracked& t : tracked_) {
        if (t.body->Type() != BodyType::Dynamic)
            continue;
        Transform& tr = t.owner->transform();
        tr.SetPosition(t.body->Position());
        tr.SetRotation(t.body->Rotation());
    }
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
    return world_.Raycast(origin, direction, maxDistance, layerMask);
}

ColliderComponent* PhysicsSystem::ColliderOf(const RaycastHit& hit) {
    // The cast is unchecked: a collider made by hand must leave userData null or store a
    // ColliderComponent there.
    return hit.collider ? static_cast<ColliderComponent*>(hit.collider->userData) : nullptr;
}

GameObject* PhysicsSystem::ObjectOf(const RaycastHit& hit) {
    ColliderComponent* c = ColliderOf(hit);
    return c ? &c->gameObject() : nullptr;
}

void PhysicsSystem::Track(Component& owner, RigidBody& body) {
    const Transform& tr = owner.transform();
    tracked_.push_back({&owner, &body, tr.position(), tr.rotation()});
}

void PhysicsSystem::Untrack(const RigidBody& body) {
    std::erase_if(tracked_, [&](const Tracked& t) { return t.body == &body; });
}

}  // namespace ds
