/*
 * Drives the can in an endless coroutine: after a short delay it throws, counts the throw, waits
 * for stillness and repeats.
 */
#include "game/Scenes/SandboxAutoplay.h"

#include "engine/Core/GameObject.h"
#include "game/Game/PaintContainer.h"
#include "game/Scenes/CanThrow.h"

namespace game {

void SandboxAutoplay::Start() {
    StartRoutine(Play());
}

ds::Routine SandboxAutoplay::Play() {
    co_await ds::WaitSeconds(0.5);
    // Looks the can up again on each call, so a can that has gone yields null instead of a stale
    // pointer.
    const auto canObject = [this]() -> ds::GameObject* {
        PaintContainer* c = can.get();
        return c ? &c->gameObject() : nullptr;
    };
    while (true) {
        glm::vec2 start{0.0f};
        if (ds::GameObject* object = canObject())
            CanThrow::OnScreen(*object, start);
        co_await CanThrow::Throw(start);
        throws += 1;
        // Let it swing; throw again once it has hung still for a while.
        co_await ds::WaitSeconds(2.0);
        co_await CanThrow::WaitUntilStill(canObject, false);
    }
}

}  // namespace game
