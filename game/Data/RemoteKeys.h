#pragma once

#include <string>

namespace game {

// The remote-config keys and their defaults (all false), read through RemoteConfigHelper. The
// debug panel may rewrite a default for testing.
struct RemoteKeys {
    // A short normal level plays with 6 loops; the can's release-flick threshold is 20.
    static inline const std::string Minimum7LoopsKey = "enhanced_FTUE";
    static inline bool Minimum7LoopsDefault = false;
    // The next-level panel of a crazy-cool level shows its rewarded-video object.
    static inline const std::string VipVideoKey = "animated_RV_buttons";
    static inline bool VipVideoDefault = false;
    // The extra-loops offer stays open after soft completion; a granted reward continues.
    static inline const std::string Longer20LoopsKey = "loops_longer_20";
    static inline bool Longer20LoopsDefault = false;
    // With IsIOSTesting: one-hole levels open the staged preparation screen.
    static inline const std::string ExtendedLevelPreparation = "level_preparation";
    static inline bool ExtendedLevelPreparationDefault = false;
    // Hides the regular loop buttons; the rewarded-video loops button needs IsIOSTesting.
    static inline const std::string LoopsButtonRV = "loops_rv";
    static inline bool LoopsButtonRVDefault = false;
    // Hides the regular loop buttons; the coins loops button needs IsIOSTesting.
    static inline const std::string LoopsButtonCoins = "loops_coins";
    static inline bool LoopsButtonCoinsDefault = false;
    // With IsAndroidTesting: the can's extra-drag parameter sets 1, 2 and 3.
    static inline const std::string BucketSpeed1 = "bucket_speed_1";
    static inline bool BucketSpeed1Default = false;
    static inline const std::string BucketSpeed2 = "bucket_speed_2";
    static inline bool BucketSpeed2Default = false;
    static inline const std::string BucketSpeed3 = "bucket_speed_3";
    static inline bool BucketSpeed3Default = false;
    // The can's joint anchor sits at −2 instead of −1.2.
    static inline const std::string RopeShort = "rope_short";
    static inline bool RopeShortDefault = false;
    // Read by nothing.
    static inline const std::string FFWToggle = "ffw_toggle";
    static inline bool FFWToggleDefault = false;
    // With IsIOSTesting: the in-game extra-loops offer pauses the game.
    static inline const std::string LoopsPause = "loops_20_pause";
    static inline bool LoopsPauseDefault = false;
    // The improved preparation variant.
    static inline const std::string LevelPrepImproved = "level_preparation_improved";
    static inline bool LevelPrepImprovedDefault = false;
};

}  // namespace game
