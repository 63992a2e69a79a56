#pragma once

#include <string>

namespace game {

// One named sound effect of the GameSounds asset.
struct SoundClip {
    std::string name;
    // The clip's built-in asset name ("Sounds/button.wav"); empty when the entry has none.
    std::string clip;
    // Stored with the clip; playback does not apply it.
    float volume = 1.0f;
};

}  // namespace game
