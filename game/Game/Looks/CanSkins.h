#pragma once

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/ModelRenderer.h"

namespace game {

// The paint-can skins of the store, made in code. Every skin has a part whose material is named
// "paint" (the paint the can shows, tinted by the level) and hangs from the rope at the same
// hook point, with its bottom where the painters' holes are.
class CanSkins {
public:
    // The parts of a skin by store name ("bucket7_2", or the model path "Buckets/bucket7_2");
    // unknown names give "bucket1". The shapes are made once; each call gets its own meshes
    // and materials.
    static std::vector<ds::ModelPart> Parts(const std::string& name);
    // Puts the skin's model on the object (a ds::ModelRenderer and the paint colour changer).
    static void Build(ds::GameObject& object, const std::string& name);
    // The shape a skin is made from ("Flask", "GasCan", "SodaCan" ...); unknown names give the
    // plain bucket's.
    static std::string ModelName(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace game
