/*
 * Provides the debug commands and the actions behind them. Register ties names to functions in the
 * engine's command table; a command then changes saved progress, the remote-config overrides or
 * the paint tuner, or loads a scene. Level changes follow one order: store the new level, refresh
 * the panel's text, then reload the scene so that it starts from the stored value. Bad arguments
 * and a missing panel or tuner are reported by throwing, with a message that says what was wanted.
 */
#include "game/UI/DebugActions.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Debug/DebugCommands.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelDump.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Localization/Localization.h"
#include "game/UI/DebugPaintSettings.h"
#include "game/UI/DebugRemoteConfigSettings.h"
#include "game/UI/DebugUI.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace game {

namespace {

// The actions also work without a panel, so a missing one is ignored here, while Panel throws.
void Refresh() {
    if (DebugUI* ui = DebugUI::Instance())
        ui->RefreshText();
}

// Loads the active scene again; before the first scene there is nothing to reload.
void ReloadActiveScene() {
    const std::string& name = ds::SceneManager::ActiveScene().name();
    if (ds::Engine::Instance().HasScene(name))
        ds::SceneManager::LoadScene(name);
}

// Leaving a sped-up or paused level must not carry its time scale into the next scene, and the
// panel is hidden so that it does not cover that scene.
void LoadSceneAtNormalSpeed(const char* scene) {
    ds::SceneManager::LoadScene(scene);
    ds::Time::SetTimeScale(1.0f);
    if (DebugUI* ui = DebugUI::Instance())
        ui->Hide();
}

// The whole argument has to be a number. For "12x" the parse stops at the x and the end check
// fails; a leading space or plus sign and a value too large for int are refused as well. A
// negative number passes here and is left to the caller.
int IntArgument(const std::string& arg) {
    int value = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
    if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size())
        throw std::invalid_argument("wants a whole number, not '" + arg + "'");
    return value;
}

// An override value inside 0..max.
int ChoiceArgument(const std::string& arg, int max) {
    const int value = IntArgument(arg);
    if (value < 0 || value > max)
        throw std::invalid_argument("wants 0 to " + std::to_string(max));
    return value;
}

// For commands that cannot work without the panel: they stop with this message instead of passing
// a null pointer on.
DebugUI& Panel() {
    if (DebugUI* ui = DebugUI::Instance())
        return *ui;
    throw std::runtime_error("the debug panel is not running");
}

DebugPaintSettings& Tuner() {
    if (DebugPaintSettings* tuner = DebugPaintSettings::Instance())
        return *tuner;
    throw std::runtime_error("the paint tuner is not running");
}

using Action = void (*)();

// Wraps an action that takes no argument: whatever is typed after the name is ignored and the
// reply is empty. Action is a plain function pointer, so a lambda passed here cannot capture
// anything.
void Add(const char* name, const char* help, Action action) {
    ds::DebugCommands::Instance().Register(name, help, [action](const std::string&) {
        action();
        return std::string();
    });
}

// The setter runs only after the range check, so a refused value leaves the override as it was.
// With a max of 2 the values 0, 1 and 2 pass and 3 throws.
void AddChoice(const char* name, const char* help, int max, void (*setter)(int)) {
    ds::DebugCommands::Instance().Register(name, help, [max, setter](const std::string& arg) {
        setter(ChoiceArgument(arg, max));
        return std::string();
    });
}

std::string RemoteDefaultsText() {
    auto b = [](bool value) { return value ? "true" : "false"; };
    // The first piece is made a std::string so that the pointers after it are joined as text.
    return std::string("loops: rv=") + b(RemoteKeys::LoopsButtonRVDefault) +
           " coins=" + b(RemoteKeys::LoopsButtonCoinsDefault) +
           "\nspeed: 1=" + b(RemoteKeys::BucketSpeed1Default) +
           " 2=" + b(RemoteKeys::BucketSpeed2Default) + " 3=" + b(RemoteKeys::BucketSpeed3Default) +
           "\nrope: short=" + b(RemoteKeys::RopeShortDefault) +
           "\nlevel preparation=" + b(RemoteKeys::ExtendedLevelPreparationDefault) +
           " improved=" + b(RemoteKeys::LevelPrepImprovedDefault) +
           "\nloops pause=" + b(RemoteKeys::LoopsPauseDefault) +
           "\nfast-forward toggle=" + b(RemoteKeys::FFWToggleDefault);
}

