#pragma once

#include <string_view>

namespace game {

// Embedded content tables (sheet-table JSON text) and build switches.
struct Constants {
    // The level table, sheet "LevelConfigurationV1.4.5", 179 data rows.
    static const std::string_view LevelsJSON;
    // The palette table, sheet "ColorPalettes", 60 data rows.
    static const std::string_view ColorPalettesJSON;

    static constexpr bool IsAndroidTesting = true;
    static constexpr bool IsIOSTesting = false;
};

}  // namespace game
