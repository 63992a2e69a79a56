/*
 * Decides whether the daily reward scene is due, from the stored last reward time, a first-run
 * flag and the current level.
 */
#include <chrono>

#include "engine/Core/SceneManager.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/LocalClock.h"
#include "game/Data/ProgressHelper.h"
#include "game/Utils/UIUtils.h"

namespace game {

bool UIUtils::ShowDailyReward() {
    ds::PreferenceStore& prefs = ds::PreferenceStore::Instance();
    if (prefs.GetInt(DailyRewardFirstRunKey, 0) == 0) {
        prefs.SetInt(DailyRewardFirstRunKey, 1);
        showDailyRewardAfter4thLevel = true;
    }
    ProgressHelper& progress = ProgressHelper::Instance();
    const std::optional<LocalDateTime> last = progress.LastDailyRewardTime();
    const LocalDateTime now = LocalClock::Now();
    // Midnight at the start of today, so the calendar day counts and not 24 hours: a reward at
    // 23:50 is followed by the next one at 00:05.
    const auto today = std::chrono::floor<std::chrono::days>(now);
    if (last && today > *last) {
        showDailyRewardAfter4thLevel = false;
        ds::SceneManager::LoadScene("DailyReward");
        return true;
    }
    if (showDailyRewardAfter4thLevel && progress.CurrentLevel() > 4) {
        showDailyRewardAfter4thLevel = false;
        ds::SceneManager::LoadScene("DailyReward");
        return true;
    }
    if (last)
        return false;
    // Reached only when no time was stored; it gives later checks a day to compare with.
    progress.SetLastDailyRewardTime(now);
    return false;
}

}  // namespace game
