/*
 * Computes brush masks pixel by pixel from distances to circles, measured at pixel centres.
 * SoftRound needs no random numbers; Splash first draws its outline and droplets from a seeded
 * ShapeRandom, then rasterises them. SmallSplash and BigSplash map an index to a fixed seed for
 * it. Each mask ends with UpdateSpans, because Set does not maintain the spans.
 */
#include "engine/Paint/BrushShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ds {

namespace {

// A private generator so shape seeds never disturb the game's global random stream.
class ShapeRandom {
public:
    explicit ShapeRandom(std::uint32_t seed) : state_(seed * 0x9E3779B9u + 0x7F4A7C15u) {}
    float Value() {
        std::uint32_t z = (state_ += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        // Keeps the upper 24 bits and divides by 2^24. A float holds 24 bits exactly, so the
        // result is at least 0 and stays below 1.
        return static_cast<float>((z ^ (z >> 16)) >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    std::uint32_t state_;
};

struct Droplet {
    float x, y, radius;
};

// Coverage of a pixel by an edge at signed distance d (negative inside), one pixel wide.
float Coverage(float d) {
    // A pixel centre on the edge gives 0.5; half a pixel inside gives 1 and half a pixel outside
    // gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

AlphaMask BrushShapes::SoftRound(int size, float hardness) {
    AlphaMask mask(size, size);
    const float radius = size * 0.5f;
    // Staying below 1 keeps the divisor 1 - hard above zero.
    const float hard = std::clamp(hardness, 0.0f, 0.999f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - radius;
            const float dy = y + 0.5f - radius;
            const float r = std::sqrt(dx * dx + dy * dy) / radius;
            // At hardness 0.5, r = 0.75 gives 0.25 / 0.5 = 0.5. Anything within the hard radius
            // exceeds 1 and is clamped, and the corners, where r is above 1, become 0.
            float a = std::clamp((1.0f - r) / (1.0f - hard), 0.0f, 1.0f);
            a = a * a * (3.0f - 2.0f * a);  // smooth shoulder
            mask.Set(x, y, static_cast<std::uint8_t>(std::lround(a * 255.0f)));
        }
    }
    mask.UpdateSpans();
    return mask;
}

AlphaMask BrushShapes::Splash(std::uint32_t seed, bool big, int size) {
    // Even seeds go to small splats and odd ones to big, so seed 3 starts from 6 or 7. The order
    // of the draws below is part of the shape: adding or moving one changes what follows.
    ShapeRandom rng(seed * 2u + (big ? 1u : 0u));
    AlphaMask mask(size, size);
    const float half = size * 0.5f;
    const float pi = std::numbers::pi_v<float>;

    // The blob: a circle whose radius wobbles with a few harmonics.
    const float blobRadius = half * (big ? 0.42f : 0.5f);
    constexpr int kHarmonics = 4;
    float amp[kHarmonics], phase[kHarmonics];
    for (int h = 0; h < kHarmonics; ++h) {
        // Later harmonics are weaker, divided by 1, 1.5, 2 and 2.5.
        amp[h] = rng.Range(0.02f, big ? 0.12f : 0.07f) / (1.0f + h * 0.5f);
        phase[h] = rng.Range(0.0f, 2.0f * pi);
    }

    std::vector<Droplet> drops;
    // Value stays below 1, so big splats get 5 to 9 droplets and small ones 2 to 4.
    const int count =
        big ? 5 + static_cast<int>(rng.Value() * 5) : 2 + static_cast<int>(rng.Value() * 3);
    for (int i = 0; i < count; ++i) {
        const float angle = rng.Range(0.0f, 2.0f * pi);
        const float radius = half * rng.Range(big ? 0.04f : 0.06f, big ? 0.1f : 0.12f);
        // The upper bound keeps the whole droplet a pixel inside the mask. At size 256, a small
        // splat has a blob radius of 64, so distances start at 73.6, and a droplet of radius 15
        // reaches at most 112.
        const float dist = rng.Range(blobRadius * 1.15f, half - radius - 1.0f);
        drops.push_back({half + std::cos(angle) * dist, half + std::sin(angle) * dist, radius});
    }

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const float dx = px - half;
            const float dy = py - half;
            const float angle = std::atan2(dy, dx);
            float wobble = 1.0f;
            // The frequencies 2 to 5 are whole numbers, so the outline closes without a step where
            // atan2 jumps from pi to -pi.
            for (int h = 0; h < kHarmonics; ++h)
                wobble += amp[h] * std::sin((h + 2) * angle + phase[h]);
            float cover = Coverage(std::sqrt(dx * dx + dy * dy) - blobRadius * wobble);
            for (const Droplet& d : drops) {
                const float ex = px - d.x;
                const float ey = py - d.y;
                // Takes the larger coverage instead of a sum, so overlapping shapes cannot exceed
                // 1.
                cover = std::max(cover, Coverage(std::sqrt(ex * ex + ey * ey) - d.radius));
            }
            mask.Set(x, y, static_cast<std::uint8_t>(std::lround(cover * 255.0f)));
        }
    }
    mask.UpdateSpans();
    return mask;
}

AlphaMask BrushShapes::SmallSplash(int index, int size) {
    // An index out of range uses the nearest valid splash. Small splashes use seeds 1 to 5 and big
    // ones 101 to 105.
    return Splash(static_cast<std::uint32_t>(std::clamp(index, 0, kSplashCount - 1)) + 1u, false,
                  size);
}

AlphaMask BrushShapes::BigSplash(int index, int size) {
    return Splash(static_cast<std::uint32_t>(std::clamp(index, 0, kSplashCount - 1)) + 101u, true,
                  size);
}

}  // namespace ds
