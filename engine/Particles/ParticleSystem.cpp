/*
 * Steps a particle emitter at its game object's pose and reports the hits grouped by the object
 * struck. Update sets the pose before stepping, then reads the events of that same step. When no
 * time passes it returns early, so events from an earlier step are not reported twice.
 */
#include "engine/Particles/ParticleSystem.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/PhysicsSystem.h"

namespace ds {

ParticleSystem::ParticleSystem(const ParticleEmitterSettings& settings) : emitter_(settings) {
    emitter_.userData = this;
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (!(dt > 0.0f))
        return;
    emitter_.SetPose(transform().position(), transform().rotation());
    PhysicsSystem* physics = PhysicsSystem::Current();
    emitter_.Step(dt, physics ? &physics->World() : nullptr);
    const auto& events = emitter_.CollisionEvents();
    if (events.empty() || OnParticleCollision.SubscriberCount() == 0)
        return;
    std::vector<ParticleCollisionReport> reports;
    // Hits on A, B, A give two reports in order of first contact: A with two events, then B with
    // one.
    for (const ParticleCollisionEvent& e : events) {
        RaycastHit hit;
        hit.collider = e.collider;
        GameObject* other = PhysicsSystem::ObjectOf(hit);
        auto it = std::find_if(reports.begin(), reports.end(),
                               [&](const auto& r) { return r.other == other; });
        if (it == reports.end()) {
            reports.push_back({other, {}});
            it = reports.end() - 1;
        }
        it->events.push_back(e);
    }
    for (const auto& r : reports) OnParticleCollision.Invoke(r);
}

}  // namespace ds
