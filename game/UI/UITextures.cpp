/*
 * Turns pixel images into sprites and draws one kind of image, the rounded rectangle, on the CPU.
 * FromImage makes a new texture for each call, while FromImageInSlot tries to reuse one from the
 * renderer's cache and falls back to FromImage when it can't. RoundedRect needs no graphics
 * context, so its result can be made first and passed to either of them.
 */
#include "game/UI/UITextures.h"

#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"

#include <SDL_video.h>

#include <algorithm>
#include <cmath>

namespace game {

bool UITextures::Available() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

ds::Sprite UITextures::FromImage(const ds::Image& image) {
    ds::Sprite sprite;
    sprite.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    if (Available() && !image.Empty()) {
        std::shared_ptr<ds::Texture> texture = ds::Texture::FromImage(image);
        texture->SetFilter(ds::TextureFilter::Linear);
        sprite.texture = std::move(texture);
    }
    return sprite;
}

ds::Sprite UITextures::FromImageInSlot(const ds::Image& image, const std::string& slot) {
    ds::RenderSystem* render = ds::RenderSystem::Current();
    if (!Available() || image.Empty() || render == nullptr)
        return FromImage(image);
    // The size is part of the key, so the cached texture has the dimensions of the rows uploaded
    // below: a 100 by 50 picture in slot "a" is kept under "ui-slot:a:100x50". A new size gets a
    // new entry instead of a resize.
    std::shared_ptr<ds::Texture> kept = render->renderer().Cache().Get<ds::Texture>(
        "ui-slot:" + slot + ":" + std::to_string(image.width) + "x" + std::to_string(image.height),
        [&image] { return std::make_shared<ds::Texture>(image.width, image.height); });
    // Shown elsewhere still (only the cache and this function hold a free one): a texture of
    // its own.
    if (kept.use_count() > 2)
        return FromImage(image);
    // The rows go up as they are, top row first, so the texture holds the picture upside
    // down and the sprite's coordinates turn it back: no flipped copy on the frame.
    kept->UploadRows(0, 0, image.width, image.height, image.pixels.data(), image.width);
    kept->SetFilter(ds::TextureFilter::Linear);
    ds::Sprite sprite;
    // The vertical coordinates run from 1 to 0 to undo the upside-down upload; changing the upload
    // order means changing these too.
    sprite.uvMin = {0.0f, 1.0f};
    sprite.uvMax = {1.0f, 0.0f};
    sprite.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite.texture = std::move(kept);
    return sprite;
}

ds::Image UITextures::RoundedRect(int width, int height, float radius, ds::Color color) {
    ds::Image image(width, height);
    const float hx = static_cast<float>(width) * 0.5f;
    const float hy = static_cast<float>(height) * 0.5f;
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measures from the pixel's centre to the middle, then shifts so that positive values
            // in both axes mean the pixel lies in a corner's square, where the arc decides.
            const float qx = std::abs(static_cast<float>(x) + 0.5f - hx) - hx + radius;
            const float qy = std::abs(static_cast<float>(y) + 0.5f - hy) - hy + radius;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // Signed distance to the outline, negative inside. In a 10 by 10 image with radius 2,
            // pixel (0,0) has qx = qy = 1.5, so d is about 2.12 - 2 = 0.12.
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = byte(color.r);
            p[1] = byte(color.g);
            p[2] = byte(color.b);
            // Alpha falls from 1 to 0 over the one pixel around the outline: d = 0.12 gives about
            // 0.38, a byte of 97 for an opaque colour. The colour bytes stay the same in clear
            // pixels, so linear filtering at the rim brings in no other hue.
            p[3] = byte(color.a * std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
    return image;
}

}  // namespace game
