/*
 * Paints small RGBA pictures on the CPU from signed distances, with no image files and no state
 * kept between calls. Each public method describes its picture as a list of layers, back to front,
 * where a layer pairs a distance function with a colour function. Paint then evaluates the list at
 * every pixel and blends the results, so a later layer covers an earlier one. Most measures are
 * fractions of the requested size, which lets one description serve different resolutions.
 */
#include "game/UI/MetaArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/glm.hpp>

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Paints layers in order: each gives a signed distance (negative inside) and a colour.
struct Layer {
    std::function<float(glm::vec2)> distance;
    std::function<glm::vec3(glm::vec2)> colour;
};

ds::Image Paint(int w, int h, const std::vector<Layer>& layers) {
    ds::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            glm::vec3 c(0.0f);
            float a = 0.0f;
            for (const Layer& layer : layers) {
                // Coverage falls from 1 to 0 across one pixel centred on the outline: a distance
                // of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
                const float cover = std::clamp(0.5f - layer.distance(p), 0.0f, 1.0f);
                if (cover <= 0.0f)
                    continue;
                // The first layer to touch a pixel gives its colour in full, so soft outer edges
                // don't blend toward the black that c starts with. Alpha alone carries their
                // softness.
                c = glm::mix(c, layer.colour(p), a > 0.0f ? cover : 1.0f);
                // Alpha builds up without passing 1: two layers covering half a pixel each give
                // 0.5, then 0.75.
                a = a + cover * (1.0f - a);
            }
            std::uint8_t* q = image.Row(y) + x * 4;
            for (int i = 0; i < 3; ++i)
                q[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            q[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return image;
}

glm::vec3 Hex(unsigned rgb) {
    return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}

std::function<glm::vec3(glm::vec2)> Flat(unsigned rgb) {
    return [c = Hex(rgb)](glm::vec2) { return c; };
}

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0.0f) {
    // The box shrinks by the corner radius here and grows by it again in the result, so rounding
    // leaves the outer size unchanged.
    const glm::vec2 q = glm::abs(p - c) - half + round;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

}  // namespace

ds::Image MetaArt::Wheel(int size) {
    const float c = size * 0.5f, r = c - 2.0f;
    const glm::vec3 colours[4] = {Hex(0xff7b72), Hex(0xffd166), Hex(0x6ecbf5), Hex(0x9be08a)};
    const auto slice = [=](glm::vec2 p) {
        // Slot 0 is centred at the top (picture rows run downward).
        const glm::vec2 d = p - glm::vec2(c);
        // The angle is zero straight up and grows clockwise, counted in eighths of a turn. The
        // added half puts slot borders at whole numbers: straight right is 2 + 0.5 = 2.5, which
        // falls in slot 2.
        float a = std::atan2(d.x, -d.y) / (2.0f * kPi) * 8.0f + 0.5f;
        // Angles left of centre come out negative, so they are wrapped: straight left goes from
        // -1.5 to 6.5.
        a = std::fmod(a + 8.0f, 8.0f);
        const int i = static_cast<int>(a);
        // The distance to the nearest slot border is turned into arc length in pixels, which keeps
        // the dividing lines equally wide from hub to rim.
        const float edge = std::abs(a - std::round(a)) * 2.0f * kPi / 8.0f * glm::length(d);
        glm::vec3 colour = colours[i % 4];
        if (edge < size * 0.004f)
            colour = Hex(0xfffaf2);
        return colour * (1.0f - 0.12f * glm::length(d) / r);
    };
    std::vector<Layer> layers = {
        {[=](glm::vec2 p) { return Circle(p, glm::vec2(c), r); }, Flat(0x6b4fa0)},
        {[=](glm::vec2 p) { return Circle(p, glm::vec2(c), r * 0.9f); }, slice},
        {[=](glm::vec2 p) { return Circle(p, glm::vec2(c), r * 0.14f); }, Flat(0xfffaf2)},
        {[=](glm::vec2 p) { return Circle(p, glm::vec2(c), r * 0.08f); }, Flat(0x6b4fa0)},
    };
    // Sixteen studs lie in the middle of the rim that the 0.9 r slice disc leaves free. Even ones
    // line up with slot centres and odd ones with slot borders.
    for (int i = 0; i < 16; ++i) {
        const float a = (i + 0.0f) / 16.0f * 2.0f * kPi;
        const glm::vec2 stud = glm::vec2(c) + r * 0.95f * glm::vec2(std::sin(a), -std::cos(a));
        layers.push_back({[=](glm::vec2 p) { return Circle(p, stud, r * 0.025f); },
                          Flat(i % 2 == 0 ? 0xfff3b0 : 0xffffff)});
    }
    return Paint(size, size, layers);
}

ds::Image MetaArt::Coin(int size) {
    // The second disc sits 1.5 pixels higher than the first, so the darker rim shows thicker at
    // the bottom.
    const float c = size * 0.5f, r = c - 1.5f;
    return Paint(
        size, size,
        {{[=](glm::vec2 p) { return Circle(p, glm::vec2(c), r); }, Flat(0xe69a12)},
         {[=](glm::vec2 p) { return Circle(p, glm::vec2(c, c - 1.5f), r * 0.86f); },
          Flat(0xffc93c)},
         {[=](glm::vec2 p) { return std::abs(Circle(p, glm::vec2(c), r * 0.62f)) - r * 0.06f; },
          Flat(0xf2a516)},
         {[=](glm::vec2 p) {
              return Box(p, {c, c}, {r * 0.09f, r * 0.34f}, r * 0.05f);
          },
          Flat(0xfff1b8)}});
}

ds::Image MetaArt::Loop(int size) {
    const float c = size * 0.5f, r = size * 0.32f, w = size * 0.09f;
    // Taking the absolute distance to a circle and subtracting w leaves a band 2w wide. Inside the
    // gap a huge distance is returned instead, which brings the coverage to zero.
    const auto ring = [=](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(c);
        const float a = std::atan2(d.y, d.x);
        // A gap in the ring at the upper right where the arrow head sits.
        if (a > -1.2f && a < -0.35f)
            return 1e3f;
        return std::abs(glm::length(d) - r) - w;
    };
    const glm::vec2 tip = glm::vec2(c) + r * glm::vec2(std::cos(-0.3f), std::sin(-0.3f));
    const auto head = [=](glm::vec2 p) {
        const glm::vec2 d = p - tip;
        const glm::vec2 along = glm::normalize(glm::vec2(-std::sin(-0.3f), std::cos(-0.3f)));
        const glm::vec2 side{along.y, -along.x};
        const float t = glm::dot(d, -along), s = std::abs(glm::dot(d, side));
        // The largest of the three limits keeps only the area that meets them all. For size 100
        // the half-width is 18 at t = 0 and shrinks to zero at t = 20, so the head points into the
        // gap.
        return std::max({-t - size * 0.02f, t - size * 0.2f, s - (size * 0.2f - t) * 0.9f});
    };
    return Paint(size, size, {{ring, Flat(0x7a5cf0)}, {head, Flat(0x7a5cf0)}});
}

ds::Image MetaArt::Pointer(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const auto blade = [=](glm::vec2 p) {
        const float t = p.y / h;
        // The half-width runs from 0.46 w at the top row to 0.04 w at the bottom, starting from
        // the same 0.46 w as the radius of the disc painted over it.
        const float half = (1.0f - t) * w * 0.42f + w * 0.04f;
        return std::max({std::abs(p.x - w * 0.5f) - half, -p.y + h * 0.2f, p.y - h + 2.0f});
    };
    return Paint(width, height,
                 {{blade, Flat(0xe0463a)},
                  {[=](glm::vec2 p) {
                       return Circle(p, {w * 0.5f, w * 0.5f}, w * 0.46f);
                   },
                   Flat(0xe0463a)},
                  {[=](glm::vec2 p) {
                       return Circle(p, {w * 0.5f, w * 0.5f}, w * 0.2f);
                   },
                   Flat(0xfff6ea)}});
}

ds::Image MetaArt::Padlock(int size) {
    const float s = static_cast<float>(size);
    return Paint(
        size, size,
        {{[=](glm::vec2 p) {
              const float ring = std::abs(Circle(p, {s * 0.5f, s * 0.42f}, s * 0.2f)) - s * 0.055f;
              // Cuts the ring at mid-height to leave an arch. The body starts at 0.44 s and is
              // painted later, so it hides the cut ends.
              return std::max(ring, p.y - s * 0.5f);
          },
          Flat(0x8f96a3)},
         {[=](glm::vec2 p) {
              return Box(p, {s * 0.5f, s * 0.66f}, {s * 0.3f, s * 0.22f}, s * 0.06f);
          },
          Flat(0xf2b53a)},
         {[=](glm::vec2 p) {
              return Circle(p, {s * 0.5f, s * 0.62f}, s * 0.055f);
          },
          Flat(0x6b4a1c)},
         {[=](glm::vec2 p) {
              return Box(p, {s * 0.5f, s * 0.71f}, {s * 0.025f, s * 0.07f});
          },
          Flat(0x6b4a1c)}});
}

ds::Image MetaArt::Video(int size) {
    const float s = static_cast<float>(size);
    return Paint(size, size,
                 {{[=](glm::vec2 p) {
                       return Box(p, {s * 0.5f, s * 0.5f}, {s * 0.42f, s * 0.3f}, s * 0.08f);
                   },
                   Flat(0xffffff)},
                  {[=](glm::vec2 p) {
                       const glm::vec2 d = p - glm::vec2(s * 0.47f, s * 0.5f);
                       // The limits meet in a right-pointing triangle: the left side is at d.x =
                       // -0.1 s, where it is 0.15 s high each way, and the point is at d.x = 0.2
                       // s.
                       return std::max({-d.x - s * 0.1f, d.x * 0.5f + std::abs(d.y) - s * 0.1f});
                   },
                   Flat(0x3d8bfd)}});
}

}  // namespace game
