#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

namespace ds {

class Material;
class Mesh;
class MeshRenderer;
class MorphTargets;

// A figure's mesh in material slots: each slot a part mesh drawn with its own material, and
// shape keys (morph targets) that blend every part carrying a key of that name. It draws
// through one mesh renderer per slot on its object.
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

private:
    struct Slot {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::shared_ptr<MorphTargets> morph;
        MeshRenderer* renderer = nullptr;
    };
    std::vector<Slot> slots;
};

}  // namespace ds
