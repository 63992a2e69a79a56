#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ds {
class Mesh;
}

namespace game {

// Builds the faceted, flat-shaded shapes the menu's figures are made of: ellipsoids for heads,
// hands and hair, tapered limbs between two points, and boxes for ties and lapels. Every face
// has its own vertices, so the figures read as low-poly.
class FigureBuilder {
public:
    FigureBuilder& Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices = 10, int stacks = 7);
    // An ellipsoid shaded smoothly (faces still faceted in outline), for skin.
    FigureBuilder& SmoothEllipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks);
    // The upper half of an ellipsoid (caps of hair, berets), open underneath.
    FigureBuilder& Dome(glm::vec3 centre, glm::vec3 radii, int slices = 10, int stacks = 4);
    // A capped frustum from `from` (radius r0) to `to` (radius r1); `flatten` < 1 squashes it
    // front to back.
    FigureBuilder& Limb(glm::vec3 from, glm::vec3 to, float r0, float r1, int sides = 8,
                        float flatten = 1.0f);
    FigureBuilder& Box(glm::vec3 centre, glm::vec3 size, float rollDegrees = 0.0f);

    // Vertices added so far (shape keys index them).
    const std::vector<glm::vec3>& Positions() const { return positions; }
    std::shared_ptr<ds::Mesh> Build() const;
    bool Empty() const { return positions.empty(); }

    // The mesh `make` builds for `key`, made once per process and shared by every figure that
    // uses it.
    static std::shared_ptr<ds::Mesh> Shared(const std::string& key,
                                            const std::function<void(FigureBuilder&)>& make);

private:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
    // Bands of an ellipsoid from its top down to the polar angle `span`; `closed` when they run
    // to the bottom point.
    void Bands(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, float span, bool closed);
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
};

}  // namespace game
