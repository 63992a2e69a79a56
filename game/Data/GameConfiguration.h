#pragma once

#include "game/Data/StoreItem.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The content asset that defines every store item the game knows: names, pictures, materials,
// models and which items start unlocked.
struct GameConfiguration {
    // The asset name under the built-in asset folder.
    static constexpr const char* AssetName = "GameConfiguration/GameConfiguration";

    std::vector<StoreItem> storeItems;

    // Reads {"storeItems": [{"Name", "DisplayName", "Type" ("Floor"/"Bucket" or 0/1), "Icon",
    // "Material", "Model", "IsUnlocked"}...]}; items without a name or with an unknown type are
    // logged and left out.
    static GameConfiguration FromJson(const nlohmann::json& json);
    // Loads a fresh copy of the asset; nullopt when it is missing or not an object.
    static std::optional<GameConfiguration> Load();

    // The first item of that exact name, or none.
    const StoreItem* Find(const std::string& name) const;
    // The first item of that type and name, or none.
    const StoreItem* Find(StoreItemType type, const std::string& name) const;
};

}  // namespace game
