/*
 * Rasterises glyphs with FreeType on first request and packs their coverage into page images in
 * memory, which reach the GPU later. Get looks a glyph up by key; on a miss it renders the glyph,
 * has Place reserve a spot, copies the coverage there and widens that page's dirty band.
 * PageTexture then makes the page's texture or sends the dirty rows, so glyphs fetched after it
 * ran show up only at its next call.
 */
#include "engine/Render/GlyphAtlas.h"

#include "engine/Render/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>

namespace ds {

// Reserves a w by h spot with at least one free pixel on each side. The size test counts both
// borders, so with 1024-pixel pages the largest glyph side is 1022.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w + 2 > pageSize_ || h + 2 > pageSize_)
        return false;
    // Shelf packing: left to right along a shelf, a new shelf below when the row is full.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Only the last page is tried; space left on earlier pages stays unused. If the glyph does
        // not fit, the second pass finds a fresh page, where the size test above guarantees room.
        if (!pages_.empty()) {
            Page& p = pages_.back();
            // With a 1024-pixel page, penX at 1000 and w at 30 give 1031, so the glyph starts a
            // new shelf.
            if (p.penX + w + 1 > pageSize_) {
                p.penY += p.shelfHeight + 1;
                p.penX = 1;
                p.shelfHeight = 0;
            }
            if (p.penY + h + 1 <= pageSize_) {
                page = static_cast<int>(pages_.size()) - 1;
                x = p.penX;
                y = p.penY;
                p.penX += w + 1;
                p.shelfHeight = std::max(p.shelfHeight, h);
                return true;
            }
        }
        Page fresh;
        fresh.pixels = Image(pageSize_, pageSize_);
        for (std::size_t i = 0; i < fresh.pixels.pixels.size(); i += 4) {
            fresh.pixels.pixels[i] = fresh.pixels.pixels[i + 1] = fresh.pixels.pixels[i + 2] = 255;
        }
        pages_.push_back(std::move(fresh));
    }
    return false;
}

const Glyph& GlyphAtlas::Get(const FontLibrary& fonts, int face, unsigned glyph, int pixelSize,
                             bool bold) {
    // Glyph in bits 0 to 31, size in 32 to 47, face in 48 to 62, bold in 63. The font library is
    // not part of the key, so a face index must keep meaning the same font.
    const std::uint64_t key = static_cast<std::uint64_t>(glyph) |
                              static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32 |
                              static_cast<std::uint64_t>(face & 0x7FFF) << 48 |
                              static_cast<std::uint64_t>(bold ? 1 : 0) << 63;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end())
        return it->second;

    // A glyph that fails to load or render is cached in this default state too, so it is not tried
    // again.
    Glyph result;
    FT_Face ft = fonts.Face(face, bold);
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        if (bold && fonts.SyntheticBold(face))
            FT_GlyphSlot_Embolden(ft->glyph);
        if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = ft->glyph->bitmap;
            // FreeType gives the advance in 64ths of a pixel: 640 means 10 pixels.
            result.advance = static_cast<float>(ft->glyph->advance.x) / 64.0f;
            result.bearingX = ft->glyph->bitmap_left;
            result.bearingY = ft->glyph->bitmap_top;
            result.width = static_cast<int>(bitmap.width);
            result.height = static_cast<int>(bitmap.rows);
            int page = 0, x = 0, y = 0;
            if (result.width > 0 && result.height > 0 &&
                Place(result.width, result.height, page, x, y)) {
                Page& p = pages_[static_cast<std::size_t>(page)];
                for (int row = 0; row < result.height; ++row) {
                    // Rows are pitch bytes apart, which need not equal the width.
                    const unsigned char* src =
                        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                    std::uint8_t* dst = p.pixels.Row(y + row) + x * 4;
                    for (int col = 0; col < result.width; ++col) dst[col * 4 + 3] = src[col];
                }
                // An empty band is replaced, not merged: taking the minimum with its top of 0
                // would stretch it to the top of the page.
                if (p.dirtyBottom <= p.dirtyTop) {
                    p.dirtyTop = y;
                    p.dirtyBottom = y + result.height;
                } else {
                    p.dirtyTop = std::min(p.dirtyTop, y);
                    p.dirtyBottom = std::max(p.dirtyBottom, y + result.height);
                }
                // Texture rows are stored bottom up: picture row y is at v = 1 - y / size.
                const float s = static_cast<float>(pageSize_);
                result.page = page;
                result.uv = {
                    static_cast<float>(x) / s, 1.0f - static_cast<float>(y + result.height) / s,
                    static_cast<float>(result.width) / s, static_cast<float>(result.height) / s};
            }
        }
    }
    // References to unordered_map elements survive rehashing, so earlier results stay valid as
    // glyphs are added.
    return glyphs_.emplace(key, result).first->second;
}

void GlyphAtlas::Upload() {
    for (int page = 0; page < PageCount(); ++page) PageTexture(page);
}

const Texture& GlyphAtlas::PageTexture(int page) {
    Page& p = pages_[static_cast<std::size_t>(page)];
    if (!p.texture || !p.texture->InCurrentContext()) {
        // The new texture takes the whole image, pending rows included, so the band can be
        // emptied.
        p.texture = Texture::FromImage(p.pixels);
        p.dirtyTop = p.dirtyBottom = 0;
    } else if (p.dirtyBottom > p.dirtyTop) {
        // Whole rows: the dirty band is narrow in height and uploads as one rectangle.
        p.texture->UpdateRegion(0, p.dirtyTop, pageSize_, p.dirtyBottom - p.dirtyTop,
                                p.pixels.Row(p.dirtyTop), pageSize_ * 4);
        p.dirtyTop = p.dirtyBottom = 0;
    }
    return *p.texture;
}

}  // namespace ds
