#pragma once

#include <functional>
#include <string_view>

namespace game {

// The remote switches the can reads, through a reader the game connects to its remote
// configuration; until then every read gives the caller's default.
class PaintTuning {
public:
    using BoolReader = std::function<bool(std::string_view key, bool fallback)>;

    static constexpr std::string_view kBucketSpeed1 = "bucket_speed_1";
    static constexpr std::string_view kBucketSpeed2 = "bucket_speed_2";
    static constexpr std::string_view kBucketSpeed3 = "bucket_speed_3";
    static constexpr std::string_view kRopeShort = "rope_short";
    static constexpr std::string_view kEnhancedFtue = "enhanced_FTUE";

    // Replaces the reader (an empty one restores the defaults).
    static void SetReader(BoolReader reader);
    static bool GetBool(std::string_view key, bool fallback);
};

}  // namespace game
