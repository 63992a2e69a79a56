#pragma once

#include <cstdint>

namespace ds {

// Counts changes to the shape of the object tree: objects made, moved, removed, shown or
// hidden, components added or destroyed. A walk over the tree kept from an earlier frame is
// still right while the count stands still.
class HierarchyClock {
public:
    static std::uint64_t Now();
    static void Tick();
};

}  // namespace ds
