#pragma once

#include <vector>

#include "engine/Core/Color.h"

namespace game {

enum class PaletteType { CrazyCool = 0, Bonus = 1 };

// One fixed colour per hole for multi-hole levels. `colors` has one entry per piece of the
// table cell; padding pieces are transparent black.
struct ColorPalette {
    int paletteId = 0;
    PaletteType paletteType = PaletteType::CrazyCool;
    int holeCount = 0;
    // Number of real colours.
    int colorCount = 0;
    std::vector<ds::Color> colors;
};

}  // namespace game
