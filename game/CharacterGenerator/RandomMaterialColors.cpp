/*
 * Draws a colour combination from a level number, paints it onto the component's own materials and
 * puts those into the figure's slots by material name. The same level gives the same combination
 * as long as the list is unchanged.
 */
#include "game/CharacterGenerator/RandomMaterialColors.h"

#include "engine/Core/ColorVec.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Render/Material.h"
#include "engine/Render/SkinnedMeshRenderer.h"

namespace game {

void RandomMaterialColors::Awake() {
    // Recolouring never touches materials that other figures share.
    for (auto& material : materials) {
        if (material)
            material = std::make_shared<ds::Material>(*material);
    }
}

void RandomMaterialColors::RandomColors(int level) {
    GenerateNewColors(level);
    AssignMaterials();
}

void RandomMaterialColors::GenerateNewColors(int seed) {
    // With no combinations the colours stay as they are, though RandomColors still assigns the
    // materials.
    if (colorCombinations.empty())
        return;
    const ds::Random::State saved = ds::Random::GetState();
    ds::Random::InitState(static_cast<std::uint32_t>(seed));
    const int b = ds::Random::Range(0, static_cast<int>(colorCombinations.size()));
    ds::Random::SetState(saved);
    const std::vector<ds::Color>& colors = colorCombinations[b].colors;
    // The shorter list sets the limit, so with 4 materials and 3 colours the last material keeps
    // its colour.
    for (std::size_t i = 0; i < materials.size() && i < colors.size(); ++i) {
        if (materials[i]) {
            materials[i]->SetColor(ds::ToVec4(colors[i]));
        }
    }
}

void RandomMaterialColors::AssignMaterials() {
    // The order must match `materials`, because the index found here picks the material.
    static const char* const kSlots[] = {"Hair", "Suit", "Shirt", "Tie"};
    for (ds::SkinnedMeshRenderer* mesh :
         gameObject().GetComponentsInChildren<ds::SkinnedMeshRenderer>()) {
        if (!mesh->enabled())
            continue;
        for (std::size_t slot = 0; slot < mesh->SlotCount(); ++slot) {
            const std::shared_ptr<ds::Material>& current = mesh->GetMaterial(slot);
            if (!current)
                continue;
            for (std::size_t k = 0; k < 4 && k < materials.size(); ++k) {
                // A partial match is enough and the first one wins: a name holding both "Hair" and
                // "Tie" counts as hair.
                if (current->materialName.find(kSlots[k]) != std::string::npos) {
                    if (materials[k])
                        mesh->SetMaterial(slot, materials[k]);
                    break;
                }
            }
        }
    }
}

}  // namespace game
