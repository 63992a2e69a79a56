/*
 * Turns the arguments into an AppOptions, applies what must be in place before the data folder is
 * read, and then prints a dump or hands over to RunGame. CLI11 fills the options through
 * references while it parses, and the replay subcommand leaves right after that. For the rest the
 * order matters: data folder first, then the checks of entries and files, then the preference
 * writes, then the dumps and the game. An input refused by those checks ends the run with code 2
 * before a preference is written.
 */
#include "app/CommandLine.h"

#include "app/AppOptions.h"
#include "app/GameRunner.h"
#include "app/ReplayCommand.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/PreferenceSeeds.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/SystemInfo.h"
#include "game/Data/DeploymentSettings.h"
#include "game/Data/LevelDump.h"
#include "game/Services/LocalRemoteValues.h"
#include "game/Services/LocalServices.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace ds::app {

namespace {

// CLI11 keeps references to the fields of o, so o must live until the parse is done; an option not
// given leaves its default. A new option that only sets where or how the game runs also belongs in
// kSettings below.
void AddOptions(CLI::App& cli, AppOptions& o) {
    cli.add_option("--data-dir", o.dataDir,
                   "Persistent data folder (default: the per-user folder)");
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--autoplay", o.autoplay, "Play N levels with scripted throws, then exit");
    cli.add_option("--screenshot", o.screenshot, "Write the last rendered frame as PNG");
    cli.add_option("--frames", o.frames, "Frames to run before exiting (with --screenshot)");
    cli.add_option("--window", o.window, "Window size WxH, e.g. 540x960");
    // An argument such as 0,80,0,40 is split at the commas into four values. Another count is
    // refused, so safeArea is either empty or complete, which is what RunGame tests for.
    cli.add_option("--safe-area", o.safeArea,
                   "Screen edges the interface keeps clear, in pixels: LEFT,TOP,RIGHT,BOTTOM")
        ->delimiter(',')
        ->expected(4)
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Scene to open first");
    cli.add_option("--services", o.services, "Publisher services: local or null")
        ->check(CLI::IsMember({"local", "null"}));
    cli.add_option("--remote-config", o.remoteConfig, "JSON file of remote values");
    cli.add_option("--lang", o.language, "Language and region, e.g. de or pt-BR");
    cli.add_option("--level", o.level, "Start at this level index");
    cli.add_option("--seed", o.seed, "Seed of the global random generator");
    cli.add_option("--canvas-out", o.canvasOut, "Write the paint canvas as PNG at the end");
    cli.add_flag("--draw-all-frames", o.drawAllFrames,
                 "Headless autoplay: draw every frame, not only the captured ones");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print the preference store as JSON and exit");
    cli.add_option("--dump-level", o.dumpLevel, "Print the level row for INDEX as JSON and exit");
    cli.add_flag("--dump-levels", o.dumpLevels, "Print all level rows as JSON and exit");
    // One value per use, but repeatable: --set-pref a=1 --set-pref b=2 gives two entries. Without
    // expected(1) the vector would also swallow the arguments that follow, such as the address.
    cli.add_option("--set-pref", o.setPrefs,
                   "Write a preference first: KEY=VALUE, VALUE in JSON (3, '\"text\"', true)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--settings", o.settings,
                   "Deployment settings JSON (default: settings.json in the data folder)");
    // get_option throws for a name not yet added, so --autoplay has to be registered before this.
    cli.add_option("--drive", o.drive, "Run a UI script (tests/drive/README.md) and exit")
        ->excludes(cli.get_option("--autoplay"));
    cli.add_flag("--debug-tools", o.debugTools, "Debug button, panel and remote overrides");
    cli.add_option("--debug-command", o.debugCommands,
                   "Run a debug command before the first scene: NAME or \"NAME ARG\"")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // Without dashes this is a positional argument, and OnlySettings counts it as a task.
    cli.add_option("address", o.launchAddress, "Address the game was launched with");
}

// Whether every option given only sets where or how the game runs, none what it does.
bool OnlySettings(const CLI::App& cli) {
    static const char* const kSettings[] = {"--data-dir", "--services", "--remote-config",
                                            "--lang",     "--level",    "--seed",
                                            "--set-pref", "--settings"};
    for (const CLI::Option* option : cli.get_options()) {
        // Options not given are listed as well; with none given the result is true.
        if (option->count() == 0)
            continue;
        const std::string name = option->get_name();
        if (std::find(std::begin(kSettings), std::end(kSettings), name) == std::end(kSettings))
            return false;
    }
    return true;
}

// Loads the deployment settings: the named file, or settings.json in the data folder when
// present. False (after saying why) when the file cannot be used.
bool LoadDeploymentSettings(const std::string& named) {
    const std::filesystem::path file = named.empty()
                                           ? DataFolder::PathWithoutCreating() / "settings.json"
                                           : std::filesystem::path(named);
    std::error_code ignored;
    // symlink_status does not follow the link, so a settings.json that is a dangling link still
    // goes to Load instead of passing for absent. A named file skips this test and reaches Load
    // even when missing.
    if (named.empty() && !std::filesystem::exists(std::filesystem::symlink_status(file, ignored)))
        return true;
    std::vector<std::string> warnings;
    std::string error;
    auto settings = game::DeploymentSettings::Load(file, warnings, error);
    // Shown before the result is checked, so warnings found ahead of an error are not lost.
    for (const std::string& warning : warnings)
        std::cerr << "dripswing: " << file.string() << ": " << warning << "\n";
    if (!settings) {
        std::cerr << "dripswing: settings: " << error << "\n";
        return false;
    }
    game::DeploymentSettings::SetCurrent(std::move(*settings));
    return true;
}

// Reads the remote-values file once before the run, so a bad one is told at once: a named file
// that cannot be used stops the run; a bad one left in the data folder is only reported,
// because the game plays on without remote values as when a fetch fails.
bool CheckRemoteConfig(const std::string& named) {
    const std::filesystem::path file =
        named.empty()
            ? DataFolder::PathWithoutCreating() / game::LocalServices::kRemoteConfigFileName
            : std::filesystem::path(named);
    std::error_code ignored;
    if (!named.empty() &&
        !std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        std::cerr << "dripswing: --remote-config " << file.string() << ": does not exist\n";
        return false;
    }
    // Used for the check alone: the values are dropped on return, and RunGame passes the path on
    // to the services itself.
    game::LocalRemoteValues values;
    std::string error;
    if (values.LoadFile(file, &error))
        return true;
    std::cerr << "dripswing: " << (named.empty() ? "" : "--remote-config ") << file.string() << ": "
              << error << (named.empty() ? " (playing without remote values)\n" : "\n");
    return named.empty();
}

}  // namespace

