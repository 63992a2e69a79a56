#pragma once

#include <memory>

#include "engine/Platform/Image.h"

namespace game {

// What a finished level hands to the menu scene that follows it. The game scene fills it when
// the level completes; the menu reads it on start and clears the claim flag once it has used it.
struct LevelHandOff {
    // The menu opens on the claim screen.
    bool showClaimScreen = false;
    // The framed painting of the level just finished.
    std::shared_ptr<const ds::Image> artWork;
    // The canvas's paint layer alone.
    std::shared_ptr<const ds::Image> artWorkOnlyPaint;

    // The hand-off between the current and the next scene; it outlives scene loads.
    static LevelHandOff& Current();
};

}  // namespace game
