#include "engine/Render/SpriteAtlas.h"

#include "engine/Render/RenderTarget.h"
#include "engine/Render/Texture.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <vector>

namespace ds::test {
namespace {

// A picture whose every edge pixel differs from its neighbours, so a sample that strays past
// the edge (into another picture, or missing the border) shows.
Image Checker(int w, int h, std::uint8_t seed) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(seed + x * 37 + y * 11);
            p[1] = static_cast<std::uint8_t>(x * 90 + y * 53);
            p[2] = static_cast<std::uint8_t>(seed * 3 + (x ^ y) * 70);
            p[3] = static_cast<std::uint8_t>(120 + (x + y) * 20);
        }
    }
    return image;
}

// Pictures drawn from the atlas look as they do from textures of their own, enlarged, shrunk
// and at their edges, and plain quads share the pictures' call through the white patch.
TEST_F(RenderTest, AtlasSpritesDrawAsTheirOwnTexturesDo) {
    SpriteAtlas atlas;
    const std::vector<Image> pictures = {Checker(5, 3, 10), Checker(4, 7, 90), Checker(3, 3, 200)};
    std::vector<Sprite> placed;
    std::vector<std::unique_ptr<Texture>> own;
    for (const Image& picture : pictures) {
        placed.push_back(*atlas.Add(picture));
        EXPECT_EQ(placed.back().size, glm::vec2(picture.width, picture.height));
        EXPECT_EQ(placed.back().texture.get(), &atlas.PlainTexture()) << "all on the first page";
        own.push_back(Texture::FromImage(picture));
    }
    QuadBatch& batch = renderer().Quads();
    const auto draw = [&](bool fromAtlas) {
        RenderTarget target(96, 48, false);
        target.Clear({0.2f, 0.3f, 0.4f, 1});
        batch.SetPlainTexture(fromAtlas ? &atlas.PlainTexture() : nullptr, atlas.PlainUv());
        batch.ResetStats();
        batch.Begin(QuadBatch::PixelMatrix(96, 48), false, QuadBatch::Order::Regroup);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const float x = 2.0f + static_cast<float>(i) * 31.0f;
            const Sprite& s = placed[i];
            const Rect uv = fromAtlas ? Rect::FromCorners(s.uvMin, s.uvMax) : Rect{0, 0, 1, 1};
            const Texture* texture = fromAtlas ? s.texture.get() : own[i].get();
            batch.Draw(texture, {x, 2, 29.3f, 23.7f}, {1, 1, 1, 1}, uv);     // enlarged
            batch.Draw(texture, {x + 3, 30, 2.6f, 1.7f}, {1, 1, 1, 1}, uv);  // shrunk
            batch.Draw(nullptr, {x + 8, 30, 12, 12}, {0.9f, 0.5f, 0.1f, 0.8f});
        }
        batch.End();
        batch.SetPlainTexture(nullptr, {});
        return std::pair(target.ReadBack(), batch.DrawCalls());
    };
    const auto [alone, aloneCalls] = draw(false);
    const auto [shared, sharedCalls] = draw(true);
    EXPECT_EQ(sharedCalls, 1);
    EXPECT_GT(aloneCalls, 1);
    int differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
        const int d = std::abs(alone.pixels[i] - shared.pixels[i]);
        differing += d > 0;
        largest = std::max(largest, d);
    }
    // Texture coordinates on a larger page round differently, by a step at most.
    EXPECT_LE(largest, 1);
    EXPECT_LT(differing, 40);
}

// Pictures too large for a page are refused; pictures on a page never overlap (borders
// included), and a full page opens the next.
TEST_F(RenderTest, AtlasPacksPicturesApartAndOpensPagesAsItFills) {
    SpriteAtlas atlas;
    EXPECT_FALSE(atlas.Add(Image(SpriteAtlas::kMaxSide + 1, 4)));
    EXPECT_FALSE(atlas.Add(Image()));
    std::vector<Sprite> sprites;
    while (atlas.PageCount() == 1) sprites.push_back(*atlas.Add(Image(300, 300)));
    // Three shelves of three beside the white patch fill a page.
    ASSERT_EQ(sprites.size(), 10u);
    EXPECT_NE(sprites.back().texture, sprites.front().texture);
    const float texel = 1.0f / SpriteAtlas::kPageSize;
    for (std::size_t a = 0; a + 1 < sprites.size(); ++a) {
        const Sprite& s = sprites[a];
        EXPECT_FLOAT_EQ((s.uvMax.x - s.uvMin.x) * SpriteAtlas::kPageSize, 300.0f);
        EXPECT_GE(s.uvMin.x - texel, 0.0f);
        EXPECT_LE(s.uvMax.y + texel, 1.0f);
        const Rect framed = Rect::FromCorners(s.uvMin - texel, s.uvMax + texel);
        EXPECT_FALSE(framed.Contains(atlas.PlainUv())) << a;
        for (std::size_t b = a + 1; b + 1 < sprites.size(); ++b) {
            const Rect other =
                Rect::FromCorners(sprites[b].uvMin - texel, sprites[b].uvMax + texel);
            EXPECT_TRUE(framed.Intersect(other).Empty()) << a << " and " << b;
        }
    }
}

}  // namespace
}  // namespace ds::test
