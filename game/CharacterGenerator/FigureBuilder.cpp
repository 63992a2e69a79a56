/*
 * Turns simple solids into a triangle list with three separate vertices per triangle. The shape
 * methods append to the same two arrays through Triangle, which drops degenerate faces, turns the
 * rest outwards and gives them a flat normal. Shapes can be chained, and Build copies the result
 * into a mesh. Shared wraps the whole process in a cache, so a figure part is computed once for
 * its key.
 */
#include "game/CharacterGenerator/FigureBuilder.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <map>

#include "engine/Render/Mesh.h"

namespace game {

namespace {
constexpr float kPi = glm::pi<float>();

// theta is measured down from +y and phi runs round the y axis, so theta 0 gives the top point
// whatever phi is.
glm::vec3 OnEllipsoid(glm::vec3 centre, glm::vec3 radii, float theta, float phi) {
    return centre + radii * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                      std::sin(theta) * std::sin(phi));
}
}  // namespace

void FigureBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // Triangles without area add no vertices, since their normal could not be normalised. Vertex
    // counts can therefore be lower than the slice and side counts suggest.
    if (glm::length(n) < 1e-12f)
        return;
    // Clockwise seen from outside: cross(b - a, c - a) points outwards.
    if (glm::dot(n, outward) < 0.0f) {
        // Swapping two corners reverses the cross product, so the normal is negated to match.
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    for (const glm::vec3& p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
    }
}

void FigureBuilder::Bands(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, float span,
                          bool closed) {
    for (int i = 0; i < stacks; ++i) {
        // With span pi and 7 stacks, the first band covers polar angles 0 to about 25.7 degrees.
        const float t0 = span * i / stacks, t1 = span * (i + 1) / stacks;
        for (int j = 0; j < slices; ++j) {
            const float p0 = 2 * kPi * j / slices, p1 = 2 * kPi * (j + 1) / slices;
            const glm::vec3 a = OnEllipsoid(centre, radii, t0, p0);
            const glm::vec3 b = OnEllipsoid(centre, radii, t0, p1);
            const glm::vec3 c = OnEllipsoid(centre, radii, t1, p1);
            const glm::vec3 d = OnEllipsoid(centre, radii, t1, p0);
            // The solid is convex, so the direction from its centre to the quad's middle is enough
            // to tell outside from inside.
            const glm::vec3 out = (a + b + c + d) * 0.25f - centre;
            // The top and a closed bottom band meet in a point: one triangle each.
            if (i > 0)
                Triangle(a, b, c, out);
            if (i < stacks - 1 || !closed)
                Triangle(a, c, d, out);
        }
    }
}

FigureBuilder& FigureBuilder::Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks) {
    Bands(centre, radii, slices, stacks, kPi, true);
    return *this;
}

FigureBuilder& FigureBuilder::SmoothEllipsoid(glm::vec3 centre, glm::vec3 radii, int slices,
                                              int stacks) {
    // Marks where this shape starts, so shapes added earlier to the same builder keep their own
    // normals.
    const std::size_t first = positions.size();
    Ellipsoid(centre, radii, slices, stacks);
    // The surface's own normal at each corner: the gradient of the ellipsoid there.
    for (std::size_t i = first; i < positions.size(); ++i)
        normals[i] = glm::normalize((positions[i] - centre) / (radii * radii));
    return *this;
}

FigureBuilder& FigureBuilder::Dome(glm::vec3 centre, glm::vec3 radii, int slices, int stacks) {
    Bands(centre, radii, slices, stacks, 0.5f * kPi, false);
    return *this;
}

FigureBuilder& FigureBuilder::Limb(glm::vec3 from, glm::vec3 to, float r0, float r1, int sides,
                                   float flatten) {
    // The two ends must be apart, because their difference gives the axis.
    const glm::vec3 axis = glm::normalize(to - from);
    // The helper must not run along the axis or the cross product vanishes, so limbs close to the
    // z direction use x instead.
    const glm::vec3 helper = std::abs(axis.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::normalize(glm::cross(axis, u));
    auto ring = [&](glm::vec3 c, float r, int k) {
        // The half step turns the ring so that an upright limb with 8 sides has corners at 22.5,
        // 67.5, 112.5 degrees and so on, which leaves a flat side facing front and back.
        const float a = 2 * kPi * k / sides + kPi / sides;
        glm::vec3 offset = (u * std::cos(a) + v * std::sin(a)) * r;
        // The squash is along the figure's z, not the limb's own axes, so a limb pointing along z
        // is unaffected.
        offset.z *= flatten;
        return c + offset;
    };
    for (int k = 0; k < sides; ++k) {
        const glm::vec3 a = ring(from, r0, k), b = ring(from, r0, k + 1);
        const glm::vec3 c = ring(to, r1, k + 1), d = ring(to, r1, k);
        const glm::vec3 out = (a + b + c + d) * 0.25f - (from + to) * 0.5f;
        Triangle(a, b, c, out);
        Triangle(a, c, d, out);
        // The caps are fans round the end points. An end of radius 0 collapses to a point, and
        // Triangle drops its empty faces.
        Triangle(from, a, b, -axis);
        Triangle(to, d, c, axis);
    }
    return *this;
}

FigureBuilder& FigureBuilder::Box(glm::vec3 centre, glm::vec3 size, float rollDegrees) {
    const glm::vec3 h = size * 0.5f;
    const float c = std::cos(glm::radians(rollDegrees)), s = std::sin(glm::radians(rollDegrees));
    auto corner = [&](float x, float y, float z) {
        const glm::vec3 p{x * h.x, y * h.y, z * h.z};
        return centre + glm::vec3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
    };
    const glm::vec3 k[8] = {corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1),
                            corner(-1, 1, -1),  corner(-1, -1, 1), corner(1, -1, 1),
                            corner(1, 1, 1),    corner(-1, 1, 1)};
    // Corners go round each face in order, so the diagonal from first to third splits it properly.
    // The direction round doesn't matter, as Triangle corrects it.
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces) {
        const glm::vec3 out = (k[f[0]] + k[f[1]] + k[f[2]] + k[f[3]]) * 0.25f - centre;
        Triangle(k[f[0]], k[f[1]], k[f[2]], out);
        Triangle(k[f[0]], k[f[2]], k[f[3]], out);
    }
    return *this;
}

std::shared_ptr<ds::Mesh> FigureBuilder::Build() const {
    auto mesh = std::make_shared<ds::Mesh>();
    mesh->positions = positions;
    mesh->normals = normals;
    // All vertices sample the texture's middle.
    mesh->uvs.assign(positions.size(), glm::vec2(0.5f));
    mesh->indices.resize(positions.size());
    for (std::uint32_t i = 0; i < mesh->indices.size(); ++i) mesh->indices[i] = i;
    return mesh;
}

std::shared_ptr<ds::Mesh> FigureBuilder::Shared(const std::string& key,
                                                const std::function<void(FigureBuilder&)>& make) {
    static std::map<std::string, std::shared_ptr<ds::Mesh>> meshes;
    // A new key starts as a null entry. Map references survive later insertions, so `make` may
    // itself call Shared with another key.
    auto& mesh = meshes[key];
    if (!mesh) {
        FigureBuilder builder;
        // Runs only for a key without a mesh. Later calls ignore their `make`, so a different
        // shape needs a different key.
        make(builder);
        mesh = builder.Build();
    }
    return mesh;
}

}  // namespace game
