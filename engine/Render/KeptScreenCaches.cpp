/*
 * Parks screen caches between scenes in one map that lives as a single object in the current
 * renderer's GpuCache. Give moves a cache in and Take moves it out, so each has one owner at a
 * time and a second Take of a name finds nothing until the next Give.
 */
#include "engine/Render/KeptScreenCaches.h"

#include "engine/Render/Mesh.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/SpareTextures.h"

#include <map>

namespace ds {

namespace {

struct Entry {
    std::unique_ptr<ScreenCache> cache;
    std::shared_ptr<const Mesh> mesh;
};

struct Kept {
    std::map<std::string, Entry> entries;
};

// Makes the map on first use; null only without a renderer.
Kept* KeptOf(Renderer* renderer) {
    if (renderer == nullptr)
        return nullptr;
    return renderer->Cache()
        .Get<Kept>("kept-screen-caches", [] { return std::make_shared<Kept>(); })
        .get();
}

}  // namespace

std::unique_ptr<ScreenCache> KeptScreenCaches::Take(const std::string& name, const Mesh* mesh) {
    Kept* kept = KeptOf(SpareTextures::CurrentRenderer());
    if (kept == nullptr)
        return nullptr;
    const auto found = kept->entries.find(name);
    if (found == kept->entries.end())
        return nullptr;
    // Taken out of the map before the context check, so a cache from another context is deleted on
    // return instead of lingering.
    Entry entry = std::move(found->second);
    kept->entries.erase(found);
    if (!entry.cache->InCurrentContext())
        return nullptr;
    // The kept mesh is still alive here, so a match means the same mesh, not a new one at
    // its address.
    if (entry.mesh.get() != mesh)
        entry.cache->Invalidate();
    return std::move(entry.cache);
}

void KeptScreenCaches::Give(const std::string& name, std::unique_ptr<ScreenCache> cache,
                            std::shared_ptr<const Mesh> mesh, const Renderer* owner) {
    Renderer* current = SpareTextures::CurrentRenderer();
    // The cache was passed by value, so returning here deletes it.
    if (!cache || current == nullptr || current != owner || !cache->InCurrentContext())
        return;
    KeptOf(current)->entries[name] = Entry{std::move(cache), std::move(mesh)};
}

int KeptScreenCaches::Count() {
    Kept* kept = KeptOf(SpareTextures::CurrentRenderer());
    return kept ? static_cast<int>(kept->entries.size()) : 0;
}

}  // namespace ds
