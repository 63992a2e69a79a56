/*
 * Offsets an object at random until the end of the frame, then puts it back at its remembered rest
 * position.
 */
#include "game/Utils/ScreenShake.h"

#include "engine/Core/SideRandom.h"
#include "engine/Core/Transform.h"

namespace game {

void ScreenShake::ShakeScreen() {
    // Recorded once: a later call may come while the object is still displaced.
    if (!defaultPositionSet) {
        defaultPosition = transform().localPosition();
        defaultPositionSet = true;
    }
    screenShakeRoutine.Stop();
    screenShakeRoutine = StartRoutine(Jolt());
}

void ScreenShake::OnDisable() {
    screenShakeRoutine.Stop();
}

ds::Routine ScreenShake::Jolt() {
    // Its own stream, so a jolt never shifts the simulation's random draws.
    static ds::SideRandom::Stream stream(0x5AA4Eu);
    glm::vec3 offset;
    {
        // Scoped so that the separate stream is released before the routine waits.
        const ds::SideRandom own(stream.State());
        offset = {ds::Random::Range(0.0f, strength), ds::Random::Range(0.0f, strength),
                  ds::Random::Range(0.0f, strength)};
    }
    transform().SetLocalPosition(defaultPosition + offset);
    co_await ds::EndOfFrame();
    transform().SetLocalPosition(defaultPosition);
}

}  // namespace game
