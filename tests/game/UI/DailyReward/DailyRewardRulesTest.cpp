/*
 * Checks the wheel drawing and the spin arithmetic without a scene. Wheels are drawn from fixed
 * seeds and every slot is held against the limits for its spin count, its unlockable candidates
 * and the daily loops already won. Totals over many rounds then show that an allowed kind of slot
 * really turns up.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Core/Random.h"
#include "game/UI/DailyReward/DailyRewardRules.h"

namespace game {
namespace {

// Many drawn wheels keep the rules: distinct names, item and loops slots within the limits of
// the spin, coins as the falling multiplier times 1..9.
TEST(DailyRewardRules, WheelsKeepTheirLimitsSpinAfterSpin) {
    struct Case {
        // Spins and dailyLoops go into the draw; the other three are the expected limits. The coin
        // multiplier starts at 50 and drops by one a spin, with 1 as its floor: 50, 49, 48 and,
        // after 60 spins, 1.
        int spins, dailyLoops, maxItems, maxLoops, multiplier;
        std::vector<std::string> candidates;
    };
    const std::vector<std::string> three = {"bucket12", "bucket15", "bucket15_2"};
    const DailyRewardSettings settings;
    for (const Case& c :
         {Case{0, 1, 2, 1, 50, three}, Case{1, 1, 1, 0, 49, three}, Case{2, 1, 0, 0, 48, three},
          Case{0, 10, 0, 0, 50, {}}, Case{60, 0, 0, 0, 1, three}}) {
        ds::Random::InitState(11);
        int itemsSeen = 0, loopsSeen = 0;
        for (int round = 0; round < 200; ++round) {
            const auto wheel =
                DailyRewardRules::DrawWheel(settings, c.spins, c.candidates, c.dailyLoops);
            ASSERT_EQ(wheel.size(), 8u);
            std::set<std::string> names;
            int items = 0, loops = 0;
            for (const DailyRewardItem& slot : wheel) {
                names.insert(slot.Name);
                if (slot.Type == DailyRewardItemType::Item) {
                    ++items;
                    EXPECT_EQ(slot.Amount, 1);
                } else if (slot.Type == DailyRewardItemType::Loops) {
                    ++loops;
                    EXPECT_EQ(slot.Name, "1-loops");
                    EXPECT_EQ(slot.Amount, 3);
                } else {
                    // With multiplier 50 the amounts run from 50 to 450 in steps of 50.
                    EXPECT_EQ(slot.Amount % c.multiplier, 0);
                    EXPECT_GE(slot.Amount / c.multiplier, 1);
                    EXPECT_LE(slot.Amount / c.multiplier, 9);
                    EXPECT_EQ(slot.Name, std::to_string(slot.Amount) + "-coins");
                }
            }
            // Coin names carry their amount, so distinct names also mean distinct amounts. A wheel
            // of eight coin slots therefore uses eight of the nine possible multiples.
            EXPECT_EQ(names.size(), 8u) << "spins " << c.spins;
            EXPECT_LE(items, c.maxItems);
            EXPECT_LE(loops, c.maxLoops);
            itemsSeen += items;
            loopsSeen += loops;
        }
        // The limits are reached, not just respected.
        EXPECT_EQ(itemsSeen > 0, c.maxItems > 0) << "spins " << c.spins;
        EXPECT_EQ(loopsSeen > 0, c.maxLoops > 0) << "spins " << c.spins;
    }
}

// Seven turns are 7 * 360 = 2520 degrees and each of the eight slots takes 45, so slot 6 ends at
// 2520 - 270 = 2250. The time is the angle over 720 degrees a second: 3.5 and 3.125 seconds.
TEST(DailyRewardRules, SpinsEndSevenTurnsPastTheTarget) {
    EXPECT_FLOAT_EQ(DailyRewardRules::TargetAngle(0), 2520.0f);
    EXPECT_FLOAT_EQ(DailyRewardRules::TargetAngle(6), 2250.0f);
    EXPECT_FLOAT_EQ(DailyRewardRules::SpinSeconds(2520.0f), 3.5f);
    EXPECT_FLOAT_EQ(DailyRewardRules::SpinSeconds(2250.0f), 3.125f);
}

}  // namespace
}  // namespace game
