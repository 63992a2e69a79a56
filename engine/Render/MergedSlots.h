#pragma once

#include <glm/vec4.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace ds {

class Material;
class Mesh;
enum class CullMode;

// Parts of one object in plain opaque colours, drawn as one mesh in per-vertex colours so the
// lot costs one draw call. Each part keeps its range of the mesh's vertices: their colour
// follows the part's material and their shape the part's own mesh.
class MergedSlots {
public:
    MergedSlots();
    // Slots that cull these faces (the parts' own cull mode, which they must all share).
    explicit MergedSlots(CullMode cull);
    ~MergedSlots();
    MergedSlots(const MergedSlots&) = delete;
    MergedSlots& operator=(const MergedSlots&) = delete;

    // Whether a part in this material looks the same merged: a built-in lit or unlit shader,
    // no texture, opaque at the geometry queue, back faces culled, depth tested, alpha 1.
    static bool Accepts(const Material& material);
    // The same for slots that cull `cull` faces (both lighting shaders light either side).
    static bool Accepts(const Material& material, CullMode cull);

    // Appends a part; returns its number.
    std::size_t Add(const Mesh& mesh, const Material& material);
    // Takes the material's colour and lighting for the part; false when nothing changed.
    bool SetMaterial(std::size_t part, const Material& material);
    // Copies the part mesh's current positions and normals into its range.
    void UpdateShape(std::size_t part, const Mesh& mesh);
    // Drops every part.
    void Clear();
    std::size_t PartCount() const { return parts_.size(); }

    // The merged mesh and the material it draws with.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<Material>& material() const { return material_; }

private:
    struct Part {
        std::size_t first = 0;
        std::size_t count = 0;
        glm::vec4 color{0.0f};
    };
    // The part's vertex colour: the material's colour with the light's share as alpha.
    static glm::vec4 VertexColor(const Material& material);

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::vector<Part> parts_;
};

}  // namespace ds
