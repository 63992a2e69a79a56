/*
 * Builds simple solids as flat faces appended to a mesh, so several shapes can share one.
 * Everything ends in Quad, which gives each face its own four vertices and one normal, turned to
 * the side the caller hints at. Ball and Cone only prepare a profile and a placement for Revolve,
 * and Arch returns a list of points of the kind Tube takes. Quad doesn't settle the winding of its
 * triangles, so Finish has to be called after the last shape has been added.
 */
#include "game/Game/Looks/ShapeKit.h"

#include <cmath>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Render/Mesh.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One flat face; the normal follows the quad's diagonals, turned to agree with the hint.
void Quad(ds::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 hint) {
    // Crossing the diagonals still works when two neighbouring corners coincide, so Revolve and
    // Slab can pass triangles as quads. A face without area, such as a profile step lying on the
    // axis, gives a zero vector and is dropped before the division.
    glm::vec3 n = glm::cross(c - a, d - b);
    const float length = glm::length(n);
    if (length < 1e-9f)
        return;
    n /= length;
    if (glm::dot(n, hint) < 0.0f)
        n = -n;
    // Taken before the vertices are pushed, so the indices are right in a mesh that already holds
    // other shapes.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + p.x, 0.5f + p.y});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

glm::vec3 Apply(const glm::mat4& place, glm::vec3 p) {
    return glm::vec3(place * glm::vec4(p, 1.0f));
}

// The inverse transpose keeps a normal perpendicular to its face under uneven scaling, so place
// must be invertible. The result isn't unit length, which is enough for a hint where only the sign
// counts.
glm::vec3 ApplyNormal(const glm::mat4& place, glm::vec3 n) {
    return glm::transpose(glm::inverse(glm::mat3(place))) * n;
}

}  // namespace

void ShapeKit::Revolve(ds::Mesh& mesh, const std::vector<glm::vec2>& profile, int sides,
                       const glm::mat4& place, float phase) {
    const float start = glm::radians(phase);
    const auto point = [&](glm::vec2 rp, int s) {
        const float a = start + 2.0f * kPi * s / sides;
        return Apply(place, {rp.x * std::cos(a), rp.y, rp.x * std::sin(a)});
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p0 = profile[i], p1 = profile[i + 1];
        const float dr = p1.x - p0.x, dy = p1.y - p0.y;
        for (int s = 0; s < sides; ++s) {
            const float mid = start + 2.0f * kPi * (s + 0.5f) / sides;
            // The hint is the profile step turned by a right angle, so the order of the points
            // decides which side faces out. Going from (1,0) up to (1,2) faces away from the axis,
            // while the same step downwards faces the axis, as an inner wall needs.
            const glm::vec3 hint =
                ApplyNormal(place, {dy * std::cos(mid), -dr, dy * std::sin(mid)});
            Quad(mesh, point(p0, s), point(p0, s + 1), point(p1, s + 1), point(p1, s), hint);
        }
    }
}

void ShapeKit::Box(ds::Mesh& mesh, glm::vec3 h, const glm::mat4& place) {
    // h holds half sizes. For each axis the other two span the face, and the sign picks one of the
    // two opposite sides.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 corner[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = su[k] * h[u];
                p[v] = sv[k] * h[v];
                corner[k] = Apply(place, p);
            }
            Quad(mesh, corner[0], corner[1], corner[2], corner[3], ApplyNormal(place, n));
        }
    }
}

void ShapeKit::Tube(ds::Mesh& mesh, const std::vector<glm::vec3>& points, float r, int sides) {
    if (points.size() < 2)
        return;
    std::vector<std::vector<glm::vec3>> rings;
    std::vector<glm::vec3> centres;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction runs from the previous point to the next, so a ring at a bend lies midway
        // between both segments. End points use their single neighbour. The two points must
        // differ, or normalize has no direction to work with.
        const glm::vec3 ahead = points[std::min(i + 1, points.size() - 1)];
        const glm::vec3 behind = points[i == 0 ? 0 : i - 1];
        const glm::vec3 d = glm::normalize(ahead - behind);
        // The helper axis changes when the tube runs nearly vertical, since the cross product with
        // a parallel axis would vanish.
        const glm::vec3 any = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 u = glm::normalize(glm::cross(d, any));
        const glm::vec3 v = glm::cross(d, u);
        std::vector<glm::vec3> ring;
        for (int s = 0; s < sides; ++s) {
            const float a = 2.0f * kPi * s / sides;
            ring.push_back(points[i] + r * (u * std::cos(a) + v * std::sin(a)));
        }
        rings.push_back(std::move(ring));
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const glm::vec3 centre = (points[i] + points[i + 1]) * 0.5f;
        for (int s = 0; s < sides; ++s) {
            const int t = (s + 1) % sides;
            // From the segment's centre to the face's centre points out of the tube, whatever way
            // the ring turns. No faces are added across the ends, so the tube stays open there.
            const glm::vec3 face =
                (rings[i][s] + rings[i][t] + rings[i + 1][s] + rings[i + 1][t]) * 0.25f;
            Quad(mesh, rings[i][s], rings[i][t], rings[i + 1][t], rings[i + 1][s], face - centre);
        }
    }
}

