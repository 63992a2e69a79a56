#pragma once

namespace ds {
class GameObject;
}

namespace game {

class Settings;

// Builds the settings panel on the 1080 × 1920 reference layout: a dimmed backdrop, a soft
// card with the title, three round-looking switches (music, sound, vibration) and the privacy
// and legal buttons.
class SettingsScreen {
public:
    // Creates "SettingsUI" under `parent` (a canvas or a panel stretched over it) and returns the
    // screen's controller, which sits on its card "Panel".
    static Settings& Build(ds::GameObject& parent);
};

}  // namespace game
