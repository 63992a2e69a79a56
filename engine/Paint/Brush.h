#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/Paint/AlphaMask.h"

namespace ds {

// A brush shape with its resampled copies, cached per size so the many small stamps of a
// stroke resample once per size rather than once per stamp.
class Brush {
public:
    // Sizes kept before the cache starts over; a stroke uses a handful.
    static constexpr std::size_t kMaxCachedSizes = 256;
    // Mask bytes kept before the cache starts over: levels stamp at sizes of their own, so
    // without a bound the large ones pile up level after level.
    static constexpr std::size_t kMaxCachedBytes = std::size_t{2} << 20;

    explicit Brush(AlphaMask source);
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    const AlphaMask& Source() const { return source_; }
    // The mask at width × height; valid until the next call.
    const AlphaMask& AtSize(int width, int height);
    std::size_t CachedSizes() const { return cache_.size(); }
    // Mask pixels (bytes) in the cache.
    std::size_t CachedBytes() const { return cachedBytes_; }

private:
    AlphaMask source_;
    std::unordered_map<std::uint64_t, AlphaMask> cache_;
    std::size_t cachedBytes_ = 0;
};

}  // namespace ds
