/*
 * Converts the gallery index to and from JSON text. On reading, a bad entry is logged, counted and
 * left out, while a bad root or image list refuses the whole text. Writes that wait for a pending
 * painting live outside the image list, in a map keyed by painting id; ToJson joins them to their
 * entry and FromJson splits them off again.
 */
#include "game/Data/GalleryData.h"

#include "engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

// A JSON integer that fits T; floats, strings and out-of-range numbers do not.
template <typename T>
std::optional<T> IntegerMember(const nlohmann::json& value) {
    // The unsigned case comes first because is_number_integer is true for unsigned values too, and
    // reading a huge one as int64 could turn it negative. The parser stores 3000000000 as
    // unsigned: it exceeds the int32 maximum of 2147483647 and is refused there, but fits int64.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// A "then" object keeps only integer and string members.
bool IsWriteList(const nlohmann::json& value) {
    if (!value.is_object())
        return false;
    for (const auto& [key, v] : value.items()) {
        // One unfit member rejects the whole object; booleans, floats and integers beyond 32 bits
        // are all unfit.
        if (!v.is_string() && !IntegerMember<std::int32_t>(v))
            return false;
    }
    return true;
}

std::optional<GalleryImage> ReadEntry(const nlohmann::json& entry, std::size_t index) {
    if (!entry.is_object()) {
        ds::Log::Warning("Gallery: index entry {} is not an object, skipped", index);
        return std::nullopt;
    }
    GalleryImage image;
    const auto id = entry.find("id");
    // A missing id and one of the wrong type both end up as nullopt and share the message below.
    const auto parsedId = id == entry.end() ? std::nullopt : IntegerMember<std::int64_t>(*id);
    if (!parsedId) {
        ds::Log::Warning("Gallery: index entry {} has no integer id, skipped", index);
        return std::nullopt;
    }
    image.id = *parsedId;
    // An absent member keeps its default, but one that is present with a wrong type, null
    // included, drops the entire entry. The two flags below follow the same rule.
    if (const auto level = entry.find("level"); level != entry.end()) {
        const auto parsed = IntegerMember<std::int32_t>(*level);
        if (!parsed) {
            ds::Log::Warning("Gallery: index entry {} has a bad level, skipped", index);
            return std::nullopt;
        }
        image.level = *parsed;
    }
    if (const auto liked = entry.find("isFavorite"); liked != entry.end()) {
        if (!liked->is_boolean()) {
            ds::Log::Warning("Gallery: index entry {} has a bad like flag, skipped", index);
            return std::nullopt;
        }
        image.isFavorite = liked->get<bool>();
    }
    if (const auto pending = entry.find("pending"); pending != entry.end()) {
        if (!pending->is_boolean()) {
            ds::Log::Warning("Gallery: index entry {} has a bad pending flag, skipped", index);
            return std::nullopt;
        }
        image.pending = pending->get<bool>();
    }
    return image;
}

}  // namespace

std::string GalleryData::ToJson() const {
    // ordered_json keeps members in the order they are added; plain json would sort them by key.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const GalleryImage& image : images) {
        nlohmann::ordered_json entry;
        entry["id"] = image.id;
        entry["level"] = image.level;
        entry["isFavorite"] = image.isFavorite;
        if (image.pending) {
            entry["pending"] = true;
            // Writes are saved only with a pending image of the same id. Map entries without one,
            // and empty write lists, do not reach the text.
            if (const auto writes = then.find(image.id);
                writes != then.end() && !writes->second.empty())
                entry["then"] = writes->second;
        }
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["images"] = std::move(list);
    return root.dump();
}

std::optional<GalleryData> GalleryData::FromJson(std::string_view text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        ds::Log::Error("Gallery: the index is not a JSON object");
        return std::nullopt;
    }
    GalleryData data;
    const auto images = root.find("images");
    if (images == root.end() || images->is_null())
        return data;
    if (!images->is_array()) {
        ds::Log::Error("Gallery: the index's images are not a list");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < images->size(); ++i) {
        const nlohmann::json& entry = (*images)[i];
        auto image = ReadEntry(entry, i);
        if (!image) {
            ++data.skipped;
            continue;
        }
        // A "then" on an entry that is not pending is ignored without a warning.
        if (image->pending) {
            if (const auto writes = entry.find("then"); writes != entry.end()) {
                // Checked before anything is stored, so a bad list drops the painting together
                // with its writes instead of keeping a painting whose writes are lost.
                if (!IsWriteList(*writes)) {
                    ds::Log::Warning("Gallery: index entry {} has bad pending writes, skipped", i);
                    ++data.skipped;
                    continue;
                }
                // Should two pending entries share an id, the later list replaces the earlier one,
                // while both images stay in the list.
                data.then[image->id] = *writes;
            }
        }
        data.images.push_back(*image);
    }
    return data;
}

}  // namespace game
