/*
 * Checks how the music, sound and vibration switches are read from and written to the stored
 * preferences. The three act as a group when one key is absent and separately once all are
 * present.
 */
#include "game/Data/PlayerSettingsManager.h"

#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class PlayerSettingsManagerTest : public test::ProgressFixture {};

TEST_F(PlayerSettingsManagerTest, AnAbsentSwitchTurnsAllThreeOn) {
    // Sound and vibration are stored as off and music is left absent. Reading music first finds
    // the gap and turns all three on, overwriting the stored zeros.
    Prefs().SetInt("IsSoundOn", 0);
    Prefs().SetInt("IsVibrationOn", 0);
    EXPECT_TRUE(PlayerSettingsManager::IsMusicOn());
    EXPECT_TRUE(PlayerSettingsManager::IsSoundOn());
    EXPECT_TRUE(PlayerSettingsManager::IsVibrationOn());
    EXPECT_EQ(Prefs().GetInt("IsSoundOn"), 1);
}

TEST_F(PlayerSettingsManagerTest, SwitchesStoreOneOrZeroAndOnlyOneReadsAsOn) {
    PlayerSettingsManager::SetIsMusicOn(false);
    PlayerSettingsManager::SetIsSoundOn(true);
    PlayerSettingsManager::SetIsVibrationOn(false);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Prefs().GetInt("IsMusicOn", -1), 0);
    EXPECT_EQ(Prefs().GetInt("IsSoundOn", -1), 1);
    EXPECT_FALSE(PlayerSettingsManager::IsMusicOn());
    EXPECT_TRUE(PlayerSettingsManager::IsSoundOn());
    EXPECT_FALSE(PlayerSettingsManager::IsVibrationOn());

    // A present key is taken as it is: any value but 1 is off, and nothing is reset.
    Prefs().SetInt("IsMusicOn", 2);
    EXPECT_FALSE(PlayerSettingsManager::IsMusicOn());
    EXPECT_EQ(Prefs().GetInt("IsVibrationOn", -1), 0);

    PlayerSettingsManager::SetLastSeenCollectionItemLevel(14);
    EXPECT_EQ(Prefs().GetInt("LastSeenCollectionItemLevel"), 14);
}

}  // namespace
}  // namespace game
