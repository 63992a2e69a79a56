/*
 * Checks how a Color is read from and written to HTML hex text and how it converts to glm vectors.
 * Tables and literals pin the accepted forms, and a sweep over byte values feeds ToHtml into
 * FromHtml so that the two must agree.
 */
#include "engine/Core/Color.h"
#include "engine/Core/ColorVec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ds {
namespace {

TEST(ColorTest, ParsesHtmlColours) {
    struct Case {
        std::string text;
        std::optional<Color> expected;
    };
    // Six digits leave alpha at 255 and eight supply it, so the 80 ending #0F66E980 gives 128; a
    // missing #, another length or a stray character yields no value.
    const Case cases[] = {
        {"#232124", Color::FromBytes(35, 33, 36, 255)},
        {"#00d0dc", Color::FromBytes(0, 208, 220)},
        {"#00D0DC", Color::FromBytes(0, 208, 220)},
        {"#0F66E980", Color::FromBytes(15, 102, 233, 128)},
        {"#ffffff", Color::White()},
        {"232124", std::nullopt},
        {"#23212", std::nullopt},
        {"#2321245", std::nullopt},
        {"#23212g", std::nullopt},
        {"# 232124", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color::FromHtml(c.text), c.expected) << c.text;
    }
}

TEST(ColorTest, FormatsAsRgbaHexAndReadsBackExactly) {
    EXPECT_EQ(Color::FromBytes(35, 33, 36).ToHtml(), "#232124FF");
    EXPECT_EQ(Color::Clear().ToHtml(), "#00000000");
    // Channels are clamped before scaling: 2 becomes FF, -1 becomes 00, and 0.5 * 255 = 127.5
    // rounds up to 80.
    EXPECT_EQ((Color{2.0f, -1.0f, 0.5f, 1.0f}).ToHtml(), "#FF0080FF");
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        const Color color = Color::FromBytes(byte, 255 - byte, byte / 2, byte);
        EXPECT_EQ(Color::FromHtml(color.ToHtml()), color) << v;
    }
}

// Colours map onto glm vectors component for component (r, g, b, a as x, y, z, w) and back.
TEST(ColorTest, ConvertsToAndFromGlmVectorsComponentwise) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ToVec4(c), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ToVec3(c), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(ToColor(ToVec4(c)), c);
}

}  // namespace
}  // namespace ds
