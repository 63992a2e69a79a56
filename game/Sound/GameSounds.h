#pragma once

#include "game/Sound/SoundClip.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace game {

// The "GameSounds" data asset: the game's named sound effects.
class GameSounds {
public:
    // The built-in asset the effects are listed in.
    static constexpr const char* kAssetName = "Sounds/GameSounds";

    std::vector<SoundClip> soundEffects;

    // Reads {"soundEffects": [{"name", "clip", "volume"}...], "music"}; entries without a name
    // are logged and skipped. nullopt (and an error line) when soundEffects is not a list.
    static std::optional<GameSounds> FromJson(const nlohmann::json& asset);
};

}  // namespace game
