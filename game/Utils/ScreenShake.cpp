#include "game/Utils/ScreenShake.h"

#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"

namespace game {

void ScreenShake::ShakeScreen() {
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
    const glm::vec3 offset(ds::Random::Range(0.0f, strength), ds::Random::Range(0.0f, strength),
                           ds::Random::Range(0.0f, strength));
    transform().SetLocalPosition(defaultPosition + offset);
    co_await ds::EndOfFrame();
    transform().SetLocalPosition(defaultPosition);
}

}  // namespace game