void ShapeKit::Ball(ds::Mesh& mesh, float r, int sides, const glm::mat4& place) {
    std::vector<glm::vec2> profile;
    // At least three bands are used however few sides are asked for; 8 sides give 5. The profile
    // starts at the bottom pole so that Revolve turns the faces outwards.
    const int stacks = std::max(3, sides / 2 + 1);
    for (int i = 0; i <= stacks; ++i) {
        const float a = kPi * i / stacks;
        profile.push_back({r * std::sin(a), -r * std::cos(a)});
    }
    Revolve(mesh, profile, sides, place);
}

void ShapeKit::Cone(ds::Mesh& mesh, glm::vec3 base, glm::vec3 tip, float r, int sides) {
    const glm::vec3 d = tip - base;
    const float length = glm::length(d);
    if (length < 1e-6f)
        return;
    const glm::vec3 y = d / length;
    const glm::vec3 any = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(any, y));
    const glm::vec3 z = glm::cross(x, y);
    // The columns form a frame with y along the cone's axis and its origin at the base, which lets
    // Revolve work upright. The profile's first step closes the base and its second is the slope.
    glm::mat4 place(1.0f);
    place[0] = glm::vec4(x, 0.0f);
    place[1] = glm::vec4(y, 0.0f);
    place[2] = glm::vec4(z, 0.0f);
    place[3] = glm::vec4(base, 1.0f);
    Revolve(mesh, {{0.0f, 0.0f}, {r, 0.0f}, {0.0f, length}}, sides, place);
}

void ShapeKit::Slab(ds::Mesh& mesh, const std::vector<glm::vec3>& outline, glm::vec3 normal,
                    float depth) {
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 off = n * (depth * 0.5f);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
        // The faces are triangles fanned out from the mean of the outline's points, with the
        // centre passed twice. The outline must therefore be convex, or at least have every edge
        // in plain view from that centre.
        Quad(mesh, centre + off, a + off, b + off, centre + off, n);
        Quad(mesh, centre - off, b - off, a - off, centre - off, -n);
        const glm::vec3 side = glm::cross(b - a, n);
        // Turning the wall's normal away from the centre lets the outline run in either direction.
        const glm::vec3 out = glm::dot(side, (a + b) * 0.5f - centre) < 0 ? -side : side;
        Quad(mesh, a - off, b - off, b + off, a + off, out);
    }
}

std::vector<glm::vec3> ShapeKit::Arch(float span, float y0, float rise, int links, float turn) {
    std::vector<glm::vec3> points;
    const float t = glm::radians(turn);
    // Gives links + 1 points, from +span to -span, with both ends at height y0 and the top at y0 +
    // rise. links must be positive.
    for (int i = 0; i <= links; ++i) {
        const float a = kPi * i / links;
        const float x = span * std::cos(a);
        points.push_back({x * std::cos(t), y0 + rise * std::sin(a), x * std::sin(t)});
    }
    return points;
}

void ShapeKit::Finish(ds::Mesh& mesh) {
    mesh.OrientTrianglesToNormals();
    mesh.MarkDirty();
}

glm::mat4 ShapeKit::At(glm::vec3 position, glm::vec3 scale, glm::vec3 euler) {
    // The last factor acts on a point first: scale, then the turns about z, x and y, and finally
    // the move. Angles are in degrees, and changing the order would change every placed shape that
    // combines them.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    return glm::scale(m, scale);
}

}  // namespace game
