#pragma once

#include "engine/Core/Event.h"

namespace game {

// The app's focus and pause changes, fed by the window and heard by the game's managers.
class ApplicationFocus {
public:
    // Entry points for the window: focus gained or lost, app sent to or back from background.
    static void OnApplicationFocus(bool hasFocus);
    static void OnApplicationPause(bool paused);

    static bool HasFocus() { return focused; }
    static bool IsPaused() { return paused; }

    static inline ds::Event<bool> OnFocusChanged;
    static inline ds::Event<bool> OnPauseChanged;

private:
    static inline bool focused = true;
    static inline bool paused = false;
};

}  // namespace game
