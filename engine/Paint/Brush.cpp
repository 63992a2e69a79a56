/*
 * Hands out the brush mask at a requested size: the source itself when the size matches, otherwise
 * a cached copy, resampled on first use.
 */
#include "engine/Paint/Brush.h"

#include <utility>

namespace ds {

Brush::Brush(AlphaMask source) : source_(std::move(source)) {
    source_.UpdateSpans();
}

const AlphaMask& Brush::AtSize(int width, int height) {
    if (width == source_.Width() && height == source_.Height())
        return source_;
    // Width fills the upper half and height the lower, so 3 × 5 and 5 × 3 get different keys.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32) |
        static_cast<std::uint32_t>(height);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Drops all copies at once, which ends the life of references returned earlier. A mask larger
    // than the byte limit is still stored afterwards, on its own.
    if (cache_.size() >= kMaxCachedSizes || cachedBytes_ + bytes > kMaxCachedBytes) {
        cache_.clear();
        cachedBytes_ = 0;
    }
    cachedBytes_ += bytes;
    return cache_.emplace(key, source_.Resampled(width, height)).first->second;
}

}  // namespace ds
