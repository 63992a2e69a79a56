/*
 * Turns a camera's plain settings into matrices and converts points between world and screen.
 * PixelRect gives the drawn area, Aspect follows from it and Projection from Aspect; the two point
 * conversions undo each other by using the same rectangle and the same scale-free world matrix.
 * Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/Render/Camera.h"

#include "engine/Render/RenderTarget.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace ds {

namespace {

// The world matrix without its scale.
glm::mat4 RigidPart(const glm::mat4& m) {
    glm::mat4 r = m;
    for (int c = 0; c < 3; ++c) {
        // A zero-length axis is copied as it is, which avoids a division by zero.
        glm::vec3 axis(m[c]);
        float len = glm::length(axis);
        r[c] = glm::vec4(len > 0.0f ? axis / len : axis, 0.0f);
    }
    return r;
}

}  // namespace

glm::mat4 Camera::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 forward = glm::normalize(target - eye);
    glm::vec3 right = glm::cross(up, forward);
    // With up parallel to forward the cross product vanishes and cannot be normalised, so world z
    // stands in. Looking straight up with the default up then gives right = (-1, 0, 0).
    if (glm::dot(right, right) < 1e-12f)
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(forward, right);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(right, 0.0f);
    m[1] = glm::vec4(trueUp, 0.0f);
    m[2] = glm::vec4(forward, 0.0f);
    m[3] = glm::vec4(eye, 1.0f);
    return m;
}

glm::ivec2 Camera::TargetSize() const {
    if (target != nullptr)
        return {target->Width(), target->Height()};
    return screenSize_;
}

glm::ivec4 Camera::PixelRect() const {
    glm::vec2 size(TargetSize());
    glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    // Adding 0.5 rounds to the nearest pixel: half of 541 is 270.5 and becomes 271. The minimum of
    // one pixel keeps Aspect from dividing by zero.
    return {static_cast<int>(v.x * size.x + 0.5f), static_cast<int>(v.y * size.y + 0.5f),
            std::max(1, static_cast<int>(v.z * size.x + 0.5f)),
            std::max(1, static_cast<int>(v.w * size.y + 0.5f))};
}

float Camera::Aspect() const {
    glm::ivec4 r = PixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::View() const {
    return glm::inverse(RigidPart(world));
}

glm::mat4 Camera::Projection() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    // The LH_NO forms look along +z and map depth to -1..1; ScreenToWorldPoint relies on -1 being
    // the near plane.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::Forward() const {
    return glm::normalize(glm::vec3(world[2]));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(worldPoint, 1.0f);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    glm::ivec4 r = PixelRect();
    // The returned depth is the view-space distance, not the normalised one, because
    // ScreenToWorldPoint expects that.
    float depth = (View() * glm::vec4(worldPoint, 1.0f)).z;
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    glm::ivec4 r = PixelRect();
    glm::vec2 ndc((screenPoint.x - r.x) / r.z * 2.0f - 1.0f,
                  (screenPoint.y - r.y) / r.w * 2.0f - 1.0f);
    glm::vec4 nearPoint = glm::inverse(Projection()) * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec3 view = glm::vec3(nearPoint) / nearPoint.w;
    if (orthographic) {
        view.z = screenPoint.z;
    } else {
        // Perspective rays meet at the eye, so scaling slides the point along its ray: from depth
        // 0.3 to 3 everything grows tenfold. Orthographic rays are parallel, so there only z
        // changes.
        view *= screenPoint.z / view.z;
    }
    return glm::vec3(RigidPart(world) * glm::vec4(view, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    // Two points on the same pixel, one unit apart in depth, give the direction for either
    // projection.
    glm::vec3 a = ScreenToWorldPoint({screenPoint, nearClip});
    glm::vec3 b = ScreenToWorldPoint({screenPoint, nearClip + 1.0f});
    return {a, glm::normalize(b - a)};
}

}  // namespace ds
