/*
 * Reads and writes four-byte pixels as floats from 0 to 1 and computes repeatable noise for
 * painting them. Hash gives a lattice corner its value, Noise blends the four corners around a
 * point, and Fbm adds up octaves of Noise. No state is kept between calls; Put and Get expect x
 * and y inside the image.
 */
#include "game/Game/Looks/Texels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

std::uint8_t Byte(float v) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The remainder takes the sign of i, so Wrap(-1, 8) first gives -1 and is then lifted to 7.
int Wrap(int i, int n) {
    const int m = i % n;
    return m < 0 ? m + n : m;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void Texels::Put(ds::Image& image, int x, int y, glm::vec3 c) {
    Put(image, x, y, c, 1.0f);
}

void Texels::Put(ds::Image& image, int x, int y, glm::vec3 c, float a) {
    std::uint8_t* p = image.Row(y) + x * 4;
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(a);
}

glm::vec3 Texels::Get(const ds::Image& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 4;
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

float Texels::Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so negative coordinates are well defined too.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float Texels::Noise(float x, float y, int cells, int period, int seed) {
    const float s = static_cast<float>(cells) / static_cast<float>(period);
    const float fx = x * s, fy = y * s;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    // Wrapping the corners makes the last cell share its right corners with column 0, so the edges
    // meet.
    const auto at = [&](int i, int j) { return Hash(Wrap(i, cells), Wrap(j, cells), seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Texels::Fbm(float x, float y, int cells, int period, int seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += weight * Noise(x, y, cells << octave, period, seed + octave * 17);
        // The weights add up to 0.9375; dividing by that restores the full range.
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

glm::vec3 Texels::Hex(unsigned rgb) {
    return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}

glm::vec3 Texels::Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

float Texels::Step(float edge, float value, float width) {
    // The width must be above 0. With edge 0.5 and width 0.1, 0.4 gives 0, 0.5 gives 0.5 and 0.6
    // gives 1.
    return std::clamp((value - edge) / (2.0f * width) + 0.5f, 0.0f, 1.0f);
}

}  // namespace game
