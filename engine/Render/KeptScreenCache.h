#pragma once

#include <memory>
#include <string>

namespace ds {

class ScreenCache;

// Screen caches kept by name for the life of the graphics context, so that each load of a
// scene draws into the picture the last load left: what is the same there (the floors under
// the same camera) keeps its pixels, and only what differs is redrawn.
class KeptScreenCache {
public:
    // The cache kept under name for the current renderer, taken over by the caller's scene
    // (see ScreenCache::TakeOver); null without a graphics context.
    static std::shared_ptr<ScreenCache> Take(const std::string& name);
};

}  // namespace ds
