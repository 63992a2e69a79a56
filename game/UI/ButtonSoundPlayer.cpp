#include "game/UI/ButtonSoundPlayer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "game/Managers/AudioManager.h"
#include "game/Utils/Vibration.h"

namespace game {

void ButtonSoundPlayer::Start() {
    ResetListener();
}

void ButtonSoundPlayer::ResetListener() {
    clickSubscription.Reset();
    ds::Button* button = gameObject().GetComponent<ds::Button>();
    if (button == nullptr) {
        ds::Log::Warning("ButtonSoundPlayer on '{}' has no button", gameObject().name());
        return;
    }
    clickSubscription = button->onClick.Subscribe([this] { OnButtonPressed(); });
}

void ButtonSoundPlayer::OnButtonPressed() {
    if (PlaySound) {
        if (buttonType == ButtonType::tap)
            AudioManager::Instance().PlaySoundTapClick();
        else
            AudioManager::Instance().PlaySoundButtonClick();
    }
    if (Vibrate)
        Vibration::Instance().VibrateForButton();
}

}  // namespace game
