#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Platform/Image.h"
#include "game/Data/StoreItemType.h"

namespace ds {
class Texture;
}

namespace game {

// The store's item pictures: floors cut from their tiling picture, can skins photographed from
// their models. Each is made once, kept as a PNG under the data folder and read from there on
// later runs; a new generator version makes them again.
class StoreIcons {
public:
    // Raise when a floor recipe, a skin shape or the photograph changes.
    static constexpr int kGeneratorVersion = 1;
    static constexpr int kSize = 256;

    // The icon of an item. A skin's first photograph needs a graphics context; without one
    // (and without a cached file) the picture is empty.
    static ds::Image Picture(StoreItemType type, const std::string& name);
    // The icon as a new GPU texture (from the picture held in memory); null without a context.
    static std::shared_ptr<ds::Texture> Texture(StoreItemType type, const std::string& name);
    // The folder of the current generator's files.
    static std::filesystem::path CacheFolder();
    // Forgets the pictures held in memory (the files stay).
    static void ForgetLoaded();

    // The icon made afresh, without the caches.
    static ds::Image Make(StoreItemType type, const std::string& name);
};

}  // namespace game
