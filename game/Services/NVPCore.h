#pragma once

#include "engine/Core/Event.h"

namespace game {

// The services SDK's core: set-up, back key and connectivity.
class NVPCore {
public:
    static void Setup();
    static bool OnBackPressed();
    static bool IsConnectedToTheInternet();

    // True while an ad takes over the sound.
    static inline ds::Event<bool> PauseGameMusicEvent;
    static inline ds::Event<> OnNewNVPSessionEvent;
};

}  // namespace game
