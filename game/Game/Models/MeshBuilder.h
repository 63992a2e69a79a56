#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ds {
class Mesh;
}

namespace game {

// Builds low-poly meshes from boxes, wheels and extruded outlines, each face with its own
// normals. UVs come last: a projection from above over bounds the caller gives, the way the
// canvas texture is thrown onto the model.
class MeshBuilder {
public:
    // A box of `size` centred at `centre`, turned `yawDegrees` about y; the top face is scaled
    // by `topScale` in x and z (a cabin or an upper that narrows).
    MeshBuilder& Box(const glm::vec3& centre, const glm::vec3& size, float yawDegrees = 0.0f,
                     const glm::vec2& topScale = {1.0f, 1.0f});
    // A closed cylinder lying along x (a wheel), `segments` around.
    MeshBuilder& Wheel(const glm::vec3& centre, float radius, float width, int segments = 12);
    // A convex outline in the XZ plane extruded from y0 to y1.
    MeshBuilder& Extrude(const std::vector<glm::vec2>& outline, float y0, float y1);

    // The mesh with top-down UVs over [min, max] in x and z, triangles wound to face outwards.
    std::shared_ptr<ds::Mesh> Build(const glm::vec2& min, const glm::vec2& max) const;
    bool Empty() const { return positions.empty(); }

private:
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& inside);
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

}  // namespace game
