#pragma once

#include "engine/Core/Color.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ds {

// The one conversion between the engine's colours and glm vectors: r, g, b, a as x, y, z, w.
constexpr glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
// The colour without its alpha.
constexpr glm::vec3 ToVec3(const Color& c) {
    return {c.r, c.g, c.b};
}
constexpr Color ToColor(const glm::vec4& v) {
    return Color{v.r, v.g, v.b, v.a};
}

}  // namespace ds
