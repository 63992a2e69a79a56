/*
 * Packs small pictures into shared square pages and returns sprites that point at their part of a
 * page. Add frames a picture, reserves room on the newest page, uploads it and converts its
 * position to texture coordinates. Earlier pages are not searched again once a new one is opened.
 */
#include "engine/Render/SpriteAtlas.h"

#include "engine/Render/Texture.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstring>

namespace ds {

namespace {

// The picture inside a one-pixel border that repeats its edge pixels.
Image WithBorder(const Image& image) {
    Image framed(image.width + 2, image.height + 2);
    for (int y = 0; y < framed.height; ++y) {
        // Clamping repeats the first and last rows: a picture 3 high fills framed rows 0 to 4 from
        // rows 0, 0, 1, 2, 2.
        const std::uint8_t* src = image.Row(std::clamp(y - 1, 0, image.height - 1));
        std::uint8_t* dst = framed.Row(y);
        std::memcpy(dst + 4, src, static_cast<std::size_t>(image.width) * 4);
        std::memcpy(dst, src, 4);
        std::memcpy(dst + static_cast<std::size_t>(image.width + 1) * 4,
                    src + static_cast<std::size_t>(image.width - 1) * 4, 4);
    }
    return framed;
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
    // Add places on the last page, so one must exist before the white patch goes in.
    NewPage();
    Image white(2, 2);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    const std::optional<Sprite> patch = Add(white);
    // The middle of the 2 x 2 patch, at (2/1024, 1022/1024), where a linear sample touches only
    // white texels.
    plainUv_ = (patch->uvMin + patch->uvMax) * 0.5f;
}

SpriteAtlas::~SpriteAtlas() = default;

const Texture& SpriteAtlas::PlainTexture() const {
    return *pages_.front().texture;
}

void SpriteAtlas::NewPage() {
    Page page;
    page.texture = std::make_shared<Texture>(kPageSize, kPageSize);
    page.texture->SetFilter(TextureFilter::Linear);
    pages_.push_back(std::move(page));
}

bool SpriteAtlas::Place(Page& page, int w, int h, glm::ivec2& at) const {
    if (page.shelfX + w > kPageSize) {
        // The shelf is full: open the next one below it.
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > kPageSize)
        return false;
    at = {page.shelfX, page.shelfY};
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

std::optional<Sprite> SpriteAtlas::Add(const Image& image) {
    if (image.Empty() || image.width > kMaxSide || image.height > kMaxSide)
        return std::nullopt;
    const Image framed = WithBorder(image);
    glm::ivec2 at(0);
    // A framed side is at most 512 + 2 texels, so the second Place, on an empty page, cannot fail.
    if (!Place(pages_.back(), framed.width, framed.height, at)) {
        NewPage();
        Place(pages_.back(), framed.width, framed.height, at);
    }
    // Taken only now, since NewPage may move the pages in memory.
    Page& page = pages_.back();
    page.texture->UpdateRegion(at.x, at.y, framed.width, framed.height, framed.pixels.data(),
                               framed.width * 4);
    // Texture coordinates count from the lower-left; picture rows from the top.
    const float size = static_cast<float>(kPageSize);
    const glm::vec2 topLeft(static_cast<float>(at.x + 1), static_cast<float>(at.y + 1));
    Sprite sprite;
    sprite.texture = page.texture;
    // The vertical axis flips: a picture 10 high placed at y 0 has topLeft.y 1, so v runs from
    // 1013/1024 to 1023/1024.
    sprite.uvMin = {topLeft.x / size, (size - topLeft.y - static_cast<float>(image.height)) / size};
    sprite.uvMax = {(topLeft.x + static_cast<float>(image.width)) / size,
                    (size - topLeft.y) / size};
    sprite.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    return sprite;
}

}  // namespace ds
