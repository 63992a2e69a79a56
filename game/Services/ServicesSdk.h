#pragma once

#include "game/Services/ServicesBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// Holds the services backend the NVP* classes forward to. Until one is installed the null
// backend answers, so the game runs (offline, no ads) without any wiring.
class ServicesSdk {
public:
    static void Install(std::unique_ptr<ServicesBackend> backend);
    static ServicesBackend& Backend();
    // Drops the installed backend (tests; the null backend answers again).
    static void Reset();

    // Opens an address in the system browser; the start-up wiring sets the platform's opener.
    static bool OpenUrl(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace game
