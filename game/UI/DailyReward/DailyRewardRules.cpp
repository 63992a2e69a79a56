/*
 * Draws the prizes of a wheel and times its spin. A wheel is filled by repeated single draws, and
 * draws that repeat a name or pass a limit are thrown away. The number of spins already made
 * lowers the limits and the coin multiplier, so later wheels are poorer. Nothing is stored here;
 * the caller keeps the slots.
 */
#include "game/UI/DailyReward/DailyRewardRules.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Random.h"
#include "game/Data/ProgressHelper.h"

namespace game {

DailyRewardItem DailyRewardRules::RandomRewardItem(const DailyRewardSettings& settings,
                                                   int coinMultiplier,
                                                   const std::vector<std::string>& candidates,
                                                   int dailyPlusLoops) {
    const float r = ds::Random::Value();
    // With no candidates, the item share of r falls through to the loops test, and on to coins
    // when loops are at their cap.
    if (r < settings.itemChance && !candidates.empty()) {
        const int pick = ds::Random::Range(0, static_cast<int>(candidates.size()));
        return {DailyRewardItemType::Item, candidates[static_cast<std::size_t>(pick)], 1};
    }
    if (r < settings.itemChance + settings.loopsChance &&
        dailyPlusLoops < settings.maxDailyPlusLoops)
        return {DailyRewardItemType::Loops, "1-loops", 3};
    const int amount = coinMultiplier * ds::Random::Range(1, 10);
    return {DailyRewardItemType::Coins, std::to_string(amount) + "-coins", amount};
}

std::vector<DailyRewardItem> DailyRewardRules::DrawWheel(const DailyRewardSettings& settings,
                                                         int numberOfSpins,
                                                         const std::vector<std::string>& candidates,
                                                         int dailyPlusLoops) {
    // A maxItems of 2 allows two items on the first wheel, one on the second and none after that.
    // The multiplier stops at 1, so coin amounts stay above zero.
    const int multiplier = std::max(1, settings.defaultCoinMultiplier - numberOfSpins);
    const int itemLimit = std::max(0, settings.maxItems - numberOfSpins);
    const int loopsLimit = std::max(0, settings.maxLoops - numberOfSpins);
    std::vector<DailyRewardItem> slots;
    int items = 0, loops = 0;
    // Coins have nine possible names for eight slots, so they can fill the wheel alone. Once items
    // and loops are used up, the loop ends only if the two chances leave room for coin draws.
    while (static_cast<int>(slots.size()) < kSlots) {
        const DailyRewardItem draw =
            RandomRewardItem(settings, multiplier, candidates, dailyPlusLoops);
        const bool repeated = std::any_of(slots.begin(), slots.end(),
                                          [&](const auto& slot) { return slot.Name == draw.Name; });
        if (repeated)
            continue;
        if (draw.Type == DailyRewardItemType::Item && items >= itemLimit)
            continue;
        // The loops name is fixed, so the repeat test already holds loops to one slot; this limit
        // matters when it has fallen to zero.
        if (draw.Type == DailyRewardItemType::Loops && loops >= loopsLimit)
            continue;
        items += draw.Type == DailyRewardItemType::Item ? 1 : 0;
        loops += draw.Type == DailyRewardItemType::Loops ? 1 : 0;
        slots.push_back(draw);
    }
    return slots;
}

std::vector<std::string> DailyRewardRules::Candidates() {
    ProgressHelper& progress = ProgressHelper::Instance();
    std::vector<std::string> names;
    for (const StoreItem& item : progress.StoreItems) {
        if (item.AvailableForDailyReward && !progress.IsItemUnlocked(item.Name))
            names.push_back(item.Name);
    }
    return names;
}

// Slot 6 ends at 2250 degrees, which is 6.25 turns and so 3.125 seconds.
float DailyRewardRules::SpinSeconds(float angle) {
    return std::abs(angle) / 360.0f * 0.5f;
}

}  // namespace game
