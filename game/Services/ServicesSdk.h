#pragma once

#include "game/Services/ServicesBackend.h"

#include <memory>

namespace game {

// Holds the services backend the NVP* classes forward to. Until one is installed the null
// backend answers, so the game runs (offline, no ads) without any wiring.
class ServicesSdk {
public:
    static void Install(std::unique_ptr<ServicesBackend> backend);
    static ServicesBackend& Backend();
    // Drops the installed backend (tests; the null backend answers again).
    static void Reset();
};

}  // namespace game
