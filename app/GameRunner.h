#pragma once

#include "app/AppOptions.h"

namespace ds::app {

// Creates the engine, the window (or a headless run) and the game's scenes, and runs frames.
int RunGame(const AppOptions& options);

}  // namespace ds::app
