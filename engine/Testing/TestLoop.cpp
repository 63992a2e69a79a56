/*
 * Runs an engine on a manual clock and feeds it pointer input through the global Input state. The
 * pointer calls only inject; a following step runs the frame that can react to it.
 */
#include "engine/Testing/TestLoop.h"

#include "engine/Input/Input.h"
#include "engine/Tween/TweenSystem.h"

namespace ds {

TestLoop::TestLoop() : owned(std::make_unique<Engine>(std::make_unique<ManualClock>())) {
    owned->AddSystem(std::make_unique<TweenSystem>());
    Input::Reset();
}

TestLoop::~TestLoop() {
    // The engine goes first, so whatever its teardown leaves in Input is cleared as well.
    owned.reset();
    Input::Reset();
}

void TestLoop::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i)
        owned->RunFrame(frameSeconds);
}

void TestLoop::StepSeconds(double seconds, double frameSeconds) {
    // The small margin keeps rounding in the sum from adding a frame. 0.5 seconds in steps of 0.2
    // runs three frames.
    for (double t = 0.0; t < seconds - 1e-9; t += frameSeconds)
        owned->RunFrame(frameSeconds);
}

bool TestLoop::StepUntil(const std::function<bool()>& predicate, int maxFrames,
                         double frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a predicate that already holds runs none.
        if (predicate())
            return true;
        owned->RunFrame(frameSeconds);
    }
    return predicate();
}

void TestLoop::PointerDown(glm::vec2 position) {
    Input::InjectPointer(position, true);
}
void TestLoop::PointerMove(glm::vec2 position) {
    Input::InjectPointerPosition(position);
}
void TestLoop::PointerUp(glm::vec2 position) {
    Input::InjectPointer(position, false);
}

void TestLoop::Drag(glm::vec2 from, glm::vec2 to, int frames, double frameSeconds) {
    PointerDown(from);
    Step(1, frameSeconds);
    for (int i = 1; i <= frames; ++i) {
        // With four frames the pointer moves by quarters and ends exactly on `to`.
        PointerMove(from + (to - from) * (static_cast<float>(i) / frames));
        Step(1, frameSeconds);
    }
    PointerUp(to);
    Step(1, frameSeconds);
}

void TestLoop::Click(glm::vec2 position) {
    PointerDown(position);
    Step(1);
    PointerUp(position);
    Step(1);
}

}  // namespace ds
