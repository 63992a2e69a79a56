/*
 * Scans the level table in row order, treating an empty row like one without an unlock. One scan
 * returns the first unlock at or after a level; the other remembers the last unlock row passed and
 * measures the level's place before the next one.
 */
#include "game/Data/UnlockSchedule.h"

#include <algorithm>

namespace game {

namespace {

bool HasUnlock(const LevelRows& levels, int index) {
    const auto& row = levels[static_cast<std::size_t>(index)];
    return row && row->unlockData.has_value();
}

}  // namespace

std::optional<LevelUnlockData> UnlockSchedule::GetNextUnlock(const LevelRows& levels,
                                                             int currentLevel) {
    const int count = static_cast<int>(levels.size());
    for (int i = std::max(currentLevel, 0); i < count; ++i) {
        if (HasUnlock(levels, i))
            return levels[static_cast<std::size_t>(i)]->unlockData;
    }
    return std::nullopt;
}

float UnlockSchedule::CurrentProgress(const LevelRows& levels, int currentLevel) {
    const int count = static_cast<int>(levels.size());
    if (count < 2)
        return 0.0f;
    int previous = -1;
    // Index 0 is never the previous unlock: the bar starts from before the first level.
    for (int i = 1; i < count; ++i) {
        if (!HasUnlock(levels, i))
            continue;
        if (i < currentLevel) {
            previous = i;
            continue;
        }
        // With unlock rows 2 and 6, level 3 gives (3 - 1 - 2) / 4 = 0 and level 5 gives 0.5. With
        // no earlier unlock, previous is -1, so level 0 also gives 0.
        const float progress =
            static_cast<float>(static_cast<long long>(currentLevel) - 1 - previous) /
            static_cast<float>(i - previous);
        return std::clamp(progress, 0.0f, 1.0f);
    }
    return 0.0f;
}

}  // namespace game
