#pragma once

namespace game {

// Registers "MenuScene" (the menu's start screen) and "LoadingScene" (start-up).
void RegisterMenuScenes();

}  // namespace game
