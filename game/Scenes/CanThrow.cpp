/*
 * Plays a finger on the can by injecting one pointer event a frame, so the throws go through the
 * input path instead of pushing the body. A caller finds the can's screen position with OnScreen,
 * hands it as the start to Throw or Circle, and can then await WaitUntilStill. Both gestures
 * press, move and release with a frame between steps, and both take their random shape from one
 * shared stream before the first event.
 */
#include "game/Scenes/CanThrow.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/SideRandom.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Render/CameraComponent.h"

namespace game {

namespace {
// Slower than this, in world units a second, the can counts as hanging still.
constexpr float kStillSpeed = 0.25f;
constexpr double kStillSeconds = 1.0;
constexpr double kSample = 0.1;
constexpr int kWindFrames = 30;
constexpr int kFlickFrames = 5;

// The scripted throws draw from their own stream: a replay of the level, which has no script,
// then meets the same random sequence in the simulation.
ds::Random::State& ThrowStream() {
    // Seeded once, on the first call, and kept from then on: successive throws differ, yet each
    // run meets the same series.
    static ds::SideRandom::Stream stream(0x7A11u);
    return stream.State();
}
}  // namespace

bool CanThrow::OnScreen(const ds::GameObject& can, glm::vec2& screen) {
    ds::CameraComponent* camera = ds::CameraComponent::Main();
    if (camera == nullptr)
        return false;
    const glm::vec3 p = camera->Synced().WorldToScreenPoint(can.transform().position());
    screen = {p.x, p.y};
    // True says that a camera exists, not that the can is in view: the point isn't tested against
    // the screen and its depth is dropped.
    return true;
}

ds::Routine CanThrow::Throw(glm::vec2 start) {
    glm::vec2 wound, flick;
    {
        // The block ends before the first co_await, so the stream isn't held while other code runs
        // between frames.
        const ds::SideRandom own(ThrowStream());
        const float side = ds::Random::Value() < 0.5f ? -1.0f : 1.0f;
        wound = start + glm::vec2(side * ds::Random::Range(80.0f, 110.0f),
                                  ds::Random::Range(-20.0f, 20.0f));
        flick = wound + glm::vec2(0.0f, ds::Random::Range(70.0f, 100.0f));
    }
    ds::Input::InjectPointer(start, true);
    co_await ds::NextFrame();
    for (int i = 1; i <= kWindFrames; ++i) {
        ds::Input::InjectPointerPosition(start + (wound - start) * (float(i) / kWindFrames));
        co_await ds::NextFrame();
    }
    for (int i = 1; i <= kFlickFrames; ++i) {
        ds::Input::InjectPointerPosition(wound + (flick - wound) * (float(i) / kFlickFrames));
        co_await ds::NextFrame();
    }
    ds::Input::InjectPointer(flick, false);
    co_await ds::NextFrame();
}

ds::Routine CanThrow::Circle(glm::vec2 start) {
    constexpr float kTurn = 6.2831853f;
    float radius, framesPerTurn, turns, sense, startAngle;
    {
        const ds::SideRandom own(ThrowStream());
        radius = ds::Random::Range(45.0f, 130.0f);
        framesPerTurn = ds::Random::Range(18.0f, 40.0f);
        turns = ds::Random::Range(1.1f, 1.9f);
        sense = ds::Random::Value() < 0.5f ? -1.0f : 1.0f;
        startAngle = ds::Random::Range(0.0f, kTurn);
    }
    // Placed so that angle startAngle falls exactly on `start`; the pointer then leaves the can
    // without a jump.
    const glm::vec2 centre = start - radius * glm::vec2(std::cos(startAngle), std::sin(startAngle));
    // With 20 frames a turn and 1.5 turns this gives 30 steps of 18 degrees, 540 in all.
    const int frames = static_cast<int>(framesPerTurn * turns);
    ds::Input::InjectPointer(start, true);
    co_await ds::NextFrame();
    glm::vec2 at = start;
    for (int i = 1; i <= frames; ++i) {
        const float a = startAngle + sense * kTurn * static_cast<float>(i) / framesPerTurn;
        at = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        ds::Input::InjectPointerPosition(at);
        co_await ds::NextFrame();
    }
    ds::Input::InjectPointer(at, false);
    co_await ds::NextFrame();
}

ds::Routine CanThrow::WaitUntilStill(std::function<ds::GameObject*()> can, bool realTime,
                                     std::function<bool()> stop) {
    double still = 0.0;
    while (still < kStillSeconds) {
        if (realTime)
            co_await ds::WaitRealSeconds(kSample);
        else
            co_await ds::WaitSeconds(kSample);
        // Tested before the can is looked up, so `can` isn't called once `stop` holds.
        if (stop && stop())
            co_return;
        ds::GameObject* object = can();
        auto* body = object ? object->GetComponent<ds::Rigidbody>() : nullptr;
        const float speed = body ? glm::length(body->velocity()) : 0.0f;
        // One fast sample sets the count back to zero, so the quiet samples must follow one
        // another.
        still = speed < kStillSpeed ? still + kSample : 0.0;
    }
}

}  // namespace game
