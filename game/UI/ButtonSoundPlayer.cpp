/*
 * Adds sound and haptic to button clicks along two paths: a component subscribes to its own button
 * in Start, and one static hook on Button::OnAnyClick serves buttons without such a component.
 * Both end in Play, and the hook's check keeps a click from sounding twice.
 */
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
    // Dropped first, so a repeated call leaves one listener, and none when the button is gone.
    clickSubscription.Reset();
    ds::Button* button = gameObject().GetComponent<ds::Button>();
    if (button == nullptr) {
        ds::Log::Warning("ButtonSoundPlayer on '{}' has no button", gameObject().name());
        return;
    }
    clickSubscription = button->onClick.Subscribe([this] { OnButtonPressed(); });
}

namespace {
void Play(bool sound, bool vibrate, ButtonType type) {
    if (sound) {
        if (type == ButtonType::tap)
            AudioManager::Instance().PlaySoundTapClick();
        else
            AudioManager::Instance().PlaySoundButtonClick();
    }
    if (vibrate)
        Vibration::Instance().VibrateForButton();
}
}  // namespace

void ButtonSoundPlayer::OnButtonPressed() {
    Play(PlaySound, Vibrate, buttonType);
}

void ButtonSoundPlayer::EnableForEveryButton() {
    // The static is initialised once, so calling this again adds no second hook.
    static ds::Subscription every = ds::Button::OnAnyClick.Subscribe([](ds::Button& button) {
        // A button with its own player has already sounded through its listener.
        if (button.gameObject().GetComponent<ButtonSoundPlayer>() == nullptr)
            Play(true, true, ButtonType::button);
    });
}

}  // namespace game
