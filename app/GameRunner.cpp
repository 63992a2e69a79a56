#include "app/GameRunner.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"

#include <iostream>

namespace ds::app {

int RunGame(const AppOptions& options) {
    if (options.seed) Random::InitState(*options.seed);
    Engine engine;
    // The window, the scenes and the game loop join here as their layers land.
    Log::Error("No scene is available to run yet");
    std::cerr << "dripswing: no playable scene is built into this version yet\n";
    return 2;
}

}  // namespace ds::app
