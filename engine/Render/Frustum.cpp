#include "engine/Render/Frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace ds {

bool Frustum::MayShow(const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                      const glm::mat4& world) const {
    // The planes in the box's own space: a point p is inside plane k when
    // dot(plane.xyz, p) + plane.w >= 0, from the clip-space rule -w <= x, y, z <= w.
    const glm::mat4 m = viewProjection_ * world;
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    const glm::vec4 planes[6] = {w + row(0), w - row(0), w + row(1),
                                 w - row(1), w + row(2), w - row(2)};
    const glm::vec3 reach = glm::max(glm::abs(boundsMin), glm::abs(boundsMax));
    for (const glm::vec4& plane : planes) {
        const glm::vec3 n(plane);
        // The box's corner farthest along the plane's inward normal.
        const glm::vec3 corner(n.x >= 0.0f ? boundsMax.x : boundsMin.x,
                               n.y >= 0.0f ? boundsMax.y : boundsMin.y,
                               n.z >= 0.0f ? boundsMax.z : boundsMin.z);
        // A little slack for the shader multiplying the matrices in another order.
        const float slack = 1e-5f * (glm::dot(glm::abs(n), reach) + glm::abs(plane.w));
        if (glm::dot(n, corner) + plane.w < -slack)
            return false;
    }
    return true;
}

}  // namespace ds
