/*
 * Runs the debug commands by name, as a console would, and checks their effect on progress,
 * preferences, time scale and the active scene. Small scenes that just count their builds make
 * reloads visible. The command registry, the time scale and the progress store are shared by the
 * whole process, so the fixture resets them around each test. A last test works on the paint tuner
 * directly, without commands or progress.
 */
#include "game/UI/DebugActions.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Debug/DebugCommands.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Testing/TestLoop.h"
#include "game/Data/DebugingConstants.h"
#include "game/Data/LevelData.h"
#include "game/UI/DebugPaintSettings.h"
#include "game/UI/DebugUI.h"
#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace game {
namespace {

// Counts how often each scene is built, so reloads show.
class DebugActionsTest : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        for (const char* name : {"MenuScene", "DailyReward", "LoadingScene"})
            loop.engine().RegisterScene(name, [this, name] { ++builds[name]; });
        // Drops commands left by earlier tests before registering. The scenes above must be
        // registered first, because Register offers shortcuts only for scenes the engine already
        // knows.
        ds::DebugCommands::Instance().Clear();
        DebugActions::Register();
        loop.engine().LoadSceneNow("MenuScene");
        // Loading the menu counted as a build, so the counts start again from zero here.
        builds.clear();
    }
    void TearDown() override {
        ds::DebugCommands::Instance().Clear();
        // A command or a test may have changed the global time scale, which would alter the frame
        // times of later tests.
        ds::Time::SetTimeScale(1.0f);
        ProgressFixture::TearDown();
    }

    // Runs a command that must succeed, then steps one frame so that a scene load it asked for has
    // taken place before the caller checks. Commands meant to fail have to go to the registry
    // directly.
    std::string Run(const std::string& name, const std::string& arg = "") {
        const auto result = ds::DebugCommands::Instance().Run(name, arg);
        EXPECT_TRUE(result.ok) << name << ": " << result.text;
        loop.Step();
        return result.text;
    }

    ds::TestLoop loop;
    std::map<std::string, int> builds;
};

TEST_F(DebugActionsTest, LevelJumpsMoveTheLevelAndReloadTheScene) {
    struct Case {
        int start;
        const char* command;
        int level;
        int reloads;
    };
    // Level 0 is the floor, yet going down from it still reloads. The reset to level 0 is the
    // exception that changes the level without a reload.
    const Case cases[] = {
        {0, "level-down", 0, 1},   {4, "level-down", 3, 1},    {4, "level-up", 5, 1},
        {4, "level-up-30", 34, 1}, {9, "reset-level-0", 0, 0},
    };
    for (const Case& c : cases) {
        ProgressHelper::Instance().SetCurrentLevel(c.start);
        builds.clear();
        Run(c.command);
        EXPECT_EQ(ProgressHelper::Instance().CurrentLevel(), c.level) << c.command;
        // The preference is read as well, to show that the new level was stored and not just kept
        // in memory.
        EXPECT_EQ(Prefs().GetInt(ProgressHelper::CURRENT_LEVEL_KEY), c.level) << c.command;
        // Indexing the map adds a missing scene with 0, which is the value wanted when nothing was
        // reloaded.
        EXPECT_EQ(builds["MenuScene"], c.reloads) << c.command;
    }
}

TEST_F(DebugActionsTest, CoinsStatusAndSceneShortcuts) {
    ProgressHelper::Instance().SetCoins(50);
    ProgressHelper::Instance().SetCurrentLevel(2);
    Run("add-coins");
    // 50 plus the 100000 that the command adds.
    EXPECT_EQ(ProgressHelper::Instance().Coins(), 100050);
    const std::string status = Run("status");
    // The status counts levels from one, so the stored level 2 reads as 3. Searching backwards
    // from position 0 makes this a prefix test.
    EXPECT_EQ(status.rfind("Current Level:3\nLevel Number: ", 0), 0u) << status;
    EXPECT_NE(status.find("\nCoins:100050\nFloor item:"), std::string::npos) << status;

    // The game scene is not registered here, so it has no shortcut.
    EXPECT_FALSE(ds::DebugCommands::Instance().Has("main-scene"));
    // Set away from 1 so that the shortcut's return to normal speed can be seen.
    ds::Time::SetTimeScale(2.0f);
    Run("daily-reward");
    EXPECT_EQ(loop.engine().ActiveScene().name(), "DailyReward");
    EXPECT_FLOAT_EQ(ds::Time::TimeScale(), 1.0f);
    Run("reload-level");
    // One build from the shortcut and one from the reload.
    EXPECT_EQ(builds["DailyReward"], 2);
}

