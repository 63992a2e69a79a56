#pragma once

#include "engine/Core/Rect.h"
#include "engine/Render/GlyphAtlas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace ds {

class FontLibrary;
class QuadBatch;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text is set.
struct TextStyle {
    float size = 32.0f;  // pixels per em
    bool bold = false;
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float wrapWidth = 0.0f;    // break lines to fit this width; 0: only at line feeds
    float lineSpacing = 1.0f;  // multiple of the font's line height
    // Draw smaller (down to kMinShrink of size) when the text does not fit its box.
    bool shrinkToFit = false;
    static constexpr float kMinShrink = 0.4f;
};

// One glyph of a laid-out text: its rectangle relative to the block's top-left corner (y up,
// so glyphs sit at negative y) and where to find it in the atlas.
struct PlacedGlyph {
    Rect rect;
    Rect uv;
    int page = 0;
};

// A laid-out text: its glyphs and the size of the block they fill.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};
    int lineCount = 0;
};

// Sets UTF-8 text in the font chain, with wrapping and alignment, and draws it as quads into
// the sprite batch.
class TextRenderer {
public:
    explicit TextRenderer(std::unique_ptr<FontLibrary> fonts);
    ~TextRenderer();

    // Lays out text; lines align within alignWidth (or the widest line when that is wider).
    TextLayout Layout(std::string_view utf8, const TextStyle& style, float alignWidth = 0.0f);
    glm::vec2 Measure(std::string_view utf8, const TextStyle& style);
    // The size at which text fits box: style.size when it fits or shrinking is off, else the
    // largest smaller size that fits (never below kMinShrink of it).
    float FittedSize(std::string_view utf8, const TextStyle& style, const Rect& box);
    // Draws text aligned inside box (pixels, lower-left origin, y up) into an active batch.
    void Draw(QuadBatch& batch, std::string_view utf8, const TextStyle& style, const Rect& box);

    FontLibrary& Fonts() { return *fonts_; }
    GlyphAtlas& Atlas() { return atlas_; }

private:
    std::unique_ptr<FontLibrary> fonts_;
    GlyphAtlas atlas_;
};

}  // namespace ds
