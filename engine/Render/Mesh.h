#pragma once

#include "engine/Render/ContentPrint.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace ds {

// An indexed triangle mesh: CPU data (kept, so ray casts can read positions and UVs) and its
// GPU buffers, uploaded on first draw, again after MarkDirty() and again in a new graphics
// context (so a mesh shared across scene loads outlives the context it was first drawn in). Front
// faces wind clockwise seen from outside (left-handed, y up: cameras look along +z).
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Per-vertex colours, for the vertex-colour shaders; empty for meshes that have none (the
    // other shaders ignore them).
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    // Call after changing the CPU data; the next draw uploads it and bounds are recomputed.
    void MarkDirty() {
        dirty_ = true;
        boundsValid_ = false;
        serial_ = ContentPrint::NewSerial();
    }
    // Names this version of the data: renewed by MarkDirty, never shared with another mesh.
    std::uint64_t Serial() const { return serial_; }
    // Uploads if needed and draws all triangles with the bound shader.
    void Draw() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds of the positions in mesh space.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    glm::vec3 BoundsCenter() const { return (BoundsMin() + BoundsMax()) * 0.5f; }

    // Makes every triangle wind clockwise seen from the side its vertex normals face.
    void OrientTrianglesToNormals();

    // A width x height rectangle in the xy plane facing -z (towards a default camera).
    static std::unique_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // A width x depth rectangle in the xz plane facing +y, split into segments per side.
    static std::unique_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int segments = 10);
    // An axis-aligned box centred on the origin, each face with the whole texture.
    static std::unique_ptr<Mesh> Cube(float size = 1.0f);
    // A UV sphere centred on the origin.
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int slices = 32, int stacks = 16);
    // A capped cylinder along y, centred on the origin.
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int slices = 32);

private:
    void Upload() const;
    void UpdateBounds() const;

    mutable unsigned vao_ = 0;
    mutable unsigned vbo_ = 0;
    mutable unsigned ibo_ = 0;
    mutable unsigned colorVbo_ = 0;
    mutable std::size_t uploadedIndices_ = 0;
    // The graphics context the buffers were made in (Window::CurrentContext).
    mutable unsigned context_ = 0;
    mutable bool dirty_ = true;
    std::uint64_t serial_ = ContentPrint::NewSerial();
    mutable bool boundsValid_ = false;
    mutable glm::vec3 boundsMin_{0.0f};
    mutable glm::vec3 boundsMax_{0.0f};
};

}  // namespace ds
