/*
 * Moves particles under gravity, bounces or kills them on contact, and spawns new ones at a steady
 * rate. Step runs Advance over the living particles first, then EmitOver spawns those due and
 * advances each for its share of the same step. Both passes append to events_, which the next
 * effective Step empties, so hits must be read in between. SetPose gives the path along which
 * births are spread.
 */
#include "engine/Particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Physics/PhysicsWorld.h"

namespace ds {

namespace {

// Two unit vectors perpendicular to axis and to each other.
void Basis(const glm::vec3& axis, glm::vec3& t, glm::vec3& b) {
    // A helper parallel to the axis would give a zero cross product and a NaN after normalising,
    // so a nearly vertical axis switches to X.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    t = glm::normalize(glm::cross(helper, axis));
    b = glm::cross(axis, t);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleEmitterSettings& settings) : settings_(settings) {
    // A negative limit would turn into a huge size_t, hence the floor at 0.
    particles_.reserve(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)));
}

void ParticleEmitter::SetPose(const glm::vec3& position, const glm::quat& rotation) {
    // The first pose has no predecessor, so both ends of the path coincide and no births are
    // strewn from the world origin.
    previousPosition_ = hasPose_ ? position_ : position;
    position_ = position;
    rotation_ = rotation;
    hasPose_ = true;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
    // The unpaid fraction of a particle is dropped, so a later Play starts counting from zero.
    emitDebt_ = 0.0f;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(position_);
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::Spawn(const glm::vec3& origin) {
    if (ParticleCount() >= settings_.maxParticles)
        return;
    // Normalising a zero direction would give NaN, so it falls back to local +Z.
    const glm::vec3 localAxis = glm::length(settings_.direction) > 0.0f
                                    ? glm::normalize(settings_.direction)
                                    : glm::vec3(0, 0, 1);
    const glm::vec3 axis = rotation_ * localAxis;
    glm::vec3 direction = axis;
    glm::vec3 start = origin;
    if (settings_.shape == EmitShape::Cone) {
        glm::vec3 t, b;
        Basis(axis, t, b);
        const float pi = std::numbers::pi_v<float>;
        // Uniform over the spherical cap within the cone angle.
        const float cosMax = std::cos(glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f)));
        // Area on a sphere grows evenly with the cosine, so the cosine is drawn, not the angle. At
        // 60 degrees cosMax is 0.5, and a draw of 0.5 gives 0.75, about 41 degrees.
        const float cosTheta = 1.0f - Random::Value() * (1.0f - cosMax);
        // Rounding can push the difference just below 0, where the root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random::Range(0.0f, 2.0f * pi);
        direction = axis * cosTheta + (t * std::cos(phi) + b * std::sin(phi)) * sinTheta;
        if (settings_.coneRadius > 0.0f) {
            // The root keeps the disc evenly filled: a draw of 0.25 gives half the radius, which
            // encloses a quarter of the area.
            const float r = settings_.coneRadius * std::sqrt(Random::Value());
            const float a = Random::Range(0.0f, 2.0f * pi);
            start += (t * std::cos(a) + b * std::sin(a)) * r;
        }
    }
    Particle p;
    p.position = start;
    p.velocity = direction * settings_.startSpeed;
    p.color = settings_.startColor;
    p.size = settings_.startSize;
    p.lifetime = settings_.startLifetime;
    particles_.push_back(p);
}

bool ParticleEmitter::Advance(Particle& p, float dt, const PhysicsWorld* world) {
    p.age += dt;
    // Expiry comes before movement, so a particle reaching its lifetime records no last hit.
    if (p.age >= p.lifetime)
        return false;
    p.velocity += settings_.gravity * dt;
    const glm::vec3 next = p.position + p.velocity * dt;
    if (settings_.collision && world) {
        if (auto hit = world->Linecast(p.position, next, settings_.collisionLayers,
                                       settings_.collideWithTriggers)) {
            // Recorded before the kill or bounce, so p.velocity is still the arrival velocity,
            // with this step's gravity included.
            events_.push_back(
                {hit->point, hit->normal, p.velocity, hit->collider, hit->body, hit->textureCoord});
            if (settings_.killOnCollision)
                return false;
            p.velocity = glm::reflect(p.velocity, hit->normal) * settings_.bounce;
            // Lifted slightly off the surface so the next ray does not start on it. The rest of
            // the step's travel is dropped.
            p.position = hit->point + hit->normal * 1e-3f;
            return true;
        }
    }
    p.position = next;
    return true;
}

void ParticleEmitter::Step(float dt, const PhysicsWorld* world) {
    if (!(dt > 0.0f))
        return;
    events_.clear();
    // Swap-and-pop keeps the removal cheap; the order stays deterministic.
    for (std::size_t i = 0; i < particles_.size();) {
        // After a removal i stays put, because the particle swapped in from the back has not been
        // advanced yet.
        if (Advance(particles_[i], dt, world)) {
            ++i;
        } else {
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
    if (emitting_ && settings_.rateOverTime > 0.0f)
        EmitOver(dt, world);
    // Done even while not emitting, so births after a later Play do not trail back to an old
    // position.
    previousPosition_ = position_;
}

void ParticleEmitter::EmitOver(float dt, const PhysicsWorld* world) {
    // The fraction carries over: at 10 a second and dt = 0.25 the debt is 2.5, so 2 are born and
    // 0.5 remains, and the next step reaches 3.0 and emits 3.
    emitDebt_ += settings_.rateOverTime * dt;
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        // Spread the births over the step: later ones start nearer the new position and
        // fly for less of the step.
        const float born = static_cast<float>(k + 1) / static_cast<float>(count);
        const std::size_t before = particles_.size();
        Spawn(previousPosition_ + (position_ - previousPosition_) * born);
        // An unchanged size means the limit was reached. The remaining births are lost, as their
        // debt is already paid.
        if (particles_.size() == before)
            break;
        if (!Advance(particles_.back(), dt * (1.0f - born), world))
            particles_.pop_back();
    }
}

}  // namespace ds
