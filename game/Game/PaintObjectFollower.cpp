/*
 * Steers a rigidbody towards the spot where the painter's ray lands, by rewriting its velocity
 * each frame.
 */
#include "game/Game/PaintObjectFollower.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "game/Game/ParticlePainter.h"

namespace game {

void PaintObjectFollower::Awake() {
    rigidbody = gameObject().GetComponent<ds::Rigidbody>();
}

void PaintObjectFollower::Update() {
    ParticlePainter* painter = EmissionObject.get();
    ds::PhysicsSystem* physics = ds::PhysicsSystem::Current();
    if (painter == nullptr || physics == nullptr || rigidbody == nullptr)
        return;
    const ds::Transform& hole = painter->transform();
    const auto hit = physics->Raycast(hole.position(), hole.Forward(), ds::PhysicsWorld::kUnlimited,
                                      painter->rayLayers);
    // At 0.2 units from the hit and FollowForce 10 the speed is 2, and it shrinks as the gap
    // closes. A miss leaves the last velocity set.
    if (hit)
        rigidbody->SetVelocity(FollowForce * (hit->point - transform().position()));
}

}  // namespace game
