#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTarget.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <vector>

namespace ds::test {
namespace {

std::unique_ptr<Texture> SolidTexture(glm::u8vec4 c) {
    const std::uint8_t p[4] = {c.r, c.g, c.b, c.a};
    return std::make_unique<Texture>(1, 1, p);
}

// A draw call lasts while the texture stays the same; the benchmarks' eight-sampler form
// shares a call across up to eight textures and starts the next at the ninth. Quads come in
// runs of one texture, as a UI does; either way every quad shows its texture's colour.
TEST_F(RenderTest, QuadBatchGroupsDrawCalls) {
    struct Case {
        bool eightSamplers;
        int textures;
        int quads;
        int expectedCalls;
    };
    std::vector<std::unique_ptr<Texture>> textures;
    for (int i = 0; i < 9; ++i)
        textures.push_back(SolidTexture({static_cast<std::uint8_t>(20 * i), 0, 0, 255}));
    for (Case c :
         {Case{false, 1, 64, 1}, Case{false, 8, 64, 8}, Case{false, 9, 9, 9}, Case{true, 1, 64, 1},
          Case{true, 8, 64, 1}, Case{true, 9, 64, 2}, Case{true, 9, 9, 2}}) {
        RenderTarget target(64, 64, false);
        target.Clear({0, 0, 0, 1});
        QuadBatch& batch = renderer().Quads();
        batch.SetEightSamplers(c.eightSamplers);
        batch.ResetStats();
        batch.Begin(QuadBatch::PixelMatrix(64, 64));
        for (int q = 0; q < c.quads; ++q) {
            batch.Draw(textures[static_cast<std::size_t>(q * c.textures / c.quads)].get(),
                       {static_cast<float>(q % 8) * 8, static_cast<float>(q / 8 % 8) * 8, 8, 8},
                       {1, 1, 1, 1});
        }
        batch.End();
        batch.SetEightSamplers(false);
        SCOPED_TRACE(testing::Message()
                     << c.textures << " textures, eight samplers " << c.eightSamplers);
        EXPECT_EQ(batch.DrawCalls(), c.expectedCalls);
        EXPECT_EQ(batch.QuadCount(), c.quads);
        // Every texture's colour made it to its quads.
        Image image = target.ReadBack();
        for (int q = 0; q < c.quads; ++q) {
            glm::u8vec4 p = ScreenPixel(image, (q % 8) * 8 + 4.0f, (q / 8 % 8) * 8 + 4.0f);
            EXPECT_NEAR(p.r, 20 * (q * c.textures / c.quads), 2) << "quad " << q;
        }
    }
}

// A regrouped run draws the same pixels as the quads in the order given, in fewer calls: pills
// with half-transparent labels on them, crossing bars, and clipped quads under two clips.
TEST_F(RenderTest, RegroupedQuadsDrawTheSamePictureInFewerCalls) {
    auto pill = SolidTexture({40, 120, 200, 255});
    auto ink = SolidTexture({250, 250, 250, 160});
    const auto draw = [&](QuadBatch::Order order) {
        RenderTarget target(96, 64, false);
        target.Clear({0.1f, 0.1f, 0.1f, 1});
        QuadBatch& batch = renderer().Quads();
        batch.ResetStats();
        batch.Begin(QuadBatch::PixelMatrix(96, 64), false, order);
        for (int i = 0; i < 4; ++i) {
            const float x = 2.0f + i * 23.0f;
            batch.Draw(pill.get(), {x, 4, 21, 14}, {1, 1, 1, 1});
            batch.Draw(ink.get(), {x + 3, 7, 7, 8}, {1, 1, 1, 1});
            batch.Draw(ink.get(), {x + 9, 7, 7, 8}, {1, 0.5f, 0.5f, 1});
        }
        // A plain bar over two pills and their labels, and a pill over the bar.
        batch.Draw(nullptr, {10, 9, 30, 3}, {0, 1, 0, 0.5f});
        batch.Draw(pill.get(), {30, 6, 8, 8}, {1, 1, 1, 0.7f});
        for (const Rect clip : {Rect{0, 30, 48, 30}, Rect{48, 30, 48, 30}}) {
            batch.SetClipRect(clip);
            batch.Draw(pill.get(), {20, 34, 56, 20}, {1, 1, 1, 1});
            batch.Draw(ink.get(), {36, 38, 24, 12}, {1, 1, 1, 1});
            batch.SetClipRect(std::nullopt);
            batch.Draw(nullptr, {44, 56, 8, 6}, {1, 0, 0, 1});
        }
        batch.End();
        return std::pair(target.ReadBack(), batch.DrawCalls());
    };
    const auto [given, givenCalls] = draw(QuadBatch::Order::AsGiven);
    const auto [regrouped, regroupedCalls] = draw(QuadBatch::Order::Regroup);
    EXPECT_EQ(givenCalls, 16);
    EXPECT_EQ(regroupedCalls, 8);
    ASSERT_EQ(regrouped.pixels.size(), given.pixels.size());
    EXPECT_TRUE(regrouped.pixels == given.pixels);
}

// The clip rectangle limits drawing to its pixels; later quads without clip draw everywhere.
TEST_F(RenderTest, QuadBatchClipsToTheRectangle) {
    RenderTarget target(32, 32, false);
    target.Clear({0, 0, 0, 1});
    QuadBatch& batch = renderer().Quads();
    batch.Begin(QuadBatch::PixelMatrix(32, 32));
    batch.SetClipRect(Rect{4, 6, 10, 8});
    batch.Draw(nullptr, {0, 0, 32, 32}, {1, 0, 0, 1});
    batch.SetClipRect(std::nullopt);
    batch.Draw(nullptr, {30, 30, 2, 2}, {0, 1, 0, 1});
    batch.End();
    Image image = target.ReadBack();
    for (int yUp = 0; yUp < 32; ++yUp) {
        for (int x = 0; x < 32; ++x) {
            glm::u8vec4 p = ScreenPixel(image, x + 0.5f, yUp + 0.5f);
            const bool clipped = x >= 4 && x < 14 && yUp >= 6 && yUp < 14;
            const bool corner = x >= 30 && yUp >= 30;
            ASSERT_EQ(p.r, clipped ? 255 : 0) << x << "," << yUp;
            ASSERT_EQ(p.g, corner ? 255 : 0) << x << "," << yUp;
        }
    }
}

// Texture colour times vertex colour, blended over what is there by the quad's alpha.
TEST_F(RenderTest, QuadBatchTintsAndBlends) {
    auto texture = SolidTexture({255, 128, 0, 255});
    RenderTarget target(8, 8, false);
    target.Clear({0, 0, 1, 1});
    QuadBatch& batch = renderer().Quads();
    batch.Begin(QuadBatch::PixelMatrix(8, 8));
    batch.Draw(texture.get(), {0, 0, 8, 8}, {1, 1, 1, 0.5f});
    batch.End();
    glm::u8vec4 p = PixelAt(target.ReadBack(), 4, 4);
    EXPECT_TRUE(Near(p, {128, 64, 128, 255}, 2)) << int(p.r) << " " << int(p.g) << " " << int(p.b);
}

// World-space sprites take the camera's matrix and hide behind nearer scene geometry.
TEST_F(RenderTest, QuadBatchDrawsWorldSpriteBehindScene) {
    auto cube = Mesh::Cube(1.0f);
    Material grey(ShaderKind::Unlit);
    grey.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    RenderTarget target(64, 64);
    Camera camera;
    camera.target = &target;
    camera.backgroundColor = {0, 0, 0, 1};
    camera.world = Camera::LookAt({0, 0, -5}, {0, 0, 0});
    renderer().BeginFrame();
    renderer().Submit(*cube, grey, glm::mat4(1.0f));  // occupies z -0.5 .. 0.5 around x = 0
    renderer().Render(camera);

    QuadBatch& batch = renderer().Quads();
    batch.Begin(camera.ViewProjection(), true);
    // A sprite in the plane z = 1 (behind the cube) spanning x -2 .. 2.
    batch.DrawQuad(nullptr,
                   {glm::vec3(-2, -0.25f, 1), glm::vec3(2, -0.25f, 1), glm::vec3(2, 0.25f, 1),
                    glm::vec3(-2, 0.25f, 1)},
                   {1, 0, 0, 1});
    batch.End();
    Image frame = target.ReadBack();
    glm::vec3 hidden = camera.WorldToScreenPoint({0, 0, 1});
    glm::vec3 shown = camera.WorldToScreenPoint({1.5f, 0, 1});
    EXPECT_TRUE(Near(ScreenPixel(frame, hidden.x, hidden.y), {128, 128, 128, 255}, 2));
    EXPECT_TRUE(Near(ScreenPixel(frame, shown.x, shown.y), {255, 0, 0, 255}, 2));
}

}  // namespace
}  // namespace ds::test
