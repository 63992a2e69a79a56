#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Particles/ParticleEmitter.h"

namespace ds {

class GameObject;

// The collisions of one step with one object.
struct ParticleCollisionReport {
    GameObject* other = nullptr;
    std::vector<ParticleCollisionEvent> events;
};

// A particle emitter on a game object, placed at the object's pose and stepped once a frame by
// the frame's game time, so a stopped clock (pause) freezes the drops. Collisions are with the
// running PhysicsSystem's world and are reported per object hit.
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(const ParticleEmitterSettings& settings = {});

    ParticleEmitter& Emitter() { return emitter_; }
    const ParticleEmitter& Emitter() const { return emitter_; }

    void Play() { emitter_.Play(); }
    void Stop() { emitter_.Stop(); }
    bool isEmitting() const { return emitter_.IsEmitting(); }
    int particleCount() const { return emitter_.ParticleCount(); }
    // The colour of newly emitted particles.
    void SetStartColor(const glm::vec4& colour) { emitter_.Settings().startColor = colour; }
    // The collisions of the last step.
    const std::vector<ParticleCollisionEvent>& CollisionEvents() const {
        return emitter_.CollisionEvents();
    }

    // Raised after a step once for each object the particles hit in it.
    Event<const ParticleCollisionReport&> OnParticleCollision;

protected:
    void Update() override;

private:
    ParticleEmitter emitter_;
};

}  // namespace ds
