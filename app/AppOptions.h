#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ds::app {

// Everything the command line can set.
struct AppOptions {
    std::string dataDir;
    bool headless = false;
    int autoplay = 0;
    std::string screenshot;
    int frames = 0;
    std::string window = "540x960";
    // Screen edges kept clear as a phone's notch and corners would: left, top, right, bottom.
    std::vector<int> safeArea;
    std::string scene;
    std::string services = "local";
    std::string remoteConfig;
    std::string language;
    std::optional<int> level;
    std::optional<unsigned> seed;
    std::string canvasOut;
    bool drawAllFrames = false;
    bool dumpPrefs = false;
    std::optional<int> dumpLevel;
    bool dumpLevels = false;
    std::string launchAddress;
    // KEY=VALUE entries written to the preferences before the first scene.
    std::vector<std::string> setPrefs;
    // Deployment settings file; empty: settings.json in the data folder when there is one.
    std::string settings;
    // A drive script to play against the interface; the run ends with the script.
    std::string drive;
    // The tester tools (debug button, panel, overrides) in a build that lacks them.
    bool debugTools = false;
    // Debug commands ("NAME" or "NAME ARG") run before the first scene.
    std::vector<std::string> debugCommands;
    // Set after parsing: nothing was asked beyond settings (data folder, language, services,
    // seeds), so a run without a display plays the next level.
    bool onlySettings = false;
};

}  // namespace ds::app
