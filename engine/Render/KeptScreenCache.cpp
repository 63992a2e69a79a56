/*
 * Finds or makes a named ScreenCache in the renderer's GpuCache, which shares its ownership with
 * the caller.
 */
#include "engine/Render/KeptScreenCache.h"

#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/ScreenCache.h"

namespace ds {

std::shared_ptr<ScreenCache> KeptScreenCache::Take(const std::string& name) {
    RenderSystem* system = RenderSystem::Current();
    if (system == nullptr)
        return nullptr;
    std::shared_ptr<ScreenCache> cache = system->renderer().Cache().Get<ScreenCache>(
        "screen-cache:" + name, [] { return std::shared_ptr<ScreenCache>(ScreenCache::Create()); });
    // Runs at every hand-out, not just the first; a failed creation leaves null, and the next call
    // tries again.
    if (cache)
        cache->TakeOver();
    return cache;
}

}  // namespace ds
