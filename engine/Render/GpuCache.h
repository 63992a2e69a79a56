#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace ds {

// Objects made once per graphics context and reused until it goes: generated textures,
// shaders and meshes that every load of a scene would otherwise make again. Keys name one
// type each; the renderer owns the cache and empties it while its context is still current.
class GpuCache {
public:
    GpuCache() = default;
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The object kept under key, made by make() (returning std::shared_ptr<T>) the first time.
    template <typename T, typename Make>
    std::shared_ptr<T> Get(const std::string& key, Make&& make) {
        std::shared_ptr<void>& slot = objects_[key];
        if (!slot)
            slot = std::shared_ptr<T>(make());
        return std::static_pointer_cast<T>(slot);
    }
    std::size_t Size() const { return objects_.size(); }
    void Clear() { objects_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<void>> objects_;
};

}  // namespace ds
