#pragma once

#include <string>

namespace game {

// Registers every scene of the game with the engine.
void RegisterGameScenes();
// The scene a plain start opens.
std::string DefaultScene();

}  // namespace game
