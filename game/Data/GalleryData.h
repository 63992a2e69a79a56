#pragma once

#include "game/Data/GalleryImage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The persisted gallery index: every saved painting, oldest first.
struct GalleryData {
    std::vector<GalleryImage> images;

    // {"images":[{"id":1,"level":7,"isFavorite":false}]}: members in that order, no blanks.
    std::string ToJson() const;
    // Reads an index written by ToJson (or by hand). Entries without an integer id, or with a
    // member of the wrong type, are logged and skipped; missing "level" and "isFavorite" take
    // 0 and false. nullopt (and an error line) when the text is not a JSON object; an object
    // without "images" is an empty index.
    static std::optional<GalleryData> FromJson(std::string_view text);
};

}  // namespace game
