#pragma once

#include "engine/Core/Random.h"

namespace ds {

// While alive, the global generator draws from a stream of its own: the global state is set
// aside and restored at the end. Effects and scripted input use it, so they never shift the
// random sequence the paint simulation draws from (which a replay must repeat).
class SideRandom {
public:
    // Draws from `stream` (kept by the caller, updated at the end).
    explicit SideRandom(Random::State& stream);
    ~SideRandom();
    SideRandom(const SideRandom&) = delete;
    SideRandom& operator=(const SideRandom&) = delete;

    // A stream seeded like Random::InitState(seed).
    static Random::State Seeded(std::uint32_t seed);

    // A side stream that starts over from the global seed (mixed with `salt`) whenever the
    // global generator is seeded, so a seeded run repeats its side draws too.
    class Stream {
    public:
        explicit Stream(std::uint32_t mix) : salt(mix) {}
        Random::State& State();

    private:
        std::uint32_t salt;
        std::uint64_t seeding = ~std::uint64_t{0};
        Random::State state{};
    };

private:
    Random::State& stream;
    Random::State saved;
};

}  // namespace ds
