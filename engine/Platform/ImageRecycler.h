#pragma once

#include "engine/Platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ds {

// Keeps the pixel storage of a large picture when its last holder lets it go, so the next
// picture of that size is written into memory that is already mapped instead of paying a
// page fault per 4 KB on the frame that makes it (a 2000² canvas copy is 4000 of them).
class ImageRecycler {
public:
    // Storage kept at most: one picture, and none above this size.
    static constexpr std::size_t kMaxKeptBytes = std::size_t{32} << 20;

    // The picture, shared; its storage is kept for Take once every holder has let go
    // (from any thread).
    static std::shared_ptr<const Image> Share(Image image);
    // Kept storage with room for `bytes` (emptied, its capacity kept), or a new empty vector
    // with that room. Kept storage too small for it is let go first, since the new picture's
    // will serve both sizes once it comes back. Room of a MiB or more is rounded up to whole
    // MiB, so pictures of nearly one size (a 2000² canvas copy, a 2024² photograph) take
    // turns with one block.
    static std::vector<std::uint8_t> Take(std::size_t bytes);
    // Bytes of storage kept now.
    static std::size_t KeptBytes();
    // Lets the kept storage go.
    static void Clear();
};

}  // namespace ds
