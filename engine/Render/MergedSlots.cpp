/*
 * Joins several plainly coloured opaque meshes into one mesh with a single vertex-lit material,
 * baking each source material into vertex colours. Add does not check the material, so callers ask
 * Accepts first. Add returns a part number, by which SetMaterial and UpdateShape rewrite that
 * part's vertices in place; Clear makes all such numbers invalid.
 */
#include "engine/Render/MergedSlots.h"

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"

#include <algorithm>

namespace ds {

MergedSlots::MergedSlots() : MergedSlots(CullMode::Back) {}

// One material draws every part, so the cull mode given here should be the one passed to Accepts.
MergedSlots::MergedSlots(CullMode cull)
    : mesh_(std::make_shared<Mesh>()),
      material_(std::make_shared<Material>(ShaderKind::VertexLit)) {
    material_->materialName = "Merged";
    material_->cull = cull;
}

MergedSlots::~MergedSlots() = default;

bool MergedSlots::Accepts(const Material& material) {
    return Accepts(material, CullMode::Back);
}

// Refuses whatever a vertex colour cannot carry: a texture, blending, a different queue, cull mode
// or depth setting. Alpha must be exactly 1 because VertexColor uses that channel for something
// else.
bool MergedSlots::Accepts(const Material& material, CullMode cull) {
    const bool builtIn =
        material.CustomShader() == nullptr &&
        (material.Kind() == ShaderKind::Lit || material.Kind() == ShaderKind::Unlit);
    return builtIn && material.mainTexture() == nullptr && !material.IsTransparent() &&
           material.renderQueue == 2000 && material.cull == cull && material.depthTest &&
           material.color().a == 1.0f;
}

// Alpha holds the lighting choice instead of opacity: 1 for lit, 0 for unlit. A red unlit material
// becomes (1, 0, 0, 0).
glm::vec4 MergedSlots::VertexColor(const Material& material) {
    const glm::vec4 c = material.color();
    return {c.r, c.g, c.b, material.Kind() == ShaderKind::Lit ? 1.0f : 0.0f};
}

std::size_t MergedSlots::Add(const Mesh& mesh, const Material& material) {
    Mesh& merged = *mesh_;
    Part part;
    part.first = merged.positions.size();
    part.count = mesh.positions.size();
    part.color = VertexColor(material);
    merged.positions.insert(merged.positions.end(), mesh.positions.begin(), mesh.positions.end());
    // Vertices without a normal get an upward one, so normals stay parallel to positions.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        merged.normals.push_back(i < mesh.normals.size() ? mesh.normals[i]
                                                         : glm::vec3(0.0f, 1.0f, 0.0f));
    merged.colors.insert(merged.colors.end(), part.count, part.color);
    const auto offset = static_cast<std::uint32_t>(part.first);
    // Indices shift by the vertices already present: after a 24-vertex part, index 3 becomes 27.
    for (const std::uint32_t index : mesh.indices) merged.indices.push_back(index + offset);
    merged.MarkDirty();
    parts_.push_back(part);
    return parts_.size() - 1;
}

// Returns whether the colour changed; an equal one leaves the mesh untouched and not marked dirty.
// The part number must come from Add and is not checked.
bool MergedSlots::SetMaterial(std::size_t part, const Material& material) {
    Part& p = parts_[part];
    const glm::vec4 color = VertexColor(material);
    if (color == p.color)
        return false;
    p.color = color;
    const auto first = mesh_->colors.begin() + static_cast<std::ptrdiff_t>(p.first);
    std::fill(first, first + static_cast<std::ptrdiff_t>(p.count), color);
    mesh_->MarkDirty();
    return true;
}

void MergedSlots::UpdateShape(std::size_t part, const Mesh& mesh) {
    const Part& p = parts_[part];
    // Capped at the part's own count so a larger mesh cannot overwrite the next part. A smaller
    // one leaves the remaining vertices as they were, and indices never change here.
    const std::size_t n = std::min(p.count, mesh.positions.size());
    std::copy_n(mesh.positions.begin(), n,
                mesh_->positions.begin() + static_cast<std::ptrdiff_t>(p.first));
    std::copy_n(mesh.normals.begin(), std::min(n, mesh.normals.size()),
                mesh_->normals.begin() + static_cast<std::ptrdiff_t>(p.first));
    mesh_->MarkDirty();
}

// Empties the mesh in place, so the mesh and material objects stay the same ones.
void MergedSlots::Clear() {
    Mesh& merged = *mesh_;
    merged.positions.clear();
    merged.normals.clear();
    merged.colors.clear();
    merged.indices.clear();
    merged.MarkDirty();
    parts_.clear();
}

}  // namespace ds
