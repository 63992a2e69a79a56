#pragma once

#include <string>

namespace game {

enum class DailyRewardItemType { Coins = 0, Item = 1, Loops = 2 };

// One slot of the daily wheel.
struct DailyRewardItem {
    DailyRewardItemType Type = DailyRewardItemType::Coins;
    // "<amount>-coins", "1-loops" or the store item's name; no two slots of a wheel share it.
    std::string Name;
    // Coins to add; 3 for loops; 1 for an item.
    int Amount = 0;

    bool operator==(const DailyRewardItem&) const = default;
};

// The odds and limits of the wheel's slots.
struct DailyRewardSettings {
    int defaultCoinMultiplier = 50;
    float loopsChance = 0.1f;
    float itemChance = 0.3f;
    // Loops and item slots allowed on the first wheel; one fewer with each spin.
    int maxLoops = 1;
    int maxItems = 2;
    // No loops slot once the daily extra loops reach this.
    int maxDailyPlusLoops = 10;
};

}  // namespace game
