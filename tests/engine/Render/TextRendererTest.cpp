#include "engine/Render/FontLibrary.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Utf8.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <algorithm>

namespace ds::test {
namespace {

// Pixels noticeably brighter than the black background.
int InkPixels(const Image& image) {
    int ink = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) ink += image.pixels[i] > 100 ? 1 : 0;
    return ink;
}

int DrawAndCountInk(TextRenderer& text, QuadBatch& batch, const std::string& s, TextStyle style) {
    RenderTarget target(512, 128, false);
    target.Clear({0, 0, 0, 1});
    batch.Begin(QuadBatch::PixelMatrix(512, 128));
    text.Draw(batch, s, style, {8, 8, 496, 112});
    batch.End();
    return InkPixels(target.ReadBack());
}

struct ScriptCase {
    const char* name;
    const char* text;
};

class TextScripts : public RenderTest, public ::testing::WithParamInterface<ScriptCase> {};

// Every script the game ships draws real glyphs: each character is found in the font chain
// (not the missing-glyph box) and the drawn text leaves ink.
TEST_P(TextScripts, DrawRealGlyphs) {
    const std::string s = GetParam().text;
    for (char32_t c : DecodeUtf8(s)) {
        if (c == U' ')
            continue;
        EXPECT_NE(text().Fonts().Find(c, false).glyph, 0u)
            << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_NE(text().Fonts().Find(c, true).glyph, 0u)
            << "bold U+" << std::hex << static_cast<unsigned>(c);
    }
    TextStyle style;
    style.size = 32;
    EXPECT_GT(DrawAndCountInk(text(), renderer().Quads(), s, style), 150);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextScripts,
                         ::testing::Values(ScriptCase{"Latin", "Paint the canvas"},
                                           ScriptCase{"Cyrillic", "Раскрась холст"},
                                           ScriptCase{"Turkish", "İğüşçöı Tuvali boya"},
                                           ScriptCase{"Slovenian", "Pobarvaj čšž ČŠŽ"},
                                           ScriptCase{"Chinese", "给画布上色"},
                                           ScriptCase{"Japanese", "キャンバスを塗ろう"},
                                           ScriptCase{"Korean", "캔버스를 칠하세요"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(RenderTest, BoldDrawsHeavierThanRegular) {
    TextStyle regular;
    TextStyle bold;
    bold.bold = true;
    for (const char* s : {"Bold text", "粗体字"}) {
        EXPECT_GT(DrawAndCountInk(text(), renderer().Quads(), s, bold),
                  DrawAndCountInk(text(), renderer().Quads(), s, regular) * 11 / 10)
            << s;
    }
}

// Lines break at spaces, anywhere between CJK characters, inside an over-long word only when
// nothing else fits, and at line feeds; no line is wider than the wrap width.
TEST_F(RenderTest, WrapsToTheWidthAtSpacesOnly) {
    struct Case {
        const char* text;
        float width;
        int lines;
        bool fits;  // false: one word is wider than the line and stays whole
    };
    const Case cases[] = {
        {"one two three four five six", 0.0f, 1, true},
        {"one two three four five six", 130.0f, 3, true},
        {"一二三四五六七八九十", 100.0f, 3, true},
        {"Supercalifragilistic", 120.0f, 1, false},
        {"Mega-cooles Level", 120.0f, 2, false},
        {"first\nsecond\n\nfourth", 0.0f, 4, true},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 24;
        style.wrapWidth = c.width;
        TextLayout layout = text().Layout(c.text, style);
        EXPECT_EQ(layout.lineCount, c.lines) << c.text;
        if (!c.fits)
            continue;
        const float limit = c.width > 0 ? c.width : 1e9f;
        EXPECT_LE(layout.size.x, limit) << c.text;
        for (const PlacedGlyph& g : layout.glyphs) {
            EXPECT_GE(g.rect.X(), -2.0f);
            EXPECT_LE(g.rect.Right(), limit + 2.0f) << c.text;
        }
    }
}

TEST_F(RenderTest, ATextTooBigForItsBoxShrinksUntilItFits) {
    struct Case {
        const char* text;
        Rect box;
        bool shrinks;
    };
    const Case cases[] = {
        {"Level 12", {0, 0, 300, 60}, false},
        {"Mega-cooles Level", {0, 0, 160, 60}, true},  // a word wider than the box
        {"Безумный уровень", {0, 0, 200, 40}, true},   // two lines taller than the box
        {"Swipe to swing and make 3 loops!", {0, 0, 260, 200}, false},  // wraps and fits
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 40;
        style.shrinkToFit = true;
        style.wrapWidth = c.box.Width();
        const float size = text().FittedSize(c.text, style, c.box);
        EXPECT_EQ(size < style.size, c.shrinks) << c.text;
        style.size = size;
        const glm::vec2 laid = text().Layout(c.text, style).size;
        EXPECT_LE(laid.x, c.box.Width() + 0.5f) << c.text;
        EXPECT_LE(laid.y, c.box.Height() + 0.5f) << c.text;
    }
    TextStyle fixed;
    fixed.size = 40;
    EXPECT_EQ(text().FittedSize("Mega-cooles Level", fixed, {0, 0, 100, 40}), 40.0f)
        << "shrinking is asked for";
}

TEST_F(RenderTest, MeasureGrowsWithSizeLinesAndSpacing) {
    TextStyle style;
    style.size = 20;
    const glm::vec2 one = text().Measure("Loops", style);
    EXPECT_GT(one.x, 20.0f);
    EXPECT_GT(one.y, 18.0f);
    const glm::vec2 two = text().Measure("Loops\nLoops", style);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_GT(two.y, one.y * 1.8f);
    style.lineSpacing = 2.0f;
    EXPECT_GT(text().Measure("Loops\nLoops", style).y, two.y * 1.3f);
    style.lineSpacing = 1.0f;
    style.size = 40;
    const glm::vec2 big = text().Measure("Loops", style);
    EXPECT_NEAR(big.x / one.x, 2.0f, 0.2f);
    EXPECT_EQ(text().Measure("", style).x, 0.0f);
}

// Alignment moves each line within the box: left, centred and right edges; top, middle and
// bottom of the box.
TEST_F(RenderTest, AlignsWithinTheBox) {
    const float boxWidth = 300.0f;
    auto extent = [&](TextAlign align) {
        TextStyle style;
        style.align = align;
        TextLayout layout = text().Layout("short\nmuch longer line", style, boxWidth);
        float left = 1e9f, right = -1e9f;
        // The first line's glyphs are the first five.
        for (std::size_t i = 0; i < 5; ++i) {
            left = std::min(left, layout.glyphs[i].rect.X());
            right = std::max(right, layout.glyphs[i].rect.Right());
        }
        return std::pair(left, right);
    };
    auto [l0, r0] = extent(TextAlign::Left);
    auto [l1, r1] = extent(TextAlign::Center);
    auto [l2, r2] = extent(TextAlign::Right);
    EXPECT_LT(l0, 4.0f);
    EXPECT_NEAR((l1 + r1) * 0.5f, boxWidth * 0.5f, 3.0f);
    EXPECT_NEAR(r2, boxWidth, 4.0f);

    // Vertical: ink rows of a one-line text in a tall box.
    auto inkRows = [&](TextVerticalAlign v) {
        RenderTarget target(64, 200, false);
        target.Clear({0, 0, 0, 1});
        TextStyle style;
        style.verticalAlign = v;
        QuadBatch& batch = renderer().Quads();
        batch.Begin(QuadBatch::PixelMatrix(64, 200));
        text().Draw(batch, "Hg", style, {0, 0, 64, 200});
        batch.End();
        Image image = target.ReadBack();
        int first = -1, last = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (PixelAt(image, x, y).r > 100) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }
        }
        return std::pair(first, last);
    };
    auto [top0, top1] = inkRows(TextVerticalAlign::Top);
    auto [mid0, mid1] = inkRows(TextVerticalAlign::Middle);
    auto [bot0, bot1] = inkRows(TextVerticalAlign::Bottom);
    EXPECT_LT(top0, 12);
    EXPECT_NEAR((mid0 + mid1) * 0.5f, 100.0f, 8.0f);
    EXPECT_GT(bot1, 188);
}

// Laying text out (measuring it for a layout) needs no graphics context; the glyphs still draw
// once one is current, from a page texture made in that context.
TEST_F(RenderTest, TextLaidOutWithoutAContextDrawsLater) {
    TextRenderer fresh(FontLibrary::Create());
    {
        // Closing a window leaves no context current, as after a test that ran the game.
        WindowOptions options;
        options.vsync = false;
        ASSERT_NE(Window::Create(options), nullptr);
    }
    ASSERT_EQ(Window::CurrentContext(), 0u);
    TextStyle style;
    EXPECT_GT(fresh.Layout("Paint the canvas", style).glyphs.size(), 10u);
    SharedRenderContext().window->MakeCurrent();
    EXPECT_GT(DrawAndCountInk(fresh, renderer().Quads(), "Paint the canvas", style), 150);
}

// A text with more glyphs than one atlas page holds opens further pages and still draws.
TEST(GlyphAtlasTest, OpensNewPagesWhenFull) {
    RenderContext& context = SharedRenderContext();
    ASSERT_NE(context.window, nullptr);
    TextRenderer small(FontLibrary::Create());
    GlyphAtlas atlas(128);  // room for a few dozen glyphs a page
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) {
        FontLibrary::Lookup found = small.Fonts().Find(c, false);
        const Glyph& g = atlas.Get(small.Fonts(), found.face, found.glyph, 24, false);
        EXPECT_GE(g.page, 0);
        EXPECT_GT(g.width, 0);
        EXPECT_LE(g.uv.Right(), 1.0f);
        EXPECT_GE(g.uv.Y(), 0.0f);
    }
    atlas.Upload();
    EXPECT_GT(atlas.PageCount(), 1);
    // The same glyph again comes from the cache, not a new slot.
    FontLibrary::Lookup first = small.Fonts().Find(0x4E00, false);
    const Glyph& again = atlas.Get(small.Fonts(), first.face, first.glyph, 24, false);
    EXPECT_EQ(again.page, 0);
}

}  // namespace
}  // namespace ds::test
