#pragma once

#include "game/Services/ServicesBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

// Chooses the services implementation at start: "local" (the default, for players) or
// "null" (tests and offline runs).
class ServicesFactory {
public:
    static constexpr const char* kLocal = "local";
    static constexpr const char* kNull = "null";

    // An unknown kind gives the local services, with a warning. `remoteConfig` is the
    // --remote-config file (empty: the data folder's); `interactive` false (headless runs)
    // opens no dialog that would wait for a player.
    static std::unique_ptr<ServicesBackend> Create(const std::string& kind = kLocal,
                                                   const std::filesystem::path& remoteConfig = {},
                                                   bool interactive = true);
    // Creates and installs the backend.
    static void Start(const std::string& kind = kLocal,
                      const std::filesystem::path& remoteConfig = {}, bool interactive = true);
};

}  // namespace game
