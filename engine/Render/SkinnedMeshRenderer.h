#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Render/MergedSlots.h"

namespace ds {

class Material;
class Mesh;
class MeshRenderer;
class MorphTargets;

// A figure's mesh in material slots: each slot a part mesh with its own material, and shape
// keys (morph targets) that blend every part carrying a key of that name. Slots in plain
// opaque colours draw together, as one mesh in per-vertex colours through one mesh renderer;
// any other slot draws through a mesh renderer of its own. The slots stay the records that
// recolouring reads and writes.
class SkinnedMeshRenderer : public Component {
public:
    // Adds a slot; a part that will carry shape keys should be this renderer's own mesh.
    void AddSlot(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    std::size_t SlotCount() const { return slots.size(); }
    const std::shared_ptr<Material>& GetMaterial(std::size_t slot) const;
    void SetMaterial(std::size_t slot, std::shared_ptr<Material> material);
    const std::shared_ptr<Mesh>& GetMesh(std::size_t slot) const { return slots[slot].mesh; }

    // Adds a shape key to a slot's mesh (one offset per vertex of that part).
    void AddBlendShape(std::size_t slot, std::string_view name, std::vector<glm::vec3> offsets);
    // Whether any part has the key.
    bool HasBlendShape(std::string_view name) const;
    // Sets the key's weight (0..100) on every part that has it; false when none has.
    bool SetBlendShapeWeight(std::string_view name, float weight);
    // The key's weight on the first part that has it, or 0.
    float GetBlendShapeWeight(std::string_view name) const;

    // The slots drawn as one mesh.
    const MergedSlots& Merged() const { return merged; }

protected:
    // A slot material's colour changed in place shows from the next frame drawn.
    void LateUpdate() override;

private:
    struct Slot {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::shared_ptr<MorphTargets> morph;
        // The slot's own renderer (null while merged or never needed), or its merged part.
        MeshRenderer* renderer = nullptr;
        int part = -1;
    };
    static bool Merges(const Slot& slot);
    // Puts the slot in the merged mesh, or on a renderer of its own.
    void Place(Slot& slot);
    // Places every slot again, after a slot changed between merged and on its own.
    void Rebuild();

    std::vector<Slot> slots;
    MergedSlots merged;
    MeshRenderer* mergedRenderer = nullptr;
};

}  // namespace ds
