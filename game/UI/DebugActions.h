#pragma once

namespace game {

// Registers the tester actions as named debug commands (ds::DebugCommands): what the debug
// panel's buttons do, and what `--debug-command` and the drive scripts' `debug` invoke.
class DebugActions {
public:
    static void Register();

    static void DecreaseLevel();
    static void IncreaseLevel();
    static void IncreaseMultipleLevels();
    static void ResetToLevel0();
    static void ResetProgress();
    static void Add1000Coins();
    static void NextLanguage();
    static void ReloadLevel();
    static void LoadMenuScene();
    static void LoadDailyReward();

    static constexpr int kMultipleLevels = 30;
    // One hundred thousand, though the button's name says a thousand.
    static constexpr int kCoins = 100000;
};

}  // namespace game
