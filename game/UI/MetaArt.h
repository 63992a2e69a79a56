#pragma once

#include "engine/Platform/Image.h"

namespace game {

// Pictures of the wheel and store screens painted in code: the wheel's slices, coins, the loop
// sign, the pointer and the padlock. Each is an RGBA picture with soft edges.
class MetaArt {
public:
    // Eight slices in alternating colours with a rim of studs.
    static ds::Image Wheel(int size);
    static ds::Image Coin(int size);
    // A looping arrow: the sign of extra loops.
    static ds::Image Loop(int size);
    // A pointer whose tip is at the bottom middle.
    static ds::Image Pointer(int width, int height);
    static ds::Image Padlock(int size);
    // A film-frame play sign for rewarded videos.
    static ds::Image Video(int size);
};

}  // namespace game
