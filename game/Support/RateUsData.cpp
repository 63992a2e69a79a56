/*
 * Looks for an exact match: by default 5 passes and 6 does not.
 */
#include "game/Support/RateUsData.h"

#include <algorithm>

namespace game {

bool RateUsData::ShouldShowRateUs(int levelIndex) const {
    return !levelIndexes.empty() &&
           std::find(levelIndexes.begin(), levelIndexes.end(), levelIndex) != levelIndexes.end();
}

}  // namespace game
