/*
 * Turns a UTF-8 string into positioned glyph rectangles and sends them to a quad batch. Layout
 * works in passes: code points become atlas glyphs, the glyphs are cut into lines, and the lines
 * are measured, aligned and placed relative to the block's top-left corner. Measure and FittedSize
 * run Layout only for the block's size, while Draw settles the size first, lays the text out with
 * it and shifts the glyphs into the box. These calls share one atlas, so even measuring asks it
 * for glyphs.
 */
#include "engine/Render/TextRenderer.h"

#include "engine/Render/FontLibrary.h"
#include "engine/Render/QuadBatch.h"
#include "engine/Render/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

struct Shaped {
    char32_t cp;
    const Glyph* glyph;
};

// U+3000 also lies in the first range of BreaksAnywhere, so it counts as both. The no-break space
// U+00A0 is in neither test and therefore never opens a break.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

float WidthOf(const std::vector<Shaped>& items, std::size_t begin, std::size_t end) {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) w += items[i].glyph->advance;
    return w;
}

}  // namespace

TextRenderer::TextRenderer(std::unique_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

TextRenderer::~TextRenderer() = default;

TextLayout TextRenderer::Layout(std::string_view utf8, const TextStyle& style, float alignWidth) {
    TextLayout layout;
    if (!fonts_ || fonts_->FaceCount() == 0)
        return layout;
    const int px = std::max(1, static_cast<int>(std::lround(style.size)));

    // Line metrics come from the first face.
    FT_Face primary = fonts_->Face(0, style.bold);
    // FreeType scales a face's metrics to the size last set on it, in 1/64 pixel, so this must
    // come before the reads below.
    FT_Set_Pixel_Sizes(primary, 0, static_cast<FT_UInt>(px));
    const float ascender = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
    const float descender = static_cast<float>(primary->size->metrics.descender) / 64.0f;
    const float lineHeight =
        static_cast<float>(primary->size->metrics.height) / 64.0f * style.lineSpacing;

    std::vector<Shaped> items;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\r')
            continue;
        if (cp == U'\n') {
            // A line feed takes a slot in items, but the line ranges leave it out, so this shared
            // blank glyph is neither measured nor drawn.
            static const Glyph kNone{};
            items.push_back({cp, &kNone});
            continue;
        }
        FontLibrary::Lookup found = fonts_->Find(cp == U'\t' ? U' ' : cp, style.bold);
        // The glyph's address is kept until Layout ends, so it has to stay valid while later
        // glyphs are fetched. A tab gets the space's glyph but keeps its own code point.
        items.push_back({cp, &atlas_.Get(*fonts_, found.face, found.glyph, px, style.bold)});
    }

    // Break into lines [begin, end).
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    const float wrap = style.wrapWidth;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // 0 or <= lineStart: none yet
    float x = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char32_t cp = items[i].cp;
        if (cp == U'\n') {
            lines.emplace_back(lineStart, i);
            lineStart = i + 1;
            lastBreak = 0;
            x = 0.0f;
            continue;
        }
        // Allows a break before this character, even after a Latin word; the assignment at the end
        // of the loop allows one after it.
        if (BreaksAnywhere(cp) && i > lineStart)
            lastBreak = i;
        const float advance = items[i].glyph->advance;
        // Lines break at spaces (and between characters of scripts without spaces) only; a
        // word longer than the line stays whole.
        if (wrap > 0.0f && x + advance > wrap && lastBreak > lineStart && !IsSpace(cp)) {
            // With advances of 10 and a wrap of 45, "ab cd" overflows at d (40 + 10). The last
            // break is 3, so the line is [0, 3), the next one starts at c, and x is recounted as
            // 10 before d is added.
            const std::size_t end = lastBreak;
            lines.emplace_back(lineStart, end);
            lineStart = end;
            while (lineStart < i && IsSpace(items[lineStart].cp)) ++lineStart;
            lastBreak = 0;
            x = WidthOf(items, lineStart, i);
        }
        x += advance;
        if (IsSpace(cp) || BreaksAnywhere(cp))
            lastBreak = i + 1;
    }
    // Runs for empty text too, so there is at least one line and lines.size() - 1 below cannot
    // underflow.
    lines.emplace_back(lineStart, items.size());

    // Width of each line without its trailing spaces.
    std::vector<float> widths;
    float widest = 0.0f;
    for (auto [begin, end] : lines) {
        while (end > begin && IsSpace(items[end - 1].cp)) --end;
        widths.push_back(WidthOf(items, begin, end));
        widest = std::max(widest, widths.back());
    }
    // Lines align within this width, but the reported size stays the widest line: a 60 wide line
    // centred in 100 starts at 20 and still measures 60.
    const float boxWidth = std::max(alignWidth, widest);

    for (std::size_t l = 0; l < lines.size(); ++l) {
        float pen = 0.0f;
        if (style.align == TextAlign::Center)
            pen = (boxWidth - widths[l]) * 0.5f;
        if (style.align == TextAlign::Right)
            pen = boxWidth - widths[l];
        pen = std::round(pen);
        const float baseline = -std::round(ascender + static_cast<float>(l) * lineHeight);
        for (std::size_t i = lines[l].first; i < lines[l].second; ++i) {
            const Glyph& g = *items[i].glyph;
            if (g.page >= 0) {
                PlacedGlyph placed;
                // The rectangle's y is its lower edge: baseline -30, bearingY 20 and height 25
                // give -35, with the top at -10.
                placed.rect = {std::round(pen) + static_cast<float>(g.bearingX),
                               baseline + static_cast<float>(g.bearingY - g.height),
                               static_cast<float>(g.width), static_cast<float>(g.height)};
                placed.uv = g.uv;
                placed.page = g.page;
                layout.glyphs.push_back(placed);
            }
            // The pen keeps its fractions and only the drawn position is rounded, so rounding
            // errors do not add up along a line.
            pen += g.advance;
        }
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {widest,
                   static_cast<float>(lines.size() - 1) * lineHeight + ascender - descender};
    return layout;
}

