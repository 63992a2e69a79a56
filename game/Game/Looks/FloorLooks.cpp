/*
 * Finds a store floor by name and either paints its picture or reports how often that picture
 * repeats. Both answers come from one table that pairs a painting function with a repeat count, so
 * they can't drift apart. Picture and Scale use Find, which falls back to floor1, while Has asks
 * the table itself and reports unknown names as absent. Pictures aren't kept: each call paints a
 * new one.
 */
#include "game/Game/Looks/FloorLooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "game/Game/Looks/FloorPatterns.h"

namespace game {

namespace {

struct Recipe {
    // Patterns with extra settings are wrapped in lambdas so that all of them fit this one
    // signature.
    std::function<void(ds::Image&)> paint;
    float scale;
};

const std::map<std::string, Recipe>& Recipes() {
    using P = FloorPatterns;
    static const std::map<std::string, Recipe> recipes = {
        {"floor1", {[](ds::Image& i) { P::Planks(i, 0x5a3a24, 0.10f, 0.5f); }, 7.0f}},
        {"floor2", {[](ds::Image& i) { P::Planks(i, 0xe4c9a0, 0.07f, 0.35f); }, 7.0f}},
        {"floor8", {&P::Concrete, 4.0f}},
        {"floor3", {&P::Zigzag, 6.0f}},
        {"floor4", {[](ds::Image& i) { P::Tiles(i, 0x4a4d52, 0x8a8c90, 2, 0.05f); }, 7.0f}},
        {"floor5", {&P::Marble, 5.0f}},
        {"floor6", {[](ds::Image& i) { P::Planks(i, 0xf1eee8, 0.03f, 0.25f); }, 7.0f}},
        {"floor12", {&P::WornParquet, 5.0f}},
        {"floor9", {&P::Herringbone, 6.0f}},
        {"floor7", {[](ds::Image& i) { P::Tiles(i, 0x17171a, 0xb8b8bc, 2, 0.03f); }, 7.0f}},
        {"floor10", {&P::Triangles, 6.0f}},
        {"floor11", {&P::TreadPlate, 8.0f}},
        {"floor14", {[](ds::Image& i) { P::Terrazzo(i, 0x34363a, 1); }, 5.0f}},
        {"floor15", {[](ds::Image& i) { P::Terrazzo(i, 0x6f9a7c, 2); }, 5.0f}},
        {"floor16", {[](ds::Image& i) { P::Terrazzo(i, 0xebe4d8, 3); }, 5.0f}},
        {"floor13", {&P::GoldScales, 7.0f}},
        {"floor17", {&P::VintageTiles, 7.0f}},
        {"floor18", {&P::DotRug, 6.0f}},
    };
    return recipes;
}

std::string BareName(const std::string& name) {
    return name.substr(name.find_last_of('/') + 1);
}

// The reference points into the static table and stays valid after the call. The floor1 entry must
// remain, since at() would throw without it.
const Recipe& Find(const std::string& name) {
    const auto& recipes = Recipes();
    const auto it = recipes.find(BareName(name));
    return it != recipes.end() ? it->second : recipes.at("floor1");
}

}  // namespace

ds::Image FloorLooks::Picture(const std::string& name, int size) {
    // The image is square because the patterns read only its width and use it for both axes.
    ds::Image image(size, size);
    Find(name).paint(image);
    return image;
}

float FloorLooks::Scale(const std::string& name) {
    return Find(name).scale;
}

bool FloorLooks::Has(const std::string& name) {
    return Recipes().count(BareName(name)) != 0;
}

std::vector<std::string> FloorLooks::Names() {
    std::vector<std::string> names;
    // Names come in text order, so floor10 precedes floor2.
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace game
