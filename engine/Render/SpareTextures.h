#pragma once

#include <memory>

namespace ds {

class Renderer;
class Texture;

// Large textures kept when their owner goes (a paint canvas's GPU copies at a scene change),
// so the next owner of the same size reuses them instead of allocating and clearing many
// megabytes again. They are kept in the renderer's per-context cache and go with it.
class SpareTextures {
public:
    // The renderer whose context is current, or null without one.
    static Renderer* CurrentRenderer();
    // A width × height texture of the current renderer: a kept one (with old content, to be
    // overwritten) or a new one, made after every kept texture (none of that size) is deleted.
    static std::unique_ptr<Texture> Take(int width, int height);
    // Makes textures of that size ahead of need until `count` of them are kept, their memory
    // touched on the GPU side, so the first canvas does not wait for its pages.
    static void Prepare(int width, int height, int count);
    // Keeps a texture for a later Take when `owner` (the renderer it was made with) is still
    // the current one; otherwise the texture is simply deleted.
    static void Give(std::unique_ptr<Texture> texture, const Renderer* owner);
    // How many textures are kept now.
    static int Count();

    // At most this many are kept; more are deleted.
    static constexpr int kMaxKept = 4;
};

}  // namespace ds
