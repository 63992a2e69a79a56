#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/Core/Routine.h"

namespace ds {
class GameObject;
}

namespace game {

// How the autoplays handle the can, as a player's finger would: the throw gesture and the
// wait for the swing to die out. Each throw is drawn from the global generator, so a seeded run
// repeats.
class CanThrow {
public:
    // Where the can stands on the screen through the main camera; false without a camera.
    static bool OnScreen(const ds::GameObject& can, glm::vec2& screen);
    // Grabs the can at `start`, winds it out to one side over 30 frames, flicks it forward over
    // 5 and lets go, so the release carries the can round the rope.
    static ds::Routine Throw(glm::vec2 start);
    // A player's throw: grabs the can at `start` and swings it round a circle or two of some
    // radius and pace, letting go while it still moves along the circle.
    static ds::Routine Circle(glm::vec2 start);
    // Returns once the can (as `can` finds it; none counts as still) has hung still for a
    // second, sampled every tenth of a second of game time, or of real time when `realTime`;
    // returns early when `stop` holds at a sample.
    static ds::Routine WaitUntilStill(std::function<ds::GameObject*()> can, bool realTime,
                                      std::function<bool()> stop = {});
};

}  // namespace game
