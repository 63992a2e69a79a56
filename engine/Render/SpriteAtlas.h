#pragma once

#include "engine/Platform/Image.h"
#include "engine/UI/UIDrawList.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace ds {

class Texture;

// Small interface pictures packed onto shared textures, so quads of different pictures can be
// drawn in one call. Each picture sits in a one-texel border copied from its own edge, so
// linear sampling up to its edge reads what a texture of its own (clamped) would. The first
// page also holds a patch of white for plain-colour quads. Pages live as long as the atlas.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    // The largest picture side that is packed; larger pictures need a texture of their own.
    static constexpr int kMaxSide = kPageSize / 2;

    // Needs a current GL context.
    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The picture on a page: the page's texture, the coordinates of the picture's part and
    // the picture's size; nothing for an empty picture or one with a side above kMaxSide.
    std::optional<Sprite> Add(const Image& image);

    // The page with the white patch, and a texture coordinate inside the patch.
    const Texture& PlainTexture() const;
    glm::vec2 PlainUv() const { return plainUv_; }
    std::size_t PageCount() const { return pages_.size(); }

private:
    // A page filled in shelves: rows of pictures, each as tall as its tallest.
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    // Reserves a w x h area (border included) at its top-left corner in picture coordinates.
    bool Place(Page& page, int w, int h, glm::ivec2& at) const;
    void NewPage();

    std::vector<Page> pages_;
    glm::vec2 plainUv_{0.0f};
};

}  // namespace ds
