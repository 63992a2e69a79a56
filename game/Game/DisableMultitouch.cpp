/*
 * Turns multi-touch off once, at start, for the whole application.
 */
#include "game/Game/DisableMultitouch.h"

#include "engine/Input/Input.h"

namespace game {

void DisableMultitouch::Start() {
    ds::Input::SetMultiTouchEnabled(false);
}

}  // namespace game
