#pragma once

#include "engine/Core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace ds {

class Material;
class Mesh;

// One part of a drawn model: a mesh with its material, the material named as the model's
// artist named it ("Paint", "Glass", "Tyre").
struct ModelPart {
    std::string materialName;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

// Draws a model of several parts at its object's transform, on its object's layer. The render
// system reads the parts each frame, so swapping a part's mesh or material shows at once.
class ModelRenderer : public Component {
public:
    std::vector<ModelPart> parts;

    // Enabled renderers in the order they were enabled.
    static const std::vector<ModelRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ds
