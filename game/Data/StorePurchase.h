#pragma once

#include "game/Data/StoreItem.h"
#include "game/Data/StoreLoop.h"

namespace game {

// The store's changes to lasting progress, each kept whole in one write of the preference
// store: a killed process never takes coins without the goods or gives goods for free.
class StorePurchase {
public:
    // Takes the item's price and unlocks and selects it; false (and nothing changes) when the
    // balance does not cover the price.
    static bool BuyWithCoins(const StoreItem& item);
    // Unlocks and selects the item without taking coins (after a rewarded video).
    static void Grant(const StoreItem& item);
    // Takes the next pack's price and moves the loop ladder one step; false when there is no
    // next pack or the balance does not cover it.
    static bool BuyNextLoopPack();
    // Moves the loop ladder one step without taking coins; false when all packs are bought.
    static bool GrantNextLoopPack();
};

}  // namespace game
