/*
 * Blends weighted vertex offsets onto a stored rest shape and writes the result into a mesh. Add
 * and SetWeight only change stored state; nothing shows until Apply runs.
 */
#include "engine/Render/MorphTargets.h"

#include <glm/geometric.hpp>

#include "engine/Render/Mesh.h"

namespace ds {

MorphTargets::MorphTargets(const Mesh& rest) : restPositions(rest.positions) {}

int MorphTargets::Add(std::string name, std::vector<glm::vec3> offsets) {
    // Longer lists are cut as well, so every shape matches the rest shape's length and Apply can
    // index without checks.
    offsets.resize(restPositions.size(), glm::vec3(0.0f));
    shapes.push_back({std::move(name), std::move(offsets), 0.0f});
    return static_cast<int>(shapes.size()) - 1;
}

// With duplicate names the first one added wins.
int MorphTargets::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void MorphTargets::SetWeight(int index, float weight) {
    // Out-of-range indices are ignored, so a -1 from IndexOf can be passed straight in.
    if (index >= 0 && index < static_cast<int>(shapes.size()))
        shapes[index].weight = weight;
}

void MorphTargets::Apply(Mesh& mesh) const {
    // Starting from rest keeps repeated calls from accumulating.
    mesh.positions = restPositions;
    for (const Shape& shape : shapes) {
        if (shape.weight == 0.0f)
            continue;
        // Weight 50 turns an offset of 2 into 1; weights are not clamped.
        const float k = shape.weight / 100.0f;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i)
            mesh.positions[i] += shape.offsets[i] * k;
    }
    // Face normals, summed per vertex: flat for split faces, smooth for shared vertices.
    mesh.normals.assign(mesh.positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Front faces wind clockwise seen from outside: cross(b - a, c - a) points out.
        const glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                                       mesh.positions[c] - mesh.positions[a]);
        // The cross product's length grows with the triangle's area, so larger faces count for
        // more.
        mesh.normals[a] += n;
        mesh.normals[b] += n;
        mesh.normals[c] += n;
    }
    for (glm::vec3& n : mesh.normals) {
        const float length = glm::length(n);
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    mesh.MarkDirty();
}

}  // namespace ds
