/*
 * Turns world-space points and boxes into pixel rectangles, held as x, y, width and height within
 * an image of the given size, and finds the rectangle around two of them.
 */
#include "engine/Render/ScreenRect.h"

#include <glm/common.hpp>

#include <array>

namespace ds {

std::optional<glm::ivec4> ScreenBounds(std::span<const glm::vec3> worldPoints,
                                       const glm::mat4& viewProjection, glm::ivec2 size) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : worldPoints) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        // At or behind the eye the divide by w gives no usable pixel.
        if (clip.w <= 1e-6f)
            return std::nullopt;
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    constexpr float kMargin = 2.0f;
    // With size 100, pixels from 10.4 to 20.6 give 8 to 23, a width of 15. Points wholly off one
    // side clamp to an empty rectangle.
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo - kMargin)), glm::ivec2(0), size);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi + kMargin)), glm::ivec2(0), size);
    return glm::ivec4(a, glm::max(b - a, glm::ivec2(0)));
}

std::optional<glm::ivec4> BoxScreenBounds(const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                                          const glm::mat4& world, const glm::mat4& viewProjection,
                                          glm::ivec2 size) {
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 5 takes the maximum x and z and the minimum y.
        const glm::vec3 p((i & 1) ? boundsMax.x : boundsMin.x, (i & 2) ? boundsMax.y : boundsMin.y,
                          (i & 4) ? boundsMax.z : boundsMin.z);
        corners[static_cast<std::size_t>(i)] = glm::vec3(world * glm::vec4(p, 1.0f));
    }
    return ScreenBounds(corners, viewProjection, size);
}

glm::ivec4 RectAround(const glm::ivec4& a, const glm::ivec4& b) {
    const glm::ivec2 lo = glm::min(glm::ivec2(a), glm::ivec2(b));
    const glm::ivec2 hi =
        glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
    return {lo, hi - lo};
}

}  // namespace ds