TEST_F(DebugActionsTest, ResetProgressWipesThePreferencesAndRestarts) {
    ProgressHelper::Instance().SetCoins(900);
    // A key that is not written through ProgressHelper here, to show that the reset covers the
    // whole store and not just the balance.
    Prefs().SetString("GALLERY", "[1]");
    Run("reset-progress");
    EXPECT_FALSE(Prefs().HasKey("GALLERY"));
    // The instance is fetched again after the command; a reference kept from before the restart
    // might no longer be valid.
    EXPECT_EQ(ProgressHelper::Instance().Coins(), 0);
    EXPECT_EQ(loop.engine().ActiveScene().name(), "LoadingScene");
}

TEST_F(DebugActionsTest, BadArgumentsAreRefused) {
    for (const auto& [name, arg] : std::vector<std::pair<std::string, std::string>>{
             {"set-speed", "4"},
             {"set-speed", ""},
             {"set-loops", "x"},
             {"tuner-set", "holes"},
             {"tuner-set", "nozzles 2"},
         }) {
        // Calls the registry itself, since the Run helper would report the refusal as a failure.
        const auto result = ds::DebugCommands::Instance().Run(name, arg);
        EXPECT_FALSE(result.ok) << name << " " << arg;
    }
    // A refused speed must not leave a value behind in the store.
    EXPECT_FALSE(Prefs().HasKey("RemoteConfig-SpeedSetting"));
}

TEST(DebugPaintSettingsTest, LoadsFromTheRowAndShowsThePaletteRowPastOneHole) {
    ds::TestLoop loop;
    auto& tuner = ds::GameObject::Create("Tuner").AddComponent<DebugPaintSettings>();
    LevelData row;
    row.numberOfHoles = 1;
    row.colorpaletteid = 5;
    row.splatterFrequency = 1.25f;
    row.loopCount = 12;
    row.colorBlendDuration = 0.5f;
    tuner.LoadFrom(row);
    // Time scale 2 is not set on the row: it comes with the default level type, while CrazyCool
    // brings 1.5.
    EXPECT_FLOAT_EQ(tuner.Value(DebugPaintSettings::TimeScale), 2.0f);
    EXPECT_FLOAT_EQ(tuner.Value(DebugPaintSettings::SplatterFrequency), 1.25f);
    EXPECT_EQ(tuner.Label(DebugPaintSettings::LoopCount), "12");
    EXPECT_EQ(tuner.Label(DebugPaintSettings::ColorBlendDuration), "0.5");
    row.levelType = LevelType::CrazyCool;
    tuner.LoadFrom(row);
    EXPECT_FLOAT_EQ(tuner.Value(DebugPaintSettings::TimeScale), 1.5f);
    // For CrazyCool the row's 1.25 is replaced by 3.5, so the level type wins over the row.
    EXPECT_FLOAT_EQ(tuner.Value(DebugPaintSettings::SplatterFrequency), 3.5f);

    // 1.9 still hides the row: the slider value is not rounded up, and two full holes are needed.
    for (const auto& [holes, shown] :
         std::vector<std::pair<float, bool>>{{1.0f, false}, {1.9f, false}, {2.0f, true}}) {
        tuner.SetValue(DebugPaintSettings::NumberOfHoles, holes);
        EXPECT_EQ(tuner.IsPaletteRowShown(), shown) << holes;
    }
    // Without a session controller applying only closes the tuner.
    tuner.OpenPaintSettings();
    tuner.ApplyPaintSettings();
    EXPECT_FALSE(tuner.IsOpen());
    EXPECT_FALSE(tuner.IsApplying());
}

}  // namespace
}  // namespace game
