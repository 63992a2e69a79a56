#pragma once

#include <string>

namespace game {

// One loop pack of the purchase ladder ("Loop +5" gives LoopNumber 5).
struct StoreLoop {
    std::string Name;
    int LoopNumber = 0;
    int Price = 10;
};

}  // namespace game
