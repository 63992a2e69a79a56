#pragma once

#include "engine/Platform/Image.h"
#include "engine/Render/Texture.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace ds {

// An offscreen picture to render into: a colour texture and an optional 24-bit depth buffer.
class RenderTarget {
public:
    RenderTarget(int width, int height, bool depth = true);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes this the active target, its whole area the viewport.
    void Bind() const;
    // Makes the window's back buffer (drawable size in pixels) the active target.
    static void BindDefault(int width, int height);

    void Clear(const glm::vec4& color, bool clearDepth = true) const;
    // Copies a texture's picture into the colour buffer on the GPU, scaled to fit (exact
    // when the sizes match); nothing is blended.
    void CopyFrom(const Texture& source);
    // Reads the whole target back, rows top to bottom, into storage when its capacity is
    // enough (a recycled picture's), else into new memory.
    Image ReadBack(std::vector<std::uint8_t> storage = {}) const;
    // Reads the window's back buffer (drawable size in pixels), rows top to bottom.
    static Image ReadBackDefault(int width, int height);

    Texture& ColorTexture() { return *color_; }
    const Texture& ColorTexture() const { return *color_; }
    int Width() const { return color_->Width(); }
    int Height() const { return color_->Height(); }
    bool HasDepth() const { return depth_ != 0; }
    unsigned Framebuffer() const { return fbo_; }

private:
    static Image ReadPixels(unsigned framebuffer, int w, int h, std::vector<std::uint8_t> storage);

    std::unique_ptr<Texture> color_;
    unsigned fbo_ = 0;
    unsigned depth_ = 0;
    // The context the names belong to (Window::CurrentContext when made).
    unsigned context_ = 0;
};

}  // namespace ds
