#pragma once

#include <optional>
#include <string>

namespace ds::app {

// Everything the command line can set.
struct AppOptions {
    std::string dataDir;
    bool headless = false;
    int autoplay = 0;
    std::string screenshot;
    int frames = 0;
    std::string window = "540x960";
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
};

}  // namespace ds::app
