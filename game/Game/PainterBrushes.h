#pragma once

#include <memory>
#include <vector>

#include "engine/Paint/Brush.h"

namespace game {

// The brush shapes painters stamp with: a soft round drop and five splash shapes. Built once
// and shared by every painter (each brush caches its resampled sizes).
struct PainterBrushes {
    std::shared_ptr<ds::Brush> drop;
    std::vector<std::shared_ptr<ds::Brush>> splashes;

    static const PainterBrushes& Default();
};

}  // namespace game
