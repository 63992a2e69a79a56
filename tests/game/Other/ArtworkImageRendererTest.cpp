#include "game/Other/ArtworkImageRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

constexpr int kW = ArtworkImageRenderer::kWidth;
constexpr int kH = ArtworkImageRenderer::kHeight;
const ds::Color kCanvas = ds::Color::FromBytes(35, 33, 36);

ds::Image Solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
    ds::Image image(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgba[i % 4];
    return image;
}

std::array<int, 4> Pixel(const ds::Image& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

enum class Shows { Paint, Canvas, Nothing };

std::array<int, 4> Expected(Shows shows) {
    switch (shows) {
        case Shows::Paint:
            return {230, 60, 90, 255};
        case Shows::Canvas:
            return {35, 33, 36, 255};
        default:
            return {0, 0, 0, 0};
    }
}

// The paint shows inside the outline's mask, the canvas colour on the outline's rim around it,
// and nothing outside the outline; the painting is always 1086 × 1572.
TEST(ArtworkImageRendererTest, PaintIsCutToTheOutlineOverTheCanvasColour) {
    struct Spot {
        int x, y;
        Shows shows;
    };
    struct Case {
        CanvasShape shape;
        std::vector<Spot> spots;
    };
    const std::vector<Case> cases = {
        {CanvasShape::Normal,
         {{543, 786, Shows::Paint},
          {60, 60, Shows::Paint},
          {10, 786, Shows::Canvas},  // the rim along the left edge
          {543, kH - 10, Shows::Canvas},
          {1, 1, Shows::Nothing}}},  // beyond the rounded corner
        {CanvasShape::Circle,
         {{543, 786, Shows::Paint},
          {543, 786 - 450, Shows::Paint},
          {543, 786 - 485, Shows::Canvas},
          {543, 786 - 520, Shows::Nothing},
          {60, 60, Shows::Nothing}}},
        {CanvasShape::Heart,
         {{543, 786, Shows::Paint},
          {336, 622, Shows::Paint},     // the centre of the left lobe
          {543, 1230, Shows::Canvas},   // just above the tip
          {543, 1290, Shows::Nothing},  // below the tip
          {100, 300, Shows::Nothing}}},
        {CanvasShape::Star,
         {{543, 786, Shows::Paint},
          {543, 400, Shows::Paint},    // the top point
          {250, 450, Shows::Nothing},  // between two points
          {543, 1200, Shows::Nothing}}},
        {CanvasShape::Triangle,
         {{543, 900, Shows::Paint}, {60, 500, Shows::Nothing}, {1026, 500, Shows::Nothing}}},
        // A 3D model's photograph is framed with the rectangle.
        {CanvasShape::Sneakers,
         {{543, 786, Shows::Paint}, {10, 786, Shows::Canvas}, {1, 1, Shows::Nothing}}},
    };
    const ds::Image paint = Solid(2000, 2000, {230, 60, 90, 255});
    for (const Case& c : cases) {
        const ds::Image art = ArtworkImageRenderer::GenerateArtworkTexture(paint, kCanvas, c.shape);
        ASSERT_EQ(art.width, kW);
        ASSERT_EQ(art.height, kH);
        for (const Spot& s : c.spots) {
            EXPECT_EQ(Pixel(art, s.x, s.y), Expected(s.shows))
                << "shape " << static_cast<int>(c.shape) << " at " << s.x << "," << s.y;
        }
    }
}

// Paint is taken from the centre of the canvas without stretching, and transparent paint
// shows the canvas colour beneath it.
TEST(ArtworkImageRendererTest, FramesTheCentreOfTheCanvasAtOneScale) {
    EXPECT_EQ(ArtworkImageRenderer::FrameRegion(2000, 2000).x, 309);
    EXPECT_EQ(ArtworkImageRenderer::FrameRegion(2000, 2000).width, 1382);
    EXPECT_EQ(ArtworkImageRenderer::FrameRegion(2024, 2024).width, 1398);
    const auto tall = ArtworkImageRenderer::FrameRegion(1000, 3000);
    EXPECT_EQ((std::array{tall.x, tall.y, tall.width, tall.height}),
              (std::array{0, 776, 1000, 1448}));

    // Left half blue, right half clear: the frame's centre line is where they meet.
    ds::Image paint = Solid(2000, 2000, {0, 0, 255, 255});
    for (int y = 0; y < 2000; ++y)
        for (int x = 1000; x < 2000; ++x) std::fill_n(paint.Row(y) + x * 4, 4, 0);
    const ds::Image art =
        ArtworkImageRenderer::GenerateArtworkTexture(paint, kCanvas, CanvasShape::Normal);
    EXPECT_EQ(Pixel(art, 500, 786), (std::array{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(art, 586, 786), (std::array{35, 33, 36, 255}));

    const ds::Image bare =
        ArtworkImageRenderer::GenerateArtworkTexture(ds::Image{}, kCanvas, CanvasShape::Circle);
    EXPECT_EQ(Pixel(bare, 543, 786), (std::array{35, 33, 36, 255})) << "no paint: bare canvas";
}

}  // namespace
}  // namespace game
