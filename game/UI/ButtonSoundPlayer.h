#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace game {

// Which click sound a button makes.
enum class ButtonType { button = 0, tap = 1 };

// Gives the button on its object a click sound and a haptic.
class ButtonSoundPlayer : public ds::Component {
public:
    bool Vibrate = true;
    bool PlaySound = true;
    ButtonType buttonType = ButtonType::button;

    // Takes the click listener off the button and puts it back (last in line); for code that
    // rebuilds a button's listeners.
    void ResetListener();
    // Plays "tap" or "button", then the button haptic, as the switches above allow.
    void OnButtonPressed();

    // From now on a button without its own player clicks as one with the default settings.
    static void EnableForEveryButton();

protected:
    void Start() override;

private:
    ds::Subscription clickSubscription;
};

}  // namespace game
