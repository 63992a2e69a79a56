#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ds {
class Mesh;
}

namespace game {

// Low-poly mesh building for the can skins: flat-shaded surfaces of revolution, boxes, tubes
// along a path and blobs, each placed by a matrix. Faces get their own normals (a faceted look);
// call Finish once a mesh is complete.
class ShapeKit {
public:
    // A profile of (radius, height) points, bottom to top along the outside, revolved about y
    // with `sides` faces starting at `phase` degrees. Radius 0 closes the surface at the axis.
    static void Revolve(ds::Mesh& mesh, const std::vector<glm::vec2>& profile, int sides,
                        const glm::mat4& place = glm::mat4(1.0f), float phase = 0.0f);
    // A box of half extents `half` around the placement's origin.
    static void Box(ds::Mesh& mesh, glm::vec3 half, const glm::mat4& place = glm::mat4(1.0f));
    // A tube of radius r with `sides` faces through the points (open ends).
    static void Tube(ds::Mesh& mesh, const std::vector<glm::vec3>& points, float r, int sides = 5);
    // A ball of radius r at the placement's origin.
    static void Ball(ds::Mesh& mesh, float r, int sides = 8,
                     const glm::mat4& place = glm::mat4(1.0f));
    // A cone from a base disc of radius r at `base` to the tip.
    static void Cone(ds::Mesh& mesh, glm::vec3 base, glm::vec3 tip, float r, int sides = 6);
    // A flat, closed polygon (points in order) facing `normal`, thickened by `depth`.
    static void Slab(ds::Mesh& mesh, const std::vector<glm::vec3>& outline, glm::vec3 normal,
                     float depth);
    // Points on an arc over the top: from (-span, y0) up to height y0 + rise and down to (span,
    // y0), in the plane z = 0 turned by `turn` degrees about y.
    static std::vector<glm::vec3> Arch(float span, float y0, float rise, int links = 10,
                                       float turn = 0.0f);
    // Winds every triangle to its normals.
    static void Finish(ds::Mesh& mesh);

    // Placement helpers.
    static glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                        glm::vec3 eulerDegrees = glm::vec3(0.0f));
};

}  // namespace game