glm::vec2 TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    return Layout(utf8, style).size;
}

float TextRenderer::FittedSize(std::string_view utf8, const TextStyle& style, const Rect& box) {
    if (!style.shrinkToFit || box.Width() <= 0.0f || box.Height() <= 0.0f)
        return style.size;
    const float smallest = style.size * TextStyle::kMinShrink;
    TextStyle trial = style;
    // Half a pixel of slack: rounding alone never shrinks a text.
    for (int step = 0; step < 12; ++step) {
        const glm::vec2 size = Layout(utf8, trial).size;
        const float over = std::max(size.x / (box.Width() + 0.5f), size.y / (box.Height() + 0.5f));
        if (over <= 1.0f || trial.size <= smallest)
            break;
        // Wrapping changes with the size, so shrink in bounded steps and measure again.
        trial.size = std::max(smallest, trial.size * std::clamp(1.0f / over, 0.7f, 0.95f));
    }
    return trial.size;
}

void TextRenderer::Draw(QuadBatch& batch, std::string_view utf8, const TextStyle& fullStyle,
                        const Rect& box) {
    TextStyle style = fullStyle;
    style.size = FittedSize(utf8, fullStyle, box);
    TextLayout layout = Layout(utf8, style, box.Width());
    float top = box.Top();
    if (style.verticalAlign == TextVerticalAlign::Middle) {
        // Glyphs hang below top: a block 40 high in a box from 0 to 100 gets top 70 and fills 70
        // down to 30.
        top = box.Y() + (box.Height() + layout.size.y) * 0.5f;
    } else if (style.verticalAlign == TextVerticalAlign::Bottom) {
        top = box.Y() + layout.size.y;
    }
    top = std::round(top);
    const float left = std::round(box.X());
    for (const PlacedGlyph& g : layout.glyphs) {
        batch.Draw(&atlas_.PageTexture(g.page), g.rect.Translated({left, top}), style.color, g.uv);
    }
}

}  // namespace ds
