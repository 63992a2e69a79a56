/*
 * Stores each new state before raising its event, so a listener that asks HasFocus or IsPaused
 * already gets the new value.
 */
#include "game/Support/ApplicationFocus.h"

namespace game {

void ApplicationFocus::OnApplicationFocus(bool hasFocus) {
    focused = hasFocus;
    OnFocusChanged.Invoke(hasFocus);
}

void ApplicationFocus::OnApplicationPause(bool isPaused) {
    paused = isPaused;
    OnPauseChanged.Invoke(isPaused);
}

}  // namespace game
