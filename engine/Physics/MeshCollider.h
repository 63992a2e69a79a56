#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Physics/ColliderComponent.h"

namespace ds {

// A triangle mesh with UVs, so ray hits carry texture coordinates; for static and kinematic
// objects. Fill the arrays before the object wakes.
class MeshCollider : public ColliderComponent {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

protected:
    std::unique_ptr<Collider> MakeShape() const override {
        if (indices.size() < 3 || uvs.size() != positions.size())
            return Collider::None();
        return Collider::Mesh(positions, uvs, indices);
    }
};

}  // namespace ds
