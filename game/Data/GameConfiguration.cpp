/*
 * Builds the list of store items from a JSON asset and finds items by name, or by type and name.
 * Load fetches the asset and passes it to FromJson, which keeps the entries that have a name and a
 * known type, in their order. Both searches return pointers into storeItems, so these hold only
 * until that vector changes or the configuration goes away.
 */
#include "game/Data/GameConfiguration.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Assets.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::optional<StoreItemType> ReadType(const nlohmann::json& value) {
    // Names must match exactly, so "floor" is unknown, and a float such as 1.0 is not taken as the
    // integer 1.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "Floor")
            return StoreItemType::Floor;
        if (text == "Bucket")
            return StoreItemType::Bucket;
    } else if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number == 0)
            return StoreItemType::Floor;
        if (number == 1)
            return StoreItemType::Bucket;
    }
    return std::nullopt;
}

// A missing member and one that is not a string both read as empty, which is how FromJson notices
// a missing Name.
std::string ReadString(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

GameConfiguration GameConfiguration::FromJson(const nlohmann::json& json) {
    GameConfiguration configuration;
    // A wrong root gives an empty configuration without a log line; Load tests for it first and
    // returns nullopt instead.
    if (!json.is_object())
        return configuration;
    const auto items = json.find("storeItems");
    if (items == json.end() || !items->is_array())
        return configuration;
    for (std::size_t index = 0; index < items->size(); ++index) {
        const auto& entry = (*items)[index];
        if (!entry.is_object()) {
            ds::Log::Error("GameConfiguration: store item {} is not an object", index);
            continue;
        }
        StoreItem item;
        item.Name = ReadString(entry, "Name");
        // The contains test is needed because operator[] on a const json object must not be used
        // with a missing key.
        const auto type = entry.contains("Type") ? ReadType(entry["Type"]) : std::nullopt;
        if (item.Name.empty() || !type) {
            ds::Log::Error("GameConfiguration: store item {} has no name or an unknown type",
                           index);
            continue;
        }
        item.Type = *type;
        item.DisplayName = ReadString(entry, "DisplayName");
        item.Icon = ReadString(entry, "Icon");
        item.Material = ReadString(entry, "Material");
        item.Model = ReadString(entry, "Model");
        const auto unlocked = entry.find("IsUnlocked");
        // Only a JSON true unlocks the item; 1 or "true" leaves it locked.
        item.IsUnlocked =
            unlocked != entry.end() && unlocked->is_boolean() && unlocked->get<bool>();
        configuration.storeItems.push_back(std::move(item));
    }
    return configuration;
}

std::optional<GameConfiguration> GameConfiguration::Load() {
    const auto json = ds::Assets::LoadJson(AssetName);
    if (!json || !json->is_object())
        return std::nullopt;
    return FromJson(*json);
}

const StoreItem* GameConfiguration::Find(const std::string& name) const {
    for (const auto& item : storeItems) {
        if (item.Name == name)
            return &item;
    }
    return nullptr;
}

// Tells apart items of different types that share a name, where the search by name alone would
// return whichever comes first.
const StoreItem* GameConfiguration::Find(StoreItemType type, const std::string& name) const {
    for (const auto& item : storeItems) {
        if (item.Type == type && item.Name == name)
            return &item;
    }
    return nullptr;
}

}  // namespace game