// The set commands need a number and the toggle commands take none. Each max must agree with the
// choices listed in its help text, since only the max is checked.
void RegisterOverrides() {
    using S = DebugRemoteConfigSettings;
    AddChoice("set-loops", "Loops override: 0 none, 1 video, 2 coins", 2, &S::SetLoopsSetting);
    AddChoice("set-speed", "Speed override: 0 none, 1, 2 or 3", 3, &S::SetSpeedSetting);
    AddChoice("set-rope", "Rope override: 0 normal, 1 short", 1, &S::SetRopeSetting);
    Add("toggle-level-prep", "Flip the level-preparation override", &S::SetLevelPrep);
    Add("toggle-loops-pause", "Flip the loops-pause override", &S::SetLoopsPause);
    Add("toggle-ffw", "Flip the fast-forward override", &S::SetFFWToggle);
    Add("toggle-level-prep-improved", "Flip the improved-preparation override",
        &S::SetLevelPrepImproved);
}

void RegisterTuner() {
    auto& commands = ds::DebugCommands::Instance();
    commands.Register("tuner-load", "Fill the paint tuner from the current level",
                      [](const std::string&) {
                          Tuner().LoadPaintSettings();
                          return std::string();
                      });
    // The argument is split at its first space: "NAME 0.5" gives the name and "0.5". A second
    // space would stay in front of the number and make the parse fail.
    commands.Register("tuner-set", "Set a tuner slider: NAME VALUE", [](const std::string& arg) {
        const auto space = arg.find(' ');
        const std::string name = arg.substr(0, space);
        const auto slider = DebugPaintSettings::Find(name);
        // Without a space the whole argument was taken as the name, so a known slider with no
        // value is refused here too.
        if (slider == DebugPaintSettings::SliderCount || space == std::string::npos)
            throw std::invalid_argument("wants a slider name and a value");
        const std::string number = arg.substr(space + 1);
        float value = 0.0f;
        // As in IntArgument, the number has to use up the rest of the text; an empty rest is an
        // error as well.
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || end != number.data() + number.size())
            throw std::invalid_argument("'" + number + "' is not a number");
        Tuner().SetValue(slider, value);
        // Replies with the slider's label, read after the change.
        return Tuner().Label(slider);
    });
    commands.Register("tuner-apply", "Reload the game scene with the tuner's values",
                      [](const std::string&) {
                          Tuner().ApplyPaintSettings();
                          return std::string();
                      });
}

}  // namespace

void DebugActions::DecreaseLevel() {
    // This step also reloads the level list before the level is changed, which the steps upward do
    // not do.
    LevelDataProvider::ReloadLevels();
    ProgressHelper& progress = ProgressHelper::Instance();
    // At level 0 the result stays 0, and the scene is still reloaded.
    progress.SetCurrentLevel(std::max(0, progress.CurrentLevel() - 1));
    Refresh();
    ReloadActiveScene();
}

// No upper bound is applied here; the number is handed to ProgressHelper as it is.
void DebugActions::IncreaseLevel() {
    ProgressHelper& progress = ProgressHelper::Instance();
    progress.SetCurrentLevel(progress.CurrentLevel() + 1);
    Refresh();
    ReloadActiveScene();
}

void DebugActions::IncreaseMultipleLevels() {
    ProgressHelper& progress = ProgressHelper::Instance();
    // The step is kMultipleLevels; the name and help text of level-up-30 repeat it as thirty and
    // have to follow a change.
    progress.SetCurrentLevel(progress.CurrentLevel() + kMultipleLevels);
    Refresh();
    ReloadActiveScene();
}

// Changes the stored level and the panel's text only. The running scene goes on as it is until
// something loads it again.
void DebugActions::ResetToLevel0() {
    ProgressHelper::Instance().SetCurrentLevel(0);
    Refresh();
}

