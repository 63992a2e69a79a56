#pragma once

#include "game/Data/LevelData.h"
#include "game/Data/LevelDataProvider.h"

#include <optional>

namespace game {

// The level-based unlocks behind the menu's progress bar.
class UnlockSchedule {
public:
    // The unlock of the first row from `currentLevel` to the end of the table that has one.
    static std::optional<LevelUnlockData> GetNextUnlock(const LevelRows& levels, int currentLevel);
    // Completed levels since the previous unlock row as a share of the way to the next one, in
    // 0..1; 0 when no unlock row lies at or after `currentLevel`.
    static float CurrentProgress(const LevelRows& levels, int currentLevel);
};

}  // namespace game
