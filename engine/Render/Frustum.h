#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace ds {

// A camera's view volume, for leaving out what it cannot see before it reaches the driver:
// the software rasteriser shades and bins every vertex of a draw on the calling thread, on
// screen or not.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) : viewProjection_(viewProjection) {}

    // Whether any of the box from boundsMin to boundsMax, placed by world, can fall inside the
    // volume; false only when the whole box lies beyond one of its six planes, so a box that
    // straddles a plane or reaches round the camera still draws.
    bool MayShow(const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                 const glm::mat4& world) const;

private:
    glm::mat4 viewProjection_;
};

}  // namespace ds
