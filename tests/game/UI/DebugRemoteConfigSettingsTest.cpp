/*
 * Checks that debug overrides reach both the preference store and the static default flags in
 * RemoteKeys. A setter stores the number and rewrites the flags of its own group, a toggle flips
 * the stored value, and a reload applies stored values to the flags, leaving out the rope. The
 * flags are static and outlive a test, so they are cleared before and after each one.
 */
#include "game/UI/DebugRemoteConfigSettings.h"

#include "game/Data/RemoteKeys.h"
#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace game {
namespace {

using S = DebugRemoteConfigSettings;

// The defaults an override may rewrite, in one order for comparisons.
std::array<bool, 10> Defaults() {
    // The order matters, because the expected arrays below are matched by position: loops at 0 and
    // 1, bucket speeds at 2 to 4, rope at 5, then level preparation, loops pause, fast-forward
    // toggle and improved preparation.
    return {RemoteKeys::LoopsButtonRVDefault,
            RemoteKeys::LoopsButtonCoinsDefault,
            RemoteKeys::BucketSpeed1Default,
            RemoteKeys::BucketSpeed2Default,
            RemoteKeys::BucketSpeed3Default,
            RemoteKeys::RopeShortDefault,
            RemoteKeys::ExtendedLevelPreparationDefault,
            RemoteKeys::LoopsPauseDefault,
            RemoteKeys::FFWToggleDefault,
            RemoteKeys::LevelPrepImprovedDefault};
}

// Has to name the same ten flags as Defaults; one left out would keep its value and upset the next
// comparison.
void ClearDefaults() {
    for (bool* field :
         {&RemoteKeys::LoopsButtonRVDefault, &RemoteKeys::LoopsButtonCoinsDefault,
          &RemoteKeys::BucketSpeed1Default, &RemoteKeys::BucketSpeed2Default,
          &RemoteKeys::BucketSpeed3Default, &RemoteKeys::RopeShortDefault,
          &RemoteKeys::ExtendedLevelPreparationDefault, &RemoteKeys::LoopsPauseDefault,
          &RemoteKeys::FFWToggleDefault, &RemoteKeys::LevelPrepImprovedDefault})
        *field = false;
}

class DebugRemoteConfigSettingsTest : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ClearDefaults();
    }
    void TearDown() override {
        // Cleared again at the end so that an override does not leak into other tests in the same
        // process.
        ClearDefaults();
        ProgressFixture::TearDown();
    }
};

TEST_F(DebugRemoteConfigSettingsTest, EachSetterStoresAndSetsOnlyItsListedDefault) {
    struct Case {
        void (*setter)(int);
        const char* key;
        int value;
        std::array<bool, 10> defaults;
    };
    // Within a group the number picks the flag: loops 1 sets position 0, loops 2 sets position 1,
    // and speed 3 sets position 4. Numbers without a flag, such as speed 7 or toggle 2, leave the
    // group off.
    const Case cases[] = {
        {&S::SetLoopsSetting, S::LoopsKey, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {&S::SetLoopsSetting, S::LoopsKey, 2, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {&S::SetLoopsSetting, S::LoopsKey, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {&S::SetSpeedSetting, S::SpeedKey, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {&S::SetSpeedSetting, S::SpeedKey, 1, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {&S::SetSpeedSetting, S::SpeedKey, 7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {&S::SetRopeSetting, S::RopeKey, 1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {&S::SetLevelPrepSetting, S::LevelPrepKey, 1, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {&S::SetLoopsPauseSetting, S::LoopsPauseKey, 1, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {&S::SetFFWToggleSetting, S::FFWToggleKey, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {&S::SetLevelPrepImprovedSetting,
         S::LevelPrepImprovedKey,
         1,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {&S::SetFFWToggleSetting, S::FFWToggleKey, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClearDefaults();
        // A previous choice of the same override is cleared first.
        c.setter(1);
        // After the first call with 1, loops 2 must end with position 0 off again and position 1
        // on, not with both set.
        c.setter(c.value);
        EXPECT_EQ(Defaults(), c.defaults) << c.key << " = " << c.value;
        // The number is stored as given, even when no flag answers to it: speed 7 reads back as 7.
        EXPECT_EQ(Prefs().GetInt(c.key), c.value) << c.key;
    }
}

TEST_F(DebugRemoteConfigSettingsTest, TogglesFlipTheStoredValue) {
    // Nothing is stored yet, which counts as 0, so the first flip gives 1 and the second returns
    // to 0.
    S::SetLoopsPause();
    EXPECT_EQ(S::Stored(S::LoopsPauseKey), 1);
    EXPECT_TRUE(RemoteKeys::LoopsPauseDefault);
    S::SetLoopsPause();
    EXPECT_EQ(S::Stored(S::LoopsPauseKey), 0);
    EXPECT_FALSE(RemoteKeys::LoopsPauseDefault);
    // Any stored value other than 0 flips to 0.
    Prefs().SetInt(S::FFWToggleKey, 5);
    S::SetFFWToggle();
    EXPECT_EQ(S::Stored(S::FFWToggleKey), 0);
}

TEST_F(DebugRemoteConfigSettingsTest, ReloadAppliesStoredValuesExceptTheRope) {
    // Written straight to the store, past the setters, so the flags are still off when the reload
    // begins.
    Prefs().SetInt(S::LoopsKey, 2);
    Prefs().SetInt(S::SpeedKey, 3);
    Prefs().SetInt(S::RopeKey, 1);
    Prefs().SetInt(S::LevelPrepKey, 1);
    Prefs().SetInt(S::LoopsPauseKey, 0);
    Prefs().SetInt(S::FFWToggleKey, 1);
    Prefs().SetInt(S::LevelPrepImprovedKey, 1);
    S::LoadRemoteConfigSettings();
    // Loops 2 gives position 1, speed 3 position 4, and the three ones at the end positions 6, 8
    // and 9. The rope's position 5 stays off despite its stored 1, and the pause at 7 is off
    // because 0 is stored.
    EXPECT_EQ(Defaults(), (std::array<bool, 10>{0, 1, 0, 0, 1, 0, 1, 0, 1, 1}));
    // The reload skips the rope's flag but does not erase its stored choice.
    EXPECT_EQ(S::Stored(S::RopeKey), 1);
}

}  // namespace
}  // namespace game
