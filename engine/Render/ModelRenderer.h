#pragma once

#include "engine/Core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ds {

class Material;
class MergedSlots;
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
    ModelRenderer();
    ~ModelRenderer() override;

    std::vector<ModelPart> parts;
    // For a model whose part meshes are never edited in place: its parts in plain opaque
    // colours (see MergedSlots::Accepts) draw as one mesh, one draw call. A part swapped,
    // recoloured or given a texture still shows in the next frame drawn.
    bool mergePlainParts = false;

    // Calls draw(mesh, material) for each draw the model makes this frame, in part order.
    void ForEachDraw(const std::function<void(const Mesh&, const Material&)>& draw);

    // Enabled renderers in the order they were enabled.
    static const std::vector<ModelRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A part as the merged mesh was built from it; the references keep a swapped-out mesh or
    // material from being taken for a new one made at the same address.
    struct MergedFrom {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Material> material;
        int slot = -1;  // its part in the merged mesh, or -1 when it draws on its own
    };
    // Brings the merged mesh in line with the parts: rebuilt when a part was swapped or left
    // or joined the plain ones, recoloured otherwise.
    void SyncMerged();

    std::unique_ptr<MergedSlots> merged;
    std::vector<MergedFrom> mergedFrom;
};

}  // namespace ds
