#pragma once

#include <cstdint>

namespace game {

// One saved painting: its id (which also names its files), the level value it was saved with,
// and whether the player liked it (liked paintings are never pruned).
struct GalleryImage {
    std::int64_t id = 0;
    std::int32_t level = 0;
    bool isFavorite = false;

    bool operator==(const GalleryImage&) const = default;
};

}  // namespace game
