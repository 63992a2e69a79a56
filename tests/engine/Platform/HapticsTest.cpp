/*
 * Checks Haptics through the log it keeps of played effects, which lets the tests run without a
 * device. Play and Vibrate append to that log in call order, Played reads it and ClearPlayed
 * empties it. The second test checks the fixed strength and length given for each kind.
 */
#include "engine/Platform/Haptics.h"

#include <gtest/gtest.h>

namespace ds {
namespace {

using namespace std::chrono_literals;

TEST(HapticsTest, RecordsEveryEffectInOrderWithoutADevice) {
    Haptics haptics;
    haptics.Play(HapticKind::Selection);
    haptics.Play(HapticKind::MediumImpact);
    haptics.Vibrate(250ms);
    haptics.Play(HapticKind::Failure);
    haptics.Play(HapticKind::LightImpact);
    haptics.Play(HapticKind::LightImpact);
    haptics.Play(HapticKind::Success);
    haptics.Play(HapticKind::HeavyImpact);
    // A negative duration is still logged, but as 0 ms; it is the ninth event, index 8 below.
    haptics.Vibrate(-5ms);

    std::vector<HapticKind> kinds;
    for (const HapticEvent& event : haptics.Played()) kinds.push_back(event.kind);
    // The two equal light impacts in a row stay separate entries.
    EXPECT_EQ(kinds, (std::vector<HapticKind>{
                         HapticKind::Selection, HapticKind::MediumImpact, HapticKind::Vibrate,
                         HapticKind::Failure, HapticKind::LightImpact, HapticKind::LightImpact,
                         HapticKind::Success, HapticKind::HeavyImpact, HapticKind::Vibrate}));
    EXPECT_EQ(haptics.Played()[2].duration, 250ms);
    EXPECT_EQ(haptics.Played()[8].duration, 0ms);
    haptics.ClearPlayed();
    EXPECT_TRUE(haptics.Played().empty());
}

TEST(HapticsTest, ImpactsGrowStrongerFromLightToHeavy) {
    EXPECT_LT(Haptics::Strength(HapticKind::LightImpact),
              Haptics::Strength(HapticKind::MediumImpact));
    EXPECT_LT(Haptics::Strength(HapticKind::MediumImpact),
              Haptics::Strength(HapticKind::HeavyImpact));
    for (HapticKind kind :
         {HapticKind::Selection, HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact,
          HapticKind::MediumImpact, HapticKind::HeavyImpact, HapticKind::Vibrate}) {
        // Strength lies above 0 and at most 1, and no kind has a zero length, so each one can be
        // felt.
        EXPECT_GT(Haptics::Strength(kind), 0.0f);
        EXPECT_LE(Haptics::Strength(kind), 1.0f);
        EXPECT_GT(Haptics::Length(kind).count(), 0);
    }
}

}  // namespace
}  // namespace ds
