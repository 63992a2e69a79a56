#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"

namespace ds {
class Material;
}

namespace game {

// Dresses a figure in one of several colour combinations, chosen by a seed (the level number),
// without disturbing the game's random sequence.
class RandomMaterialColors : public ds::Component {
public:
    // One colour per entry of `materials`.
    struct ColorCombination {
        std::vector<ds::Color> colors;
    };
    // 0 hair, 1 suit, 2 shirt, 3 tie; replaced by private copies when the component wakes.
    std::vector<std::shared_ptr<ds::Material>> materials;
    std::vector<ColorCombination> colorCombinations;

    void RandomColors(int level);
    // Colours the materials from the combination the seed draws; the global random state is
    // the same afterwards as before.
    void GenerateNewColors(int seed);
    // Puts the materials into every matching slot of the figure's active skinned meshes.
    void AssignMaterials();

protected:
    void Awake() override;
};

}  // namespace game
