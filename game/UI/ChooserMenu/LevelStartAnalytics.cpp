/*
 * Decides from a level's type and number whether it gets a preparation, and builds and sends the
 * events for its start. The two calls are independent: logging does not check that the level was
 * due a preparation.
 */
#include "game/UI/ChooserMenu/LevelStartAnalytics.h"

#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LevelData.h"
#include "game/Services/EventParams.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"

namespace game {

namespace {
// Without a manager the result is 0, so such a start is reported as offline.
int Online() {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->IsConnectedToTheInternet() ? 1 : 0;
}
}  // namespace

bool LevelStartAnalytics::GetsPreparation(const LevelData& level) {
    // Tested first, since a bonus level numbered 7 would pass the number test below.
    if (level.levelType == LevelType::Bonus)
        return false;
    // Crazy-cool level 1 gives true, normal level 1 false and normal level 2 true.
    return level.levelNumber != 1 || level.levelType == LevelType::CrazyCool;
}

void LevelStartAnalytics::LogPreparedLevelStart(const LevelData& level) {
    EventParams params = EventParams::object();
    if (level.levelType == LevelType::CrazyCool) {
        params[AnalyticsParameterNames::VipLevelID] = level.levelNumber;
        params[AnalyticsParameterNames::Online] = Online();
        NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::VipLevelStarted, params);
        // Sent without parameters; the return then keeps a crazy-cool level from being logged as a
        // mission start too.
        NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::OptionalMissionStarted);
        return;
    }
    params[AnalyticsParameterNames::MissionID] = level.levelNumber;
    params[AnalyticsParameterNames::MissionType] = level.levelType == LevelType::Bonus
                                                       ? AnalyticsParameterValues::BonusLevel
                                                       : AnalyticsParameterValues::NormalLevel;
    params[AnalyticsParameterNames::Online] = Online();
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::MissionStarted, params);
}

}  // namespace game
