/*
 * Turns the parsed asset into a list of clips in asset order; a bad entry costs only itself, while
 * a missing list fails the whole read.
 */
#include "game/Sound/GameSounds.h"

#include "engine/Core/Log.h"

namespace game {

std::optional<GameSounds> GameSounds::FromJson(const nlohmann::json& asset) {
    // The order matters: operator[] on a const json must not be given a missing key.
    if (!asset.is_object() || !asset.contains("soundEffects") ||
        !asset["soundEffects"].is_array()) {
        ds::Log::Error("No sound effects list in {}", kAssetName);
        return std::nullopt;
    }
    GameSounds sounds;
    std::size_t index = 0;
    for (const nlohmann::json& entry : asset["soundEffects"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            ds::Log::Error("Sound effect {} in {} has no name", index, kAssetName);
        } else {
            SoundClip clip;
            clip.name = entry["name"].get<std::string>();
            if (entry.contains("clip") && entry["clip"].is_string()) {
                clip.clip = entry["clip"].get<std::string>();
            }
            if (entry.contains("volume") && entry["volume"].is_number()) {
                clip.volume = entry["volume"].get<float>();
            }
            sounds.soundEffects.push_back(std::move(clip));
        }
        // Skipped entries count too, so the logged number is the zero-based position in the asset:
        // a nameless second entry is reported as 1.
        ++index;
    }
    return sounds;
}

}  // namespace game
