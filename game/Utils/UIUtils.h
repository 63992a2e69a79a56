#pragma once

#include "engine/Core/GameObject.h"

#include <cstdint>
#include <string>

namespace ds {
class Canvas;
}

namespace game {

// Small interface helpers shared by the screens.
class UIUtils {
public:
    // Set by the first check of the app's first run: the wheel comes once more after level 4.
    // Kept in memory only.
    static inline bool showDailyRewardAfter4thLevel = false;
    static constexpr const char* DailyRewardFirstRunKey = "DAILY_REWARD_FIRST_RUN";

    // Loads the "DailyReward" scene when the wheel is due: once a calendar day, and once in the
    // first run after level 4. The very first check only records today. True when it loaded.
    static bool ShowDailyReward();

    // The first parentless canvas named "ui" or "canvas" (any case); null when the scene has
    // none, which is a set-up error and logged.
    static ds::Canvas* GetRootCanvas();
    // The price as a grouped integer in the current culture ("22,000" in English).
    static std::string FormatPrice(std::int64_t price);
    // Adds placeholders to a three-column grid: completes the last row, then adds
    // comingSoonLines full rows.
    static void AddComingSoonItems(ds::GameObject& ItemsPanel,
                                   const ds::Template& ComingSoonTemplate, int comingSoonLines);
    // How many placeholders AddComingSoonItems adds to a panel of childCount items.
    static int ComingSoonCount(int childCount, int comingSoonLines);
};

}  // namespace game
