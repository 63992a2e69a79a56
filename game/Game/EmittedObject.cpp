/*
 * Flies one object from a start point to an end point, then plays a short landing flash and
 * destroys it. Init stores the flight, scatters its ends and sets the flying flag. Update then
 * turns elapsed time into a 0 to 1 progress that drives scale, position, tint and overlay. At full
 * progress it hands over to the Arrive routine, which raises the landed flag, calls the landing
 * callback and removes the object.
 */
#include "game/Game/EmittedObject.h"

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/UI/UIImage.h"

namespace game {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
ds::Color Lerp(ds::Color a, ds::Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
            a.a + (b.a - a.a) * k};
}
}  // namespace

void EmittedObject::Init(EmittedFlight flight, std::function<void()> onLanded) {
    settings = std::move(flight);
    onReachedEnd = std::move(onLanded);
    const float s = Clamp01(settings.startPositionRandomizer);
    settings.start += glm::vec3(ds::Random::Range(-90.0f, 90.0f), ds::Random::Range(-30.0f, 30.0f),
                                0.0f) *
                      s;
    const float e = Clamp01(settings.endPositionRandomizer);
    settings.end += glm::vec3(ds::Random::Range(-30.0f, 30.0f), ds::Random::Range(-30.0f, 30.0f),
                              0.0f) *
                    e;
    // The default trajectory of 200 and randomness of 0.2 give a spread of 60, so arcs peak
    // between 140 and 260.
    const float spread = 300.0f * settings.trajectoryRandomness;
    arcHeight = settings.trajectory + ds::Random::Range(-spread, spread);
    flightTime = 0.0f;
    flying = true;
    landed = false;
    transform().SetLocalPosition(settings.start);
    transform().SetLocalScale(glm::vec3(settings.sizeOverTime.Evaluate(0.0f)));
}

void EmittedObject::SetColor(ds::Color color) {
    if (ds::UIImage* i = image.get())
        i->color = color;
}

void EmittedObject::SetOverlayAlpha(float alpha) {
    if (ds::UIImage* w = whiteImage.get())
        w->color = {1.0f, 1.0f, 1.0f, Clamp01(alpha)};
}

void EmittedObject::Update() {
    if (!flying)
        return;
    // The floor keeps the division below valid for a zero duration, which then lands almost at
    // once.
    const float duration = std::max(settings.flyingDuration, 1e-4f);
    flightTime += ds::Time::DeltaTime();
    const float u = std::min(flightTime / duration, 1.0f);
    transform().SetLocalScale(glm::vec3(settings.sizeOverTime.Evaluate(u)));
    const float m = Clamp01(settings.movementOverTime.Evaluate(u));
    glm::vec3 p = settings.start + (settings.end - settings.start) * m;
    // The sine is 0 at both ends and 1 at m = 0.5, so the arc leaves the end points exact.
    p.y += arcHeight * std::sin(m * glm::pi<float>());
    transform().SetLocalPosition(p);
    if (u < settings.startColorDuration) {
        const float k = (settings.startColorDuration - u) / settings.startColorDuration;
        SetColor(Lerp(settings.defaultColor, settings.startColor, k));
        SetOverlayAlpha((u - 0.7f) * 1.5f);
    } else if (u > settings.endColorDuration) {
        // With the default 0.85, u = 0.925 gives k = 0.5 and u = 1 gives the full end colour. A
        // setting of 1 skips this branch, since u is capped at 1, so the divisor is not zero here.
        const float k = (u - settings.endColorDuration) / (1.0f - settings.endColorDuration);
        SetColor(Lerp(settings.defaultColor, settings.endColor, k));
        SetOverlayAlpha((u - 0.7f) * 1.5f);
    }
    if (flightTime >= duration) {
        // Cleared before the routine starts, so later frames return early and Arrive is started
        // once per flight.
        flying = false;
        StartRoutine(Arrive());
    }
}

ds::Routine EmittedObject::Arrive() {
    SetColor(settings.endColor);
    SetOverlayAlpha(0.3f);
    const float s = 0.3f + ds::Random::Range(0.0f, 0.8f);
    transform().SetLocalScale({s, s, 1.0f});
    co_await ds::WaitSeconds(0.05);
    landed = true;
    if (onReachedEnd)
        onReachedEnd();
    if (settings.delayDestroyInSeconds != 0.0f) {
        // Only the images are switched off, because this routine still has to run through the
        // delay before it destroys the object.
        if (ds::UIImage* i = image.get())
            i->SetEnabled(false);
        if (ds::UIImage* w = whiteImage.get())
            w->SetEnabled(false);
        co_await ds::WaitSeconds(settings.delayDestroyInSeconds);
    }
    ds::GameObject::Destroy(gameObject());
}

}  // namespace game
