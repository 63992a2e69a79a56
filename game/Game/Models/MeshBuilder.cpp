/*
 * Collects flat-shaded shapes in three shared lists (positions, normals, indices) and turns them
 * into a mesh. Box, Wheel and Extrude append faces, partly through Quad, and return the builder so
 * that calls can be chained. Corners are stored again for each face, because neighbouring faces
 * need different normals at the same point. Build comes last: it copies the lists, adds one UV per
 * position and has the triangles wound to match the normals.
 */
#include "game/Game/Models/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Render/Mesh.h"

namespace game {

// The corners must go round the face, as the two triangles share the diagonal a–c; a, b and c must
// not lie on one line, or the normal has no direction.
void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d, const glm::vec3& inside) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Normals face away from the solid's inside, whatever order the corners came in.
    if (glm::dot(n, (a + b + c + d) * 0.25f - inside) < 0.0f)
        n = -n;
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        positions.push_back(p);
        normals.push_back(n);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The top scale is applied before the yaw, so it works along the box's own axes: with size.x 2 and
// topScale.x 0.5 the top corners lie 0.5 from the middle, the bottom ones 1.
MeshBuilder& MeshBuilder::Box(const glm::vec3& centre, const glm::vec3& size, float yawDegrees,
                              const glm::vec2& topScale) {
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    const glm::vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        const float kx = sy > 0 ? topScale.x : 1.0f;
        const float kz = sy > 0 ? topScale.y : 1.0f;
        return centre + yaw * glm::vec3(sx * h.x * kx, sy * h.y, sz * h.z * kz);
    };
    const glm::vec3 c000 = corner(-1, -1, -1), c100 = corner(1, -1, -1);
    const glm::vec3 c010 = corner(-1, 1, -1), c110 = corner(1, 1, -1);
    const glm::vec3 c001 = corner(-1, -1, 1), c101 = corner(1, -1, 1);
    const glm::vec3 c011 = corner(-1, 1, 1), c111 = corner(1, 1, 1);
    Quad(c010, c011, c111, c110, centre);  // top
    Quad(c000, c100, c101, c001, centre);  // bottom
    Quad(c000, c010, c110, c100, centre);  // front (−z)
    Quad(c101, c111, c011, c001, centre);  // back (+z)
    Quad(c001, c011, c010, c000, centre);  // left (−x)
    Quad(c100, c110, c111, c101, centre);  // right (+x)
    return *this;
}

MeshBuilder& MeshBuilder::Wheel(const glm::vec3& centre, float radius, float width, int segments) {
    const float pi = std::numbers::pi_v<float>;
    const float hw = width * 0.5f;
    auto rim = [&](int i, float side) {
        // Step 0 points along +z; with 12 segments each step is 30 degrees, and step 12 comes back
        // to the start to close the ring.
        const float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
        return centre + glm::vec3(side * hw, std::sin(a) * radius, std::cos(a) * radius);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a0 = rim(i, -1), a1 = rim(i + 1, -1);
        const glm::vec3 b0 = rim(i, 1), b1 = rim(i + 1, 1);
        Quad(a0, a1, b1, b0, centre);
        // Caps as thin fans: one triangle per segment on each side.
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 hub = centre + glm::vec3(side * hw, 0, 0);
            const auto base = static_cast<std::uint32_t>(positions.size());
            for (const glm::vec3& p : {hub, rim(i, side), rim(i + 1, side)}) {
                positions.push_back(p);
                normals.push_back({side, 0, 0});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2});
        }
    }
    return *this;
}

// The sides take the mean of the corners as their inside point, so it must lie within the outline.
// y0 must be below y1, as the cap at y1 gets the upward normal. Fewer than three corners add
// nothing.
MeshBuilder& MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float y0, float y1) {
    const std::size_t n = outline.size();
    if (n < 3)
        return *this;
    glm::vec2 centroid(0.0f);
    for (const glm::vec2& p : outline) centroid += p;
    centroid /= static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        Quad({p.x, y0, p.y}, {q.x, y0, q.y}, {q.x, y1, q.y}, {p.x, y1, p.y},
             {centroid.x, (y0 + y1) * 0.5f, centroid.y});
    }
    for (const float y : {y0, y1}) {
        const glm::vec3 normal(0, y == y1 ? 1.0f : -1.0f, 0);
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.push_back({centroid.x, y, centroid.y});
        normals.push_back(normal);
        for (const glm::vec2& p : outline) {
            positions.push_back({p.x, y, p.y});
            normals.push_back(normal);
        }
        const auto count = static_cast<std::uint32_t>(n);
        // The modulo closes the fan: with four corners the last triangle is base, base + 4, base +
        // 1.
        for (std::uint32_t i = 0; i < count; ++i)
            indices.insert(indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % count});
    }
    return *this;
}

std::shared_ptr<ds::Mesh> MeshBuilder::Build(const glm::vec2& min, const glm::vec2& max) const {
    auto mesh = std::make_shared<ds::Mesh>();
    mesh->positions = positions;
    mesh->normals = normals;
    mesh->indices = indices;
    // The floor on the span avoids a division by zero. With bounds −2 to 2, x = 1 gives u = 0.75;
    // points beyond the bounds get UVs outside 0 to 1.
    const glm::vec2 span = glm::max(max - min, glm::vec2(1e-6f));
    for (const glm::vec3& p : positions)
        mesh->uvs.push_back({(p.x - min.x) / span.x, (p.z - min.y) / span.y});
    mesh->OrientTrianglesToNormals();
    return mesh;
}

}  // namespace game
