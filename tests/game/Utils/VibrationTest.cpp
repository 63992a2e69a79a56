/*
 * Checks which haptic patterns the vibration facade plays, using the fixture's record of played
 * haptics. A stored player switch gates the calls, and timed vibration is a train of light pulses
 * spread over later frames. The last test checks that the facade object outlives a scene load.
 */
#include "game/Utils/Vibration.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Data/PlayerSettingsManager.h"
#include "tests/game/Sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using ds::HapticKind;
using Kinds = std::vector<HapticKind>;

class VibrationTest : public test::SoundFixture {};

struct Feeling {
    void (Vibration::*operation)();
    HapticKind kind;
};
// Pairs each operation with the one pattern it must play; a new operation is covered by adding a
// row.
const Feeling kFeelings[] = {
    {&Vibration::Vibrate, HapticKind::Vibrate},
    {&Vibration::VibrateLow, HapticKind::LightImpact},
    {&Vibration::VibrateHeavy, HapticKind::HeavyImpact},
    {&Vibration::VibrateForButton, HapticKind::MediumImpact},
    {&Vibration::VibrateFailed, HapticKind::Failure},
    {&Vibration::VibrateWin, HapticKind::Success},
    {&Vibration::VibrateForSelection, HapticKind::Selection},
};

TEST_F(VibrationTest, EachFeelingPlaysItsPatternOnlyWhileTheSwitchIsOn) {
    Vibration& vibration = Vibration::Instance();
    for (const Feeling& f : kFeelings) {
        // The record accumulates, so it is cleared before both halves; otherwise the pulse from
        // the enabled half would fail the check for silence.
        ds::Haptics::Instance().ClearPlayed();
        PlayerSettingsManager::SetIsVibrationOn(true);
        (vibration.*f.operation)();
        EXPECT_EQ(PlayedHaptics(), Kinds{f.kind}) << static_cast<int>(f.kind);

        ds::Haptics::Instance().ClearPlayed();
        PlayerSettingsManager::SetIsVibrationOn(false);
        (vibration.*f.operation)();
        EXPECT_TRUE(PlayedHaptics().empty()) << static_cast<int>(f.kind);
    }
}

TEST_F(VibrationTest, AMissingSwitchTurnsAllOnAndVibrates) {
    // Sound is stored as off to show that a missing vibration key resets the other switches too:
    // this 0 becomes 1.
    Prefs().SetInt("IsSoundOn", 0);
    ASSERT_FALSE(Prefs().HasKey("IsVibrationOn"));
    Vibration::Instance().VibrateWin();
    EXPECT_EQ(PlayedHaptics(), Kinds{HapticKind::Success});
    for (const char* key : {"IsMusicOn", "IsSoundOn", "IsVibrationOn"})
        EXPECT_EQ(Prefs().GetInt(key, -1), 1) << key;
}

TEST_F(VibrationTest, DurationGivesATrainOfLightImpactsFiftyMillisecondsApart) {
    struct Case {
        double duration;
        int pulses;
    };
    // One pulse per full 50 ms, so 0.12 s gives 2, and zero or negative durations give none. In
    // doubles 0.15 / 0.05 falls just below 3, so plain truncation would wrongly give 2.
    for (const Case& c : {Case{0.12, 2}, Case{0.04, 0}, Case{0.15, 3}, Case{0.05, 1}, Case{0.0, 0},
                          Case{-1.0, 0}}) {
        EXPECT_EQ(Vibration::PulseCount(c.duration), c.pulses) << c.duration;
    }

    // Real time: the train keeps its pace while the game is paused.
    ds::Time::SetTimeScale(0.0f);
    // Two pulses are due: the first plays at once, without a step, and the second at 0.05 s, so it
    // is absent at 0.04 s and present at 0.06 s.
    Vibration::Instance().VibrateForDuration(0.12);
    EXPECT_EQ(PlayedHaptics(), Kinds{HapticKind::LightImpact});
    loop.Step(1, 0.04);
    EXPECT_EQ(PlayedHaptics().size(), 1u);
    // The switch is read once, at the start of the train.
    PlayerSettingsManager::SetIsVibrationOn(false);
    loop.Step(1, 0.02);
    EXPECT_EQ(PlayedHaptics(), (Kinds{HapticKind::LightImpact, HapticKind::LightImpact}));
    // Another half second brings no third pulse, so the train ends at its count.
    loop.Step(10, 0.05);
    EXPECT_EQ(PlayedHaptics().size(), 2u);

    Vibration::Instance().VibrateForDuration(1.0);
    loop.Step(10, 0.05);
    EXPECT_EQ(PlayedHaptics().size(), 2u) << "switched off before the train";
}

TEST_F(VibrationTest, OneFacadeSurvivesSceneLoads) {
    loop.engine().RegisterScene("Menu", [] { ds::GameObject::Create("MenuRoot"); });
    Vibration& vibration = Vibration::Instance();
    loop.engine().LoadScene("Menu");
    loop.Step();
    // Stops the test here if the load destroyed the facade, before the reference taken earlier is
    // used again.
    ASSERT_TRUE(Vibration::Exists());
    EXPECT_EQ(&Vibration::Instance(), &vibration);
    EXPECT_EQ(&vibration.gameObject().scene(), &loop.engine().PersistentScene());
}

}  // namespace
}  // namespace game
