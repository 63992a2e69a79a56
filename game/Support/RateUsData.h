#pragma once

#include <cstdint>
#include <vector>

namespace game {

// The rate-us schedule: the level numbers at whose claim screen the rate-us popup shows.
struct RateUsData {
    std::vector<std::int32_t> levelIndexes = {5, 15, 30};

    bool ShouldShowRateUs(int levelIndex) const;
};

}  // namespace game
