#pragma once

#include "engine/Core/Engine.h"

#include <glm/vec2.hpp>

#include <memory>

namespace ds {

// Drives an engine frame by frame with exact durations and scripted pointer input, no window.
class TestLoop {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestLoop();
    TestLoop(const TestLoop&) = delete;
    TestLoop& operator=(const TestLoop&) = delete;
    ~TestLoop();

    Engine& engine() { return *owned; }

    void Step(int frames = 1, double frameSeconds = kFrame);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds, double frameSeconds = kFrame);
    // Steps until the predicate holds or `maxFrames` ran; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 10000,
                   double frameSeconds = kFrame);

    // Pointer input for the next frame (window pixels, origin bottom left).
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // Press at `from`, move in a straight line over `frames` frames, release at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, double frameSeconds = kFrame);
    // Press and release on one spot on consecutive frames.
    void Click(glm::vec2 position);

private:
    std::unique_ptr<Engine> owned;
};

}  // namespace ds
