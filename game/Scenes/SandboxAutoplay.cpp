#include "game/Scenes/SandboxAutoplay.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/SceneCamera.h"

namespace game {

namespace {
constexpr float kStillSpeed = 0.25f;
constexpr double kStillSeconds = 1.0;
}  // namespace

void SandboxAutoplay::Start() {
    StartRoutine(Play());
}

glm::vec2 SandboxAutoplay::CanOnScreen() const {
    PaintContainer* c = can.get();
    SceneCamera* camera = SceneCamera::Main();
    if (c == nullptr || camera == nullptr)
        return {0.0f, 0.0f};
    const glm::vec3 p = camera->Synced().WorldToScreenPoint(c->transform().position());
    return {p.x, p.y};
}

ds::Routine SandboxAutoplay::Throw() {
    const glm::vec2 start = CanOnScreen();
    // Wind out to one side, then flick across so the release carries the can round the rope.
    const float side = ds::Random::Value() < 0.5f ? -1.0f : 1.0f;
    const glm::vec2 wound = start + glm::vec2(side * ds::Random::Range(80.0f, 110.0f),
                                              ds::Random::Range(-20.0f, 20.0f));
    const glm::vec2 flick = wound + glm::vec2(0.0f, ds::Random::Range(70.0f, 100.0f));
    ds::Input::InjectPointer(start, true);
    co_await ds::NextFrame();
    const int windFrames = 30;
    for (int i = 1; i <= windFrames; ++i) {
        ds::Input::InjectPointerPosition(start + (wound - start) * (float(i) / windFrames));
        co_await ds::NextFrame();
    }
    const int flickFrames = 5;
    for (int i = 1; i <= flickFrames; ++i) {
        ds::Input::InjectPointerPosition(wound + (flick - wound) * (float(i) / flickFrames));
        co_await ds::NextFrame();
    }
    ds::Input::InjectPointer(flick, false);
    co_await ds::NextFrame();
    throws += 1;
}

ds::Routine SandboxAutoplay::Play() {
    co_await ds::WaitSeconds(0.5);
    while (true) {
        co_await Throw();
        // Let it swing; throw again once it has hung still for a while.
        co_await ds::WaitSeconds(2.0);
        double still = 0.0;
        while (still < kStillSeconds) {
            co_await ds::WaitSeconds(0.1);
            PaintContainer* c = can.get();
            auto* body = c ? c->gameObject().GetComponent<ds::Rigidbody>() : nullptr;
            const float speed = body ? glm::length(body->velocity()) : 0.0f;
            still = speed < kStillSpeed ? still + 0.1 : 0.0;
        }
    }
}

}  // namespace game
