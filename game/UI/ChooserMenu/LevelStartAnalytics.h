#pragma once

namespace game {

struct LevelData;

// The start of a level as the preparation screen reports it: a crazy-cool level is a VIP level
// start (and an optional mission), every other level a mission start.
class LevelStartAnalytics {
public:
    static void LogPreparedLevelStart(const LevelData& level);
    // Whether a level gets a preparation screen before it: all but a plain first level and the
    // bonus levels. Those log their start in the game scene instead.
    static bool GetsPreparation(const LevelData& level);
};

}  // namespace game
