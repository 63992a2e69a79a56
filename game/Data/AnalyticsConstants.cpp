/*
 * Maps a level type to its analytics value, with types other than Bonus and CrazyCool falling
 * through to the normal one.
 */
#include "game/Data/AnalyticsConstants.h"

namespace game {

const std::string& GetLevelTypeValue(LevelType type) {
    switch (type) {
        case LevelType::Bonus:
            return AnalyticsParameterValues::BonusLevel;
        case LevelType::CrazyCool:
            return AnalyticsParameterValues::VipLevel;
        default:
            return AnalyticsParameterValues::NormalLevel;
    }
}

}  // namespace game
