#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <span>

namespace ds {

// Rectangles of viewport pixels (x, y, width, height; lower-left origin) around what a camera
// sees of points or boxes, grown by the reach of a linear sample and of rounding and clamped
// to the viewport of the given size; none when a point lies behind the eye.
std::optional<glm::ivec4> ScreenBounds(std::span<const glm::vec3> worldPoints,
                                       const glm::mat4& viewProjection, glm::ivec2 size);
// The same for the box from boundsMin to boundsMax placed by world.
std::optional<glm::ivec4> BoxScreenBounds(const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                                          const glm::mat4& world, const glm::mat4& viewProjection,
                                          glm::ivec2 size);
// The smallest rectangle holding both.
glm::ivec4 RectAround(const glm::ivec4& a, const glm::ivec4& b);

}  // namespace ds
