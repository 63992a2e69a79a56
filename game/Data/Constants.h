#pragma once

#include "game/Data/DeploymentSettings.h"
#include "game/Data/RemoteKeys.h"

#include <string_view>

namespace game {

// Embedded content tables (sheet-table JSON text) and build switches.
struct Constants : RemoteKeys {
    // The level table, sheet "LevelConfigurationV1.4.5", 179 data rows.
    static const std::string_view LevelsJSON;
    // The palette table, sheet "ColorPalettes", 60 data rows.
    static const std::string_view ColorPalettesJSON;
    // The store items table, sheet "StoreItems", 53 data rows in display order (StoreTables.cpp).
    static const std::string_view StoreItemsJSON;
    // The loop-pack table, sheet "StoreLoopsPlus5", 9 packs in purchase order (StoreTables.cpp).
    static const std::string_view StoreLoopsJSON5;

    // Build switches, read from the deployment settings ("build" in settings.json).
    static bool IsAndroidTesting() { return DeploymentSettings::Current().build.androidTesting; }
    static bool IsIOSTesting() { return DeploymentSettings::Current().build.iosTesting; }
};

}  // namespace game
