#pragma once

#include "game/Data/GalleryImage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The persisted gallery index: every saved painting, oldest first, pending saves among them in
// the order they began.
struct GalleryData {
    std::vector<GalleryImage> images;
    // Preference writes that take effect together with a pending painting, by its id: an
    // object of keys and integer or string values (a finished level's advance, for one).
    std::map<std::int64_t, nlohmann::json> then;
    // Entries of the text that were not read (bad members); set by FromJson.
    std::size_t skipped = 0;

    // {"images":[{"id":1,"level":7,"isFavorite":false}]}: members in that order, no blanks. A
    // pending entry adds "pending":true and, when it has any, "then":{...}.
    std::string ToJson() const;
    // Reads an index written by ToJson (or by hand). Entries without an integer id, or with a
    // member of the wrong type, are logged, counted and skipped; missing "level" and
    // "isFavorite" take 0 and false. nullopt (and an error line) when the text is not a JSON
    // object; an object without "images" is an empty index.
    static std::optional<GalleryData> FromJson(std::string_view text);
};

}  // namespace game
