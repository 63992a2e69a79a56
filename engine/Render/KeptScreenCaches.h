#pragma once

#include <memory>
#include <string>

namespace ds {

class Mesh;
class Renderer;
class ScreenCache;

// Screen caches kept by name when their renderer goes (a scene change), so the next scene's
// renderer of that name starts from the kept picture: a floor seen from the same camera in the
// same light is not drawn again. They live in the current renderer's per-context cache and go
// with it.
class KeptScreenCaches {
public:
    // The cache kept under name, or null. It redraws everything at its next update unless it
    // was last given for this very mesh.
    static std::unique_ptr<ScreenCache> Take(const std::string& name, const Mesh* mesh);
    // Keeps the cache under name (replacing any kept there) while `owner` is the current
    // renderer; else it is simply deleted. `mesh`, the mesh it last drew, is held with it, so
    // no other mesh can take that address while the cache remembers it.
    static void Give(const std::string& name, std::unique_ptr<ScreenCache> cache,
                     std::shared_ptr<const Mesh> mesh, const Renderer* owner);
    // How many caches are kept now.
    static int Count();
};

}  // namespace ds
