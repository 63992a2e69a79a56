/*
 * Holds one global generator state that NextUInt advances and that Value and both Range overloads
 * draw from, so the order of calls decides what each caller gets. InitState rebuilds the state
 * from a seed, while SetState restores it without touching the recorded seed or count. Nothing
 * here locks.
 */
#include "engine/Core/Random.h"

namespace ds {

namespace {

Random::State gState = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
std::uint32_t gLastSeed = 0;
std::uint64_t gSeedings = 0;

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix32 spreads a small seed over the whole state, so nearby seeds give unrelated streams.
std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Saved first, because SplitMix advances seed by reference.
    gLastSeed = seed;
    gSeedings += 1;
    for (auto& word : gState) {
        word = SplitMix(seed);
    }
    // An all-zero state would only ever produce zeros.
    if ((gState[0] | gState[1] | gState[2] | gState[3]) == 0) {
        gState[0] = 1;
    }
}

std::uint32_t Random::LastSeed() {
    return gLastSeed;
}

std::uint64_t Random::Seedings() {
    return gSeedings;
}

Random::State Random::GetState() {
    return gState;
}

void Random::SetState(const State& state) {
    gState = state;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(gState[1] * 5, 7) * 9;
    const std::uint32_t t = gState[1] << 9;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 11);
    return result;
}

float Random::Value() {
    // The top 24 bits fit a float exactly, and the largest, 0xFFFFFF, gives 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    // Returns without drawing, so the stream does not advance.
    if (max <= min) {
        return min;
    }
    // Widened because the span can exceed an int. For Range(3, 7) the span is 4, and a draw of 10
    // gives 3 + 2 = 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

}  // namespace ds
