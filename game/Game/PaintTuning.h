#pragma once

#include <functional>
#include <string_view>

namespace game {

// The remote switches the can reads. They come from the remote configuration unless a test
// replaces the reader.
class PaintTuning {
public:
    using BoolReader = std::function<bool(std::string_view key, bool fallback)>;

    static constexpr std::string_view kBucketSpeed1 = "bucket_speed_1";
    static constexpr std::string_view kBucketSpeed2 = "bucket_speed_2";
    static constexpr std::string_view kBucketSpeed3 = "bucket_speed_3";
    static constexpr std::string_view kRopeShort = "rope_short";
    static constexpr std::string_view kEnhancedFtue = "enhanced_FTUE";

    // Replaces the reader (an empty one reads the remote configuration again).
    static void SetReader(BoolReader reader);
    static bool GetBool(std::string_view key, bool fallback);
};

}  // namespace game
