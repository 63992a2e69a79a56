#pragma once

namespace game {

// Registers "characters": the menu's four figures side by side, idle and presenting in turn.
void RegisterCharacterPreviewScene();

}  // namespace game