int RunFromCommandLine(int argc, char** argv) {
    CLI::App cli{"Drip Swing: swing the paint can, drip the paint, fill your gallery."};
    cli.set_version_flag("--version", std::string("dripswing ") + DRIPSWING_VERSION);
    AppOptions options;
    AddOptions(cli, options);
    ReplayOptions replayOptions;
    CLI::App& replay = AddReplayCommand(cli, replayOptions);
    cli.footer(
        "Without options dripswing opens the game in a window; without a display it plays the\n"
        "next level headless and names the saved painting. --autoplay N plays N levels,\n"
        "--drive FILE plays a UI script, --screenshot FILE (with --frames and --window) writes\n"
        "a frame, --scene opens another scene, and --dump-prefs, --dump-level and\n"
        "--dump-levels print the saved state. 'dripswing replay FILE.png' re-simulates a\n"
        "gallery painting from the throw log it carries (replay --help).");
    // The macro returns from here on a parse error and for --help and --version, so nothing below
    // runs then.
    CLI11_PARSE(cli, argc, argv);
    if (replay.parsed())
        return RunReplay(replayOptions);
    // Needs the counts from the parse: --seed 7 alone gives true, --seed 7 --frames 10 gives
    // false.
    options.onlySettings = OnlySettings(cli);

    // Comes before the steps below because their default paths are taken from DataFolder.
    if (!options.dataDir.empty())
        DataFolder::SetPath(options.dataDir);
    if (!options.language.empty())
        SystemInfo::OverrideLanguage(options.language);
    if (!options.launchAddress.empty())
        SystemInfo::SetLaunchAddress(options.launchAddress);

    // Every entry is checked before any is written, so a typo leaves the store as it was.
    std::string seedError;
    const auto seeds = PreferenceSeeds::Parse(options.setPrefs, seedError);
    if (!seeds) {
        std::cerr << "dripswing: " << seedError << "\n";
        return 2;
    }
    if (!LoadDeploymentSettings(options.settings))
        return 2;
    // The dumps return before services start, so a bad remote file does not stop them.
    if (!options.dumpPrefs && !options.dumpLevel && !options.dumpLevels &&
        !CheckRemoteConfig(options.remoteConfig))
        return 2;
    // With no entries the store is not asked for here, which keeps a plain --dump-prefs a pure
    // read.
    if (!seeds->empty())
        PreferenceSeeds::Apply(PreferenceStore::Instance(), *seeds);

    if (options.dumpPrefs) {
        // Reads only: a mistyped folder is not created and a damaged store is not moved.
        std::string error;
        const auto prefs =
            PreferenceStore::ReadFile(DataFolder::PathWithoutCreating() / "prefs.sqlite", error);
        if (!prefs) {
            std::cerr << "dripswing: " << error << "\n";
            return 1;
        }
        // The replace handler prints invalid UTF-8 as a replacement character, where the default
        // one would throw.
        std::cout << prefs->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    }
    // Tests that an index was given, not its value, so --dump-level 0 works.
    if (options.dumpLevel) {
        std::cout << game::LevelDump::Level(*options.dumpLevel) << "\n";
        return 0;
    }
    if (options.dumpLevels) {
        std::cout << game::LevelDump::All() << "\n";
        return 0;
    }
    return RunGame(options);
}

}  // namespace ds::app
