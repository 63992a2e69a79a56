#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"

namespace ds {
class Material;
class Mesh;
}  // namespace ds

namespace game {

// One part of a drawn model: a mesh with its material, the material named as the model's
// artist named it ("Paint", "Glass", "Tyre").
struct ModelPart {
    std::string materialName;
    std::shared_ptr<ds::Mesh> mesh;
    std::shared_ptr<ds::Material> material;
};

// What an object draws: its parts at the object's pose, while the object is active.
class ModelRenderer : public ds::Component {
public:
    std::vector<ModelPart> parts;
};

}  // namespace game
