/*
 * Paints pictures pixel by pixel from distance functions, without image files. Each public method
 * derives its measures from the requested size, lists its shapes and passes them to Compose, so
 * the order of the list is the order from back to front. Y grows downward. Taking std::max of two
 * distances keeps the area inside both, and std::abs of a distance minus half a width turns an
 * outline into a stroke.
 */
#include "game/UI/ChooserMenu/ChooserArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

namespace game {

namespace {

// One shape of a picture: a signed distance (negative inside) and its colour at a point.
struct Shape {
    // Measured in pixels, because Compose spreads the soft edge over a distance of one.
    std::function<float(glm::vec2)> inside;
    // The colour is not premultiplied by its alpha; Compose does the weighting.
    std::function<glm::vec4(glm::vec2)> paint;
};

// Composites the shapes in order, each over the ones before, with a one-pixel soft edge.
ds::Image Compose(int w, int h, const std::vector<Shape>& shapes) {
    ds::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            // Samples the middle of the pixel, so the first one lies at 0.5 and not on the
            // picture's border.
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            glm::vec4 out(0.0f);
            for (const Shape& s : shapes) {
                // Half a pixel inside gives full cover, the outline itself 0.5, and half a pixel
                // outside nothing.
                const float cover = std::clamp(0.5f - s.inside(p), 0.0f, 1.0f);
                if (cover <= 0.0f)
                    continue;
                const glm::vec4 c = s.paint(p);
                const float a = c.a * cover;
                // Colours are weighted by alpha and divided by the resulting alpha. A half-covered
                // white pixel over nothing gives alpha 0.5 and stays pure white, so edges do not
                // darken. The check for outA avoids dividing by zero when a fully transparent
                // paint meets an empty pixel.
                const float outA = a + out.a * (1.0f - a);
                if (outA > 0.0f)
                    out = glm::vec4((glm::vec3(c) * a + glm::vec3(out) * out.a * (1.0f - a)) / outA,
                                    outA);
            }
            // Adding 0.5 rounds to the nearest byte, as the cast alone would cut off the fraction.
            for (int i = 0; i < 4; ++i)
                row[x * 4 + i] =
                    static_cast<std::uint8_t>(std::clamp(out[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return image;
}

std::function<glm::vec4(glm::vec2)> Solid(unsigned rgb, float alpha = 1.0f) {
    const glm::vec4 c(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f,
                      (rgb & 0xff) / 255.0f, alpha);
    // The colour is captured by value, since the returned function outlives this call.
    return [c](glm::vec2) { return c; };
}

float Disc(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// An ellipse's distance, close enough for soft edges at these sizes.
float Oval(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    // Measures in a space where the ellipse is a unit circle, then scales back by the smaller
    // radius. The outline is exact, but distances along the longer axis come out too small: with
    // radii 100 and 20, a point 10 pixels past the long end gives 2. Both radii must be above
    // zero.
    const glm::vec2 q = (p - c) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// The can's body: wider at the top than at the bottom.
float CanBody(glm::vec2 p, float w, float top, float bottom) {
    // Runs from 0 at the top to 1 at the bottom. At a width of 380 the half width shrinks from
    // 174.8 to 155.8.
    const float t = std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f);
    const float half = w * (0.46f - 0.05f * t);
    const float side = std::abs(p.x - w * 0.5f) - half;
    return std::max({side, top - p.y, p.y - bottom});
}

}  // namespace

ds::Image ChooserArt::Shade(int size) {
    const float s = static_cast<float>(size);
    // The radius stops one pixel short of the border, which leaves room for the soft edge.
    return Compose(size, size,
                   {{[=](glm::vec2 p) { return Disc(p, glm::vec2(s * 0.5f), s * 0.5f - 1); },
                     [=](glm::vec2 p) {
                         const float t = std::clamp((p.x + p.y) / (2 * s), 0.0f, 1.0f);
                         // The grey would reach 0.55 in the picture's corner, but the disc ends
                         // earlier, at about 0.67.
                         const float g = 1.0f - 0.45f * t * t;
                         return glm::vec4(g, g, g, 1.0f);
                     }}});
}

ds::Image ChooserArt::Ring(int size, float thickness) {
    const float s = static_cast<float>(size);
    const float width = s * thickness;
    return Compose(
        size, size,
        {{[=](glm::vec2 p) {
              // The stroke is centred so that its outer edge lies one pixel inside the border.
              // Size 100 with thickness 0.1 gives a centre line at radius 44 and a ring from 39 to
              // 49.
              return std::abs(Disc(p, glm::vec2(s * 0.5f), s * 0.5f - width * 0.5f - 1)) -
                     width * 0.5f;
          },
          Solid(0xffffff)}});
}

ds::Image ChooserArt::StrokedDisc(int size) {
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    // The white disc covers all but the rim of the grey one. At size 128 the rim runs from radius
    // 53.76 to 63.
    return Compose(size, size,
                   {{[=](glm::vec2 p) { return Disc(p, c, s * 0.5f - 1); }, Solid(0xaaaaaa)},
                    {[=](glm::vec2 p) { return Disc(p, c, s * 0.42f); }, Solid(0xffffff)}});
}

ds::Image ChooserArt::LayerShade(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Compose(width, height,
                   {{[=](glm::vec2 p) {
                         // The box is the whole picture. Border pixels are sampled half a pixel
                         // inside and get full cover, so this mask has no soft edge.
                         return std::max({-p.x, p.x - w, -p.y, p.y - h});
                     },
                     [=](glm::vec2 p) {
                         // The brightest line lies at 40% of the width. The grey is 0.68 at the
                         // left border and reaches its floor of 0.5 at 90% of the width.
                         const float u = (p.x / w - 0.4f) * 2.0f;
                         const float g = 1.0f - 0.5f * std::min(u * u, 1.0f);
                         return glm::vec4(g, g, g, 1.0f);
                     }}});
}

ds::Image ChooserArt::Ellipse(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Compose(width, height,
                   {{[=](glm::vec2 p) {
                         // Both sides must be larger than 2, or a radius becomes zero and Oval
                         // divides by it.
                         return Oval(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1});
                     },
                     Solid(0xffffff)}});
}

ds::Image ChooserArt::Can(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float top = h * 0.2f, bottom = h * 0.97f;
    const auto metal = [=](glm::vec2 p) {
        const float u = (p.x / w - 0.42f) * 2.2f;
        // Stays at or below 0.93, so the slightly raised green and blue remain under 1.
        const float g = 0.93f - 0.22f * std::min(u * u, 1.0f);
        return glm::vec4(g, g * 1.01f, g * 1.04f, 1.0f);
    };
    return Compose(width, height,
                   {// The handle, an arc over the can.
                    {[=](glm::vec2 p) {
                         const float arc =
                             std::abs(Oval(p, {w * 0.5f, top}, {w * 0.4f, h * 0.17f})) - w * 0.018f;
                         // Keeps only the part of the ring above the rim's centre line; the body
                         // and rim drawn later cover its feet.
                         return std::max(arc, p.y - top);
                     },
                     Solid(0x8a93a6)},
                    {[=](glm::vec2 p) { return CanBody(p, w, top, bottom - w * 0.04f); }, metal},
                    {[=](glm::vec2 p) {
                         // Rounds off the foot: 0.41 of the width is the body's half width at the
                         // bottom, so the sides meet.
                         return Oval(p, {w * 0.5f, bottom - w * 0.05f}, {w * 0.41f, w * 0.05f});
                     },
                     metal},
                    // The rim and the dark inside seen over it.
                    {[=](glm::vec2 p) {
                         return Oval(p, {w * 0.5f, top}, {w * 0.47f, w * 0.075f});
                     },
                     Solid(0xb7bfcd)},
                    {[=](glm::vec2 p) {
                         // Smaller than the oval before it, which leaves a visible rim 0.04 of the
                         // width at the sides and 0.02 at front and back.
                         return Oval(p, {w * 0.5f, top}, {w * 0.43f, w * 0.055f});
                     },
                     Solid(0x4a4f5c)}});
}

ds::Image ChooserArt::HoleBucket(int size, int holes) {
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f, s * 0.56f);
    std::vector<Shape> shapes = {
        {[=](glm::vec2 p) { return Disc(p, c, s * 0.42f); }, Solid(0x9aa3b5)},
        {[=](glm::vec2 p) { return Disc(p, c, s * 0.37f); },
         [=](glm::vec2 p) {
             const float t = std::clamp((p.x + p.y) / (2 * s), 0.0f, 1.0f);
             const float g = 0.96f - 0.2f * t;
             return glm::vec4(g, g, g * 1.03f, 1.0f);
         }}};
    // Holes on a ring (one in the middle for a single hole).
    const float ring = holes <= 1 ? 0.0f : s * (holes <= 4 ? 0.17f : 0.22f);
    for (int i = 0; i < holes; ++i) {
        // Starting at minus a quarter turn puts the first hole at the top, as y grows downward.
        // Four holes land at the top, right, bottom and left.
        const float angle = 2.0f * std::numbers::pi_v<float> * i / std::max(holes, 1) -
                            std::numbers::pi_v<float> / 2;
        const glm::vec2 h = c + ring * glm::vec2(std::cos(angle), std::sin(angle));
        // The hole's centre is captured by value, because Compose calls these functions after the
        // loop has ended.
        shapes.push_back({[=](glm::vec2 p) { return Disc(p, h, s * 0.055f); }, Solid(0x2f3340)});
    }
    return Compose(size, size, shapes);
}

ds::Image ChooserArt::Agent(int size, bool female) {
    const float s = static_cast<float>(size);
    const glm::vec2 face(s * 0.5f, s * 0.52f);
    const unsigned hair = female ? 0x7a3e2b : 0x3b2a22;
    std::vector<Shape> shapes = {
        {[=](glm::vec2 p) { return Disc(p, glm::vec2(s * 0.5f), s * 0.5f - 1); },
         Solid(female ? 0xffd9c9 : 0xcfe4ff)}};
    if (female)  // Long hair behind the face.
        shapes.push_back({[=](glm::vec2 p) {
                              // The hair is cut off at 0.8 of the size, the height where the
                              // shoulders begin.
                              return std::max(Disc(p, face + glm::vec2(0, -s * 0.02f), s * 0.31f),
                                              p.y - s * 0.8f);
                          },
                          Solid(hair)});
    // Shoulders, the face, and hair over the forehead.
    shapes.push_back({[=](glm::vec2 p) {
                          // The oval's centre lies below the picture; the second distance trims
                          // the shoulders to the round backdrop.
                          return std::max(Oval(p, {s * 0.5f, s * 1.02f}, {s * 0.34f, s * 0.22f}),
                                          Disc(p, glm::vec2(s * 0.5f), s * 0.5f - 1));
                      },
                      Solid(female ? 0xf2777a : 0x4fa3a5)});
    shapes.push_back({[=](glm::vec2 p) {
                          return Oval(p, face, {s * 0.2f, s * 0.24f});
                      },
                      Solid(0xf1c09a)});
    shapes.push_back({[=](glm::vec2 p) {
                          // Only the half above the oval's own centre line is kept, so the hair
                          // stops at the forehead.
                          return std::max(
                              Oval(p, face + glm::vec2(0, -s * 0.1f), {s * 0.23f, s * 0.18f}),
                              p.y - (face.y - s * 0.1f));
                      },
                      Solid(hair)});
    if (!female)  // A short beard.
        shapes.push_back({[=](glm::vec2 p) {
                              // Cut the other way round: only what lies below the mouth line
                              // stays.
                              return std::max(
                                  Oval(p, face + glm::vec2(0, s * 0.1f), {s * 0.2f, s * 0.15f}),
                                  face.y + s * 0.06f - p.y);
                          },
                          Solid(hair)});
    for (float side : {-1.0f, 1.0f})
        shapes.push_back({[=](glm::vec2 p) {
                              return Disc(p, face + glm::vec2(side * s * 0.075f, -s * 0.01f),
                                          s * 0.022f);
                          },
                          Solid(0x2d2a33)});
    shapes.push_back({[=](glm::vec2 p) {
                          // A thin circle of which only the lowest part is kept. It is added last,
                          // so it lies on top of the beard.
                          const float smile =
                              std::abs(Disc(p, face + glm::vec2(0, s * 0.02f), s * 0.08f)) -
                              s * 0.012f;
                          return std::max(smile, face.y + s * 0.06f - p.y);
                      },
                      Solid(female ? 0xc2455a : 0xf6d2b4)});
    return Compose(size, size, shapes);
}

}  // namespace game
