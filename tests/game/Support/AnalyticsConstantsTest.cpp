/*
 * Pins the analytics text of three level types; CrazyCool is reported as "vipLevel", unlike its
 * own name.
 */
#include "game/Data/AnalyticsConstants.h"

#include <gtest/gtest.h>

using namespace game;

TEST(AnalyticsConstantsTest, LevelTypeValues) {
    EXPECT_EQ(GetLevelTypeValue(LevelType::Normal), "normal");
    EXPECT_EQ(GetLevelTypeValue(LevelType::Bonus), "bonus");
    EXPECT_EQ(GetLevelTypeValue(LevelType::CrazyCool), "vipLevel");
}
