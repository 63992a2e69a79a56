/*
 * Draws a set of mesh and material slots, sharing one merged mesh where the materials allow it.
 * Place decides how a slot is drawn and records it in part: an index of zero or more in the merged
 * mesh, or -1 for a renderer of its own. Material and shape changes follow that record to whatever
 * draws the slot.
 */
#include "engine/Render/SkinnedMeshRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/MorphTargets.h"

namespace ds {

bool SkinnedMeshRenderer::Merges(const Slot& slot) {
    return slot.mesh && slot.material && MergedSlots::Accepts(*slot.material);
}

void SkinnedMeshRenderer::Place(Slot& slot) {
    if (Merges(slot)) {
        slot.part = static_cast<int>(merged.Add(*slot.mesh, *slot.material));
        // The slot's own renderer is emptied but kept, so Place can use it again if the slot
        // leaves the merged mesh.
        if (slot.renderer)
            slot.renderer->mesh = nullptr;
        // Made at the first merged slot and set only then, so Rebuild relies on merged keeping the
        // same mesh and material objects through Clear.
        if (!mergedRenderer) {
            mergedRenderer = &gameObject().AddComponent<MeshRenderer>();
            mergedRenderer->mesh = merged.mesh();
            mergedRenderer->material = merged.material();
        }
        return;
    }
    slot.part = -1;
    if (!slot.renderer)
        slot.renderer = &gameObject().AddComponent<MeshRenderer>();
    slot.renderer->mesh = slot.mesh;
    slot.renderer->material = slot.material;
}

void SkinnedMeshRenderer::Rebuild() {
    // Clearing makes the old part indices stale, so every slot must be placed again.
    merged.Clear();
    for (Slot& slot : slots) Place(slot);
}

void SkinnedMeshRenderer::AddSlot(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    Slot slot;
    slot.mesh = std::move(mesh);
    slot.material = std::move(material);
    Place(slot);
    slots.push_back(std::move(slot));
}

// The index must be below SlotCount.
const std::shared_ptr<Material>& SkinnedMeshRenderer::GetMaterial(std::size_t slot) const {
    return slots[slot].material;
}

void SkinnedMeshRenderer::SetMaterial(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= slots.size())
        return;
    Slot& s = slots[slot];
    // Taken from part, which tells where the slot is drawn now, before the new material can change
    // the answer.
    const bool wasMerged = s.part >= 0;
    s.material = std::move(material);
    if (Merges(s) != wasMerged) {
        Rebuild();
    } else if (wasMerged) {
        merged.SetMaterial(static_cast<std::size_t>(s.part), *s.material);
    } else {
        s.renderer->material = s.material;
    }
}

void SkinnedMeshRenderer::LateUpdate() {
    for (const Slot& s : slots) {
        // Shared materials can be recoloured without a call to SetMaterial, so merged parts are
        // given theirs again each frame. A part of zero or more implies a non-null material,
        // because Place tests it first.
        if (s.part >= 0)
            merged.SetMaterial(static_cast<std::size_t>(s.part), *s.material);
    }
}

void SkinnedMeshRenderer::AddBlendShape(std::size_t slot, std::string_view name,
                                        std::vector<glm::vec3> offsets) {
    if (slot >= slots.size() || !slots[slot].mesh)
        return;
    Slot& s = slots[slot];
    if (!s.morph)
        s.morph = std::make_shared<MorphTargets>(*s.mesh);
    s.morph->Add(std::string(name), std::move(offsets));
}

bool SkinnedMeshRenderer::HasBlendShape(std::string_view name) const {
    for (const Slot& s : slots) {
        if (s.morph && s.morph->IndexOf(name) >= 0)
            return true;
    }
    return false;
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view name, float weight) {
    bool found = false;
    for (Slot& s : slots) {
        const int index = s.morph ? s.morph->IndexOf(name) : -1;
        if (index < 0)
            continue;
        s.morph->SetWeight(index, weight);
        // Apply comes first: a merged slot is not drawn from its own mesh, so the reshaped mesh
        // must then be passed on to its part.
        s.morph->Apply(*s.mesh);
        if (s.part >= 0)
            merged.UpdateShape(static_cast<std::size_t>(s.part), *s.mesh);
        found = true;
    }
    return found;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view name) const {
    for (const Slot& s : slots) {
        if (const int index = s.morph ? s.morph->IndexOf(name) : -1; index >= 0)
            return s.morph->Weight(index);
    }
    // A missing key also reads as 0; HasBlendShape tells the two cases apart.
    return 0.0f;
}

}  // namespace ds
