#include "game/Other/OutlineShapes.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <tuple>

namespace game {

namespace {

constexpr float kSqrt3 = 1.7320508f;
// Part of the frame's width the centred shapes span.
constexpr float kShapeWidth = 0.92f;

float Dot2(glm::vec2 v) {
    return glm::dot(v, v);
}

float Sign(float v) {
    return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f);
}

// Box of half-size b with corners rounded by r, centred at the origin.
float RoundBox(glm::vec2 p, glm::vec2 b, float r) {
    const glm::vec2 q = glm::abs(p) - b + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Heart with its tip at the origin, lobes reaching y ≈ 1.10 and x ≈ ±0.60.
float Heart(glm::vec2 p) {
    p.x = std::abs(p.x);
    if (p.y + p.x > 1.0f)
        return std::sqrt(Dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    return std::sqrt(std::min(Dot2(p - glm::vec2(0.0f, 1.0f)),
                              Dot2(p - 0.5f * std::max(p.x + p.y, 0.0f)))) *
           Sign(p.x - p.y);
}

// Five-pointed star with a point up at radius r; rf sets how deep the inner corners sit.
float Star(glm::vec2 p, float r, float rf) {
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    return glm::length(p - ba * h) * Sign(p.y * ba.x - p.x * ba.y);
}

// Equilateral triangle pointing up with half-side r, its centroid at the origin.
float Triangle(glm::vec2 p, float r) {
    p.x = std::abs(p.x) - r;
    p.y = p.y + r / kSqrt3;
    if (p.x + kSqrt3 * p.y > 0.0f)
        p = glm::vec2(p.x - kSqrt3 * p.y, -kSqrt3 * p.x - p.y) / 2.0f;
    p.x -= std::clamp(p.x, -2.0f * r, 0.0f);
    return -glm::length(p) * Sign(p.y);
}

std::uint8_t Coverage(float distance) {
    const float c = std::clamp(0.5f - distance, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

}  // namespace

CanvasShape OutlineShapes::PairFor(CanvasShape shape) {
    switch (shape) {
        case CanvasShape::Circle:
        case CanvasShape::Heart:
        case CanvasShape::Star:
        case CanvasShape::Triangle:
            return shape;
        default:
            return CanvasShape::Normal;
    }
}

float OutlineShapes::Distance(CanvasShape shape, int width, int height, float x, float y) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Pixel centre relative to the frame's centre, y up.
    const glm::vec2 p(x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f));
    const float span = w * kShapeWidth;
    switch (PairFor(shape)) {
        case CanvasShape::Circle:
            return glm::length(p) - span * 0.5f;
        case CanvasShape::Heart: {
            // The heart is 1.207 wide and 1.104 high in its own units, centred at y 0.552.
            const float k = span / 1.2071f;
            return Heart(p / k + glm::vec2(0.0f, 0.552f)) * k;
        }
        case CanvasShape::Star: {
            // Points reach r up and 0.809 r down, 0.951 r to the sides; corners rounded a little.
            const float round = span * 0.025f;
            const float r = (span * 0.5f - round) / 0.951f;
            return Star(p + glm::vec2(0.0f, r * 0.0955f), r, 0.45f) - round;
        }
        case CanvasShape::Triangle: {
            const float round = span * 0.04f;
            const float r = span * 0.5f - round * kSqrt3;
            return Triangle(p + glm::vec2(0.0f, r / (2.0f * kSqrt3)), r) - round;
        }
        default:
            return RoundBox(p, glm::vec2(w, h) * 0.5f, w * 0.05f);
    }
}

OutlinePair OutlineShapes::Make(CanvasShape shape, int width, int height) {
    OutlinePair pair;
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) *
                              static_cast<std::size_t>(std::max(height, 0));
    pair.outline = {width, height, std::vector<std::uint8_t>(count)};
    pair.mask = {width, height, std::vector<std::uint8_t>(count)};
    const float rim = kRimFraction * static_cast<float>(width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d =
                Distance(shape, width, height, static_cast<float>(x), static_cast<float>(y));
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x);
            pair.outline.alpha[i] = Coverage(d);
            pair.mask.alpha[i] = Coverage(d + rim);
        }
    }
    return pair;
}

std::shared_ptr<const OutlinePair> OutlineShapes::Shared(CanvasShape shape, int width, int height) {
    using Key = std::tuple<CanvasShape, int, int>;
    using Pair = std::shared_ptr<const OutlinePair>;
    struct Entry {
        std::shared_future<Pair> pair;
        std::uint64_t lastAsked = 0;
    };
    static std::mutex mutex;
    static std::map<Key, Entry> made;
    static std::uint64_t asked = 0;
    const Key key{PairFor(shape), width, height};
    std::promise<Pair> promise;
    std::shared_future<Pair> future;
    bool maker = false;
    {
        std::lock_guard lock(mutex);
        auto [found, added] = made.try_emplace(key);
        if (added)
            found->second.pair = promise.get_future().share();
        found->second.lastAsked = ++asked;
        future = found->second.pair;
        maker = added;
        // The outlines asked for longest ago go (their holders keep theirs); one still being
        // made stays for those waiting on it.
        while (made.size() > kKept) {
            auto oldest = made.end();
            for (auto it = made.begin(); it != made.end(); ++it) {
                const bool ready =
                    it->second.pair.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                if (it != found && ready &&
                    (oldest == made.end() || it->second.lastAsked < oldest->second.lastAsked))
                    oldest = it;
            }
            if (oldest == made.end())
                break;
            made.erase(oldest);
        }
    }
    // Made outside the lock; a thread asking while another makes it waits for that one.
    if (maker)
        promise.set_value(std::make_shared<const OutlinePair>(Make(shape, width, height)));
    return future.get();
}

ds::Image OutlineShapes::Tinted(const OutlineMask& mask, ds::Color color) {
    ds::Image image(mask.width, mask.height);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t r = byte(color.r), g = byte(color.g), b = byte(color.b);
    for (std::size_t i = 0; i < mask.alpha.size(); ++i) {
        std::uint8_t* p = image.pixels.data() + i * 4;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = byte(color.a * static_cast<float>(mask.alpha[i]) / 255.0f);
    }
    return image;
}

}  // namespace game
