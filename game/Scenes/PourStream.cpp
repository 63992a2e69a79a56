/*
 * Ties a falling paint stream to the rising paint surface and runs the splash where they meet.
 * Each update finds the surface, turns the nozzle's height above it into a fall time, and uses
 * that time both as the drops' lifetime and as the delay with which the splash starts and stops.
 * Without a splash, only the lifetime and the pour timers are kept up.
 */
#include "game/Scenes/PourStream.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Particles/ParticleSystem.h"

namespace game {

float PourStream::FallSeconds(float height, float speed, float gravity) {
    height = std::max(0.0f, height);
    if (gravity <= 0.0f)
        return speed > 0.0f ? height / speed : 0.0f;
    // Positive root of height = speed * t + gravity * t * t / 2: height 0.5, speed 1 and gravity 8
    // give (-1 + 3) / 8 = 0.25 s.
    return (-speed + std::sqrt(speed * speed + 2.0f * gravity * height)) / gravity;
}

float PourStream::SurfaceHeight() const {
    float surface = tin ? tin->transform().TransformPoint({0.0f, tinFloor, 0.0f}).y : 0.0f;
    for (const auto& fill : fills)
        if (fill && fill->activeInHierarchy())
            surface = std::max(surface, fill->transform().TransformPoint({0, 1, 0}).y);
    return surface;
}

void PourStream::Update() {
    auto* system = gameObject().GetComponent<ds::ParticleSystem>();
    if (!system)
        return;
    const float surface = SurfaceHeight();
    auto& settings = system->Emitter().Settings();
    const glm::vec3 nozzle = transform().position();
    const float fall =
        FallSeconds(std::max(0.01f, nozzle.y - surface), settings.startSpeed, -settings.gravity.y);
    settings.startLifetime = fall;

    const float dt = ds::Time::DeltaTime();
    if (system->isEmitting()) {
        pouring += dt;
        sinceStop = 0.0f;
    } else {
        pouring = 0.0f;
        // Grows from a huge starting value, so no splash plays before the first pour.
        sinceStop += dt;
    }
    ds::ParticleSystem* drops = splash.get();
    if (!drops)
        return;
    // Drops land from one fall after the pour starts until one fall after it stops.
    const bool landing = system->isEmitting() ? pouring >= fall : sinceStop < fall;
    if (landing && !drops->isEmitting()) {
        const glm::vec4 paint = settings.startColor;
        drops->SetStartColor(glm::mix(paint, glm::vec4(1.0f, 1.0f, 1.0f, paint.a), 0.4f));
        drops->Play();
    } else if (!landing && drops->isEmitting()) {
        drops->Stop();
    }
    // The splash stands where the stream meets the paint; its droplets fall back into it.
    drops->transform().SetPosition({nozzle.x, surface + 0.005f, nozzle.z});
    auto& jump = drops->Emitter().Settings();
    // A droplet thrown straight up is back after 2 * speed / gravity; 1.8 ends it slightly sooner,
    // about 0.31 s for speed 1.2 and gravity 7.
    jump.startLifetime = 1.8f * jump.startSpeed / std::max(0.01f, -jump.gravity.y);
}

}  // namespace game
