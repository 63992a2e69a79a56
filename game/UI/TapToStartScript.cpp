/*
 * Switches on a referenced button object, and does nothing when the reference is empty.
 */
#include "game/UI/TapToStartScript.h"

namespace game {

void TapToStartScript::ShowCenterStartButton() {
    if (ds::GameObject* button = centerTapButton.get())
        button->SetActive(true);
}

}  // namespace game
