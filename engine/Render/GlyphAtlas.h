#pragma once

#include "engine/Core/Rect.h"
#include "engine/Platform/Image.h"
#include "engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ds {

class FontLibrary;

// One rasterised glyph: where it sits in the atlas and how it is placed on the baseline.
struct Glyph {
    int page = -1;  // -1: nothing to draw (a space)
    Rect uv;        // in the page texture
    int width = 0;
    int height = 0;
    int bearingX = 0;  // left edge from the pen
    int bearingY = 0;  // top edge above the baseline
    float advance = 0.0f;
};

// Glyphs rasterised on demand into pages (white, coverage in alpha); a new page opens when one
// is full. Laying text out needs no graphics context: a page's texture is made, in the context
// current then, the first time it is drawn from, and new glyphs reach it as dirty rows.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    const Glyph& Get(const FontLibrary& fonts, int face, unsigned glyph, int pixelSize, bool bold);
    // Brings every page's texture up to date in the current context.
    void Upload();

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page's texture, up to date in the current context (made again when it belongs to
    // another context or to none).
    const Texture& PageTexture(int page);
    int PageSize() const { return pageSize_; }

private:
    struct Page {
        Image pixels;
        std::unique_ptr<Texture> texture;
        int penX = 1;
        int penY = 1;
        int shelfHeight = 0;
        int dirtyTop = 0;  // rows [dirtyTop, dirtyBottom) changed since the last upload
        int dirtyBottom = 0;
    };
    bool Place(int w, int h, int& page, int& x, int& y);

    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace ds
