#pragma once

#include <array>
#include <cstdint>

namespace ds {

// The one seedable global generator (xoshiro128**); its state can be saved and restored.
class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(std::uint32_t seed);
    // The last seed given to InitState, and how many times it was called.
    static std::uint32_t LastSeed();
    static std::uint64_t Seedings();
    static State GetState();
    static void SetState(const State& state);

    // Uniform in [0, 1].
    static float Value();
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    static std::uint32_t NextUInt();
};

}  // namespace ds
