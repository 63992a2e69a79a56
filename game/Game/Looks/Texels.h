#pragma once

#include <glm/vec3.hpp>

#include "engine/Platform/Image.h"

namespace game {

// Small helpers for pictures painted in code: colour writes, repeatable noise that tiles with
// the picture, and mixing.
class Texels {
public:
    // Writes an opaque colour (components clamped to 0..1).
    static void Put(ds::Image& image, int x, int y, glm::vec3 c);
    // Writes a colour with coverage a.
    static void Put(ds::Image& image, int x, int y, glm::vec3 c, float a);
    static glm::vec3 Get(const ds::Image& image, int x, int y);
    // A repeatable hash of two integers in 0..1.
    static float Hash(int x, int y, int seed = 0);
    // Smooth value noise in 0..1 on a lattice of `cells` per `period` pixels; tiles with the
    // period.
    static float Noise(float x, float y, int cells, int period, int seed = 0);
    // Four octaves of Noise, 0..1, tiling with the period.
    static float Fbm(float x, float y, int cells, int period, int seed = 0);
    static glm::vec3 Hex(unsigned rgb);
    static glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t);
    // 0 outside [edge - w, edge + w] below, 1 above: a soft step.
    static float Step(float edge, float value, float width);
};

}  // namespace game
