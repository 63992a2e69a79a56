#include "engine/Core/HierarchyClock.h"

namespace ds {

namespace {
// Only ever grows, so a value kept by one engine never matches a later engine's tree by chance.
std::uint64_t gTicks = 1;
}  // namespace

std::uint64_t HierarchyClock::Now() {
    return gTicks;
}

void HierarchyClock::Tick() {
    ++gTicks;
}

}  // namespace ds
