#pragma once

#include <string>
#include <vector>

#include "engine/Platform/Image.h"

namespace game {

// The floors of the store as pictures painted in code. Each picture tiles seamlessly and comes
// with the number of times it repeats across the ground.
class FloorLooks {
public:
    // The picture of a floor by store name ("floor1".."floor18"; a material path such as
    // "Floors/floor6" also works). Unknown names give "floor1".
    static ds::Image Picture(const std::string& name, int size = 256);
    // Repeats of the picture across the ground plane's width.
    static float Scale(const std::string& name);
    // Whether a floor of that name is drawn by its own recipe.
    static bool Has(const std::string& name);
    // Every floor drawn, in name order of the recipes.
    static std::vector<std::string> Names();
};

}  // namespace game
