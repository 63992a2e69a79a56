#pragma once

#include <string>
#include <vector>

#include "game/UI/DailyReward/DailyRewardItem.h"

namespace game {

// How the wheel's slots are drawn and where a spin ends. Draws use the engine's Random.
class DailyRewardRules {
public:
    static constexpr int kSlots = 8;
    static constexpr float kSlotDegrees = 45.0f;

    // One draw: an item among `candidates`, a loops slot while `dailyPlusLoops` is below the
    // cap, or coins (the multiplier times 1..9).
    static DailyRewardItem RandomRewardItem(const DailyRewardSettings& settings, int coinMultiplier,
                                            const std::vector<std::string>& candidates,
                                            int dailyPlusLoops);
    // The eight slots of the wheel after `numberOfSpins` spins: distinct names, items and
    // loops within the limits that fall with each spin, coins by a falling multiplier.
    static std::vector<DailyRewardItem> DrawWheel(const DailyRewardSettings& settings,
                                                  int numberOfSpins,
                                                  const std::vector<std::string>& candidates,
                                                  int dailyPlusLoops);
    // The store items the wheel may award: daily-reward items not unlocked yet.
    static std::vector<std::string> Candidates();
    // The wheel's absolute angle at the end of a spin to slot k: seven turns past it.
    static float TargetAngle(int k) { return 2520.0f - kSlotDegrees * static_cast<float>(k); }
    // Seconds a spin to that angle takes: half a second per turn.
    static float SpinSeconds(float angle);
};

}  // namespace game
