#pragma once

#include "engine/Render/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace ds {

class RenderTarget;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// A camera as plain data plus its matrices. It sits at its world matrix and looks along its
// local +z with +y up and +x to the right (left-handed). Screen points are in pixels of its
// target from the lower-left corner, y up; their z is the distance along the view direction.
class Camera {
public:
    // Camera-to-world; scale is ignored.
    glm::mat4 world{1.0f};
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Part of the target drawn to, as fractions (x, y, width, height) from the lower-left.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Layers (0..31) this camera draws.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Render into this target (not owned) instead of the window when set.
    RenderTarget* target = nullptr;
    // Draws through the submissions' screen caches. Off for a picture drawn once (a
    // photograph): a cache gains nothing there and would make a picture of its size.
    bool screenCaches = true;

    // A camera-to-world matrix at eye looking at target, up roughly along up.
    static glm::mat4 LookAt(const glm::vec3& eye, const glm::vec3& target,
                            const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    // The window's drawable size, used while no target is set.
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    glm::ivec2 TargetSize() const;
    // The viewport in target pixels (x, y, width, height).
    glm::ivec4 PixelRect() const;
    float Aspect() const;

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }
    glm::vec3 Position() const { return glm::vec3(world[3]); }
    glm::vec3 Forward() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

private:
    glm::ivec2 screenSize_{540, 960};
};

}  // namespace ds