void DebugActions::ResetProgress() {
    ProgressHelper::Instance().ResetProgress();
    // Goes to the loading scene rather than reloading the active one, so the game starts over from
    // there without the old progress.
    ds::SceneManager::LoadScene("LoadingScene");
}

void DebugActions::Add1000Coins() {
    ProgressHelper& progress = ProgressHelper::Instance();
    // The amount is kCoins; the help text of add-coins states it as 100000 and has to follow a
    // change.
    progress.SetCoins(progress.Coins() + kCoins);
    Refresh();
}

void DebugActions::NextLanguage() {
    Localization& localization = Localization::Instance();
    localization.SetCurrentLanguageId(
        Localization::NextLanguageId(localization.CurrentLanguageId()));
    Refresh();
}

void DebugActions::ReloadLevel() {
    ReloadActiveScene();
}

void DebugActions::LoadMenuScene() {
    LoadSceneAtNormalSpeed("MenuScene");
}

void DebugActions::LoadDailyReward() {
    LoadSceneAtNormalSpeed("DailyReward");
}

// Fills the command table. The scenes must be known to the engine before this runs, because the
// commands that open a scene are added only if it exists at this moment.
void DebugActions::Register() {
    auto& commands = ds::DebugCommands::Instance();
    commands.Register("status", "The panel's status text",
                      [](const std::string&) { return DebugUI::UpdateDebugText(); });
    Add("level-down", "Previous level (not below the first), reload the scene", &DecreaseLevel);
    Add("level-up", "Next level, reload the scene", &IncreaseLevel);
    Add("level-up-30", "Thirty levels on, reload the scene", &IncreaseMultipleLevels);
    Add("reset-level-0", "Back to the first level, no reload", &ResetToLevel0);
    Add("reset-progress", "Delete all saved progress and restart", &ResetProgress);
    Add("add-coins", "Add 100000 coins", &Add1000Coins);
    Add("next-language", "Switch to the next language", &NextLanguage);
    Add("reload-level", "Load the active scene again", &ReloadLevel);
    ds::Engine& engine = ds::Engine::Instance();
    if (engine.HasScene("MenuScene"))
        Add("menu-scene", "Go to the menu", &LoadMenuScene);
    if (engine.HasScene("DailyReward"))
        Add("daily-reward", "Go to the daily wheel", &LoadDailyReward);
    // A lambda without captures converts to Action, so this needs no named method.
    if (engine.HasScene("MainScene"))
        Add("main-scene", "Go to the game scene", [] { LoadSceneAtNormalSpeed("MainScene"); });
    commands.Register("reload-remote-tables", "Fetch levels, store items and palettes again",
                      [](const std::string&) {
                          Panel().ReloadRemoteLevels();
                          return std::string();
                      });
    commands.Register("level-row", "The current level row with what preparation chose",
                      [](const std::string&) {
                          const auto row = ProgressHelper::Instance().GetCurrentLevel();
                          // With no current level the reply is the word null instead of a row.
                          return row ? LevelDump::Row(*row) : std::string("null");
                      });
    commands.Register("clear-log", "Empty the on-screen log", [](const std::string&) {
        Panel().ClearLog();
        return std::string();
    });
    commands.Register("remote-defaults", "The remote-config defaults the overrides rewrite",
                      [](const std::string&) { return RemoteDefaultsText(); });
    commands.Register("show-panel",
                      "Open the panel, with any of: overrides, tuner, log (for screenshots)",
                      [](const std::string& arg) {
                          DebugUI& panel = Panel();
                          // The panel opens before the words are read, so an empty argument shows
                          // the panel alone.
                          panel.Show();
                          std::istringstream words(arg);
                          // Views open one by one in the order given. For "tuner abc" the panel
                          // and the tuner are already open when the unknown word throws.
                          for (std::string view; words >> view;) {
                              if (view == "overrides")
                                  panel.ShowRemoteConfigSettings();
                              else if (view == "tuner")
                                  panel.ShowPaintSettings();
                              else if (view == "log")
                                  panel.ShowDebugLog();
                              else
                                  throw std::invalid_argument("no view '" + view + "'");
                          }
                          return std::string();
                      });
    RegisterOverrides();
    RegisterTuner();
}

}  // namespace game
