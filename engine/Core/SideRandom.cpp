/*
 * Swaps the global random state for a side stream while an object lives, then stores the stream's
 * progress and restores the global state.
 */
#include "engine/Core/SideRandom.h"

namespace ds {

SideRandom::SideRandom(Random::State& side) : stream(side), saved(Random::GetState()) {
    Random::SetState(stream);
}

SideRandom::~SideRandom() {
    stream = Random::GetState();
    Random::SetState(saved);
}

Random::State SideRandom::Seeded(std::uint32_t seed) {
    const Random::State saved = Random::GetState();
    Random::InitState(seed);
    const Random::State seeded = Random::GetState();
    Random::SetState(saved);
    return seeded;
}

Random::State& SideRandom::Stream::State() {
    // A new seeding restarts the stream; otherwise its progress is kept.
    if (seeding != Random::Seedings()) {
        seeding = Random::Seedings();
        state = Seeded(Random::LastSeed() ^ salt);
    }
    return state;
}

}  // namespace ds
