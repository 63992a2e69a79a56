/*
 * Builds a projector's clip-space matrix and its unit facing direction from its world matrix.
 */
#include "engine/Render/Projector.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace ds {

glm::mat4 Projector::ViewProjection() const {
    // The three axes are brought to unit length, so a scaled object doesn't resize the volume; the
    // translation column stays. None of the axes may have zero length.
    glm::mat4 rigid = world;
    for (int c = 0; c < 3; ++c)
        rigid[c] = glm::vec4(glm::normalize(glm::vec3(world[c])), 0.0f);
    glm::mat4 projection =
        orthographic
            ? glm::orthoLH_NO(-orthographicSize * aspectRatio, orthographicSize * aspectRatio,
                              -orthographicSize, orthographicSize, nearClip, farClip)
            : glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
    return projection * glm::inverse(rigid);
}

glm::vec3 Projector::Forward() const {
    return glm::normalize(glm::vec3(world[2]));
}

}  // namespace ds
