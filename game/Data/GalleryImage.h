#pragma once

#include <cstdint>

namespace game {

// One saved painting: its id (which also names its files), the level value it was saved with,
// and whether the player liked it (liked paintings are never pruned). A pending painting is a
// save begun whose files are not known to be complete; the gallery never lists one.
struct GalleryImage {
    std::int64_t id = 0;
    std::int32_t level = 0;
    bool isFavorite = false;
    bool pending = false;

    bool operator==(const GalleryImage&) const = default;
};

}  // namespace game
