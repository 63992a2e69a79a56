#pragma once

#include <cstdint>

#include "engine/Paint/AlphaMask.h"

namespace ds {

// Procedural brush masks: a soft round stamp and seeded paint splats. The same arguments give
// the same mask on every run and machine.
class BrushShapes {
public:
    static constexpr int kSplashCount = 5;
    static constexpr int kDefaultSize = 256;

    // A disc filling the mask, opaque out to `hardness` of its radius, then fading to 0.
    static AlphaMask SoftRound(int size = kDefaultSize, float hardness = 0.5f);
    // An irregular splat: a wobbly blob with satellite droplets; big splats wobble more and
    // throw more, smaller droplets further out.
    static AlphaMask Splash(std::uint32_t seed, bool big, int size = kDefaultSize);
    // The game's splash set, index 0 to kSplashCount − 1.
    static AlphaMask SmallSplash(int index, int size = kDefaultSize);
    static AlphaMask BigSplash(int index, int size = kDefaultSize);
};

}  // namespace ds
