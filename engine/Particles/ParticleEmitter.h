#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Particles/Particle.h"
#include "engine/Particles/ParticleCollisionEvent.h"

namespace ds {

class PhysicsWorld;

// Where new particles start and which way they fly, in the emitter's own frame.
enum class EmitShape {
    Point,  // from the emitter's position, exactly along `direction`
    Cone,   // from a disc of `coneRadius` around the position, within `coneAngle` of `direction`
};

struct ParticleEmitterSettings {
    float rateOverTime = 10.0f;  // particles a second while emitting
    glm::vec4 startColor{1.0f};
    float startLifetime = 5.0f;             // seconds
    float startSpeed = 5.0f;                // metres a second
    float startSize = 0.1f;                 // metres
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // acceleration of every particle
    EmitShape shape = EmitShape::Cone;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // local emit axis
    float coneAngle = 25.0f;                // degrees from the axis
    float coneRadius = 0.0f;
    int maxParticles = 1000;
    // Collision with the physics world, by a ray along each particle's step.
    bool collision = true;
    bool killOnCollision = true;
    float bounce = 0.5f;  // speed kept after a bounce when not killed
    std::uint32_t collisionLayers = 0xFFFFFFFFu;
    bool collideWithTriggers = false;
};

// A CPU particle emitter driven by explicit steps of game time. Random draws come from the
// engine's global Random, so a seeded run repeats exactly.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleEmitterSettings& settings = {});

    ParticleEmitterSettings& Settings() { return settings_; }
    const ParticleEmitterSettings& Settings() const { return settings_; }

    // The emitter's world placement; set it before each step. New particles start along the
    // way from the previous placement to this one.
    void SetPose(const glm::vec3& position, const glm::quat& rotation);
    const glm::vec3& Position() const { return position_; }

    // Emission on or off; particles already flying keep their course when it stops.
    void Play() { emitting_ = true; }
    void Stop();
    bool IsEmitting() const { return emitting_; }
    // Emits count particles at once (within the particle limit).
    void Emit(int count);
    // Removes every particle.
    void Clear();

    // Advances by dt seconds of game time: moves, collides, ages and emits. A dt of 0 or less
    // changes nothing, so a stopped game clock freezes the drops. world may be null.
    void Step(float dt, const PhysicsWorld* world);

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    // The collisions of the last step, in the order they happened.
    const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return events_; }

    // For the wrapper: the component this emitter stands for.
    void* userData = nullptr;

private:
    void Spawn(const glm::vec3& origin);
    // Emits the particles due over a step of dt.
    void EmitOver(float dt, const PhysicsWorld* world);
    // Moves one particle; false when it dies.
    bool Advance(Particle& p, float dt, const PhysicsWorld* world);

    ParticleEmitterSettings settings_;
    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> events_;
    glm::vec3 position_{0.0f};
    glm::vec3 previousPosition_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasPose_ = false;
    bool emitting_ = false;
    float emitDebt_ = 0.0f;
};

}  // namespace ds
