#pragma once

#include "game/Data/StoreItemType.h"

#include <string>

namespace game {

// One catalogue entry: the game configuration supplies it, the store table sets its price and
// unlock route. Icon, Material and Model are asset names resolved by the screens and scenes.
struct StoreItem {
    std::string Name;
    std::string DisplayName;
    StoreItemType Type = StoreItemType::Floor;
    std::string Icon;
    // The ground material of a floor.
    std::string Material;
    // The paint-can model of a bucket.
    std::string Model;
    int Price = 10;
    // Unlocked from the start; the store and bucket screens overwrite it when they list items.
    bool IsUnlocked = false;
    bool AvailableForDailyReward = false;
    bool CanClaimWithRV = false;
    // Shown with a padlock until the daily wheel awards it.
    bool IsLockedForDaily = false;
};

}  // namespace game
