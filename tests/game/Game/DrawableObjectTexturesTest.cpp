#include "game/Game/DrawableObject.h"

#include "engine/Core/GameObject.h"
#include "engine/Paint/BrushShapes.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpareTextures.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/TestLoop.h"
#include "game/Scenes/SceneArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game {
namespace {

// A painted surface whose canvas texture reached the GPU, in a loop that draws.
DrawableObject& Surface(ds::Material& material, glm::ivec2 size, glm::vec4 colour) {
    auto& surface = ds::GameObject::Create("Surface").AddComponent<DrawableObject>();
    surface.size = size;
    surface.fillColor = colour;
    surface.material = &material;
    return surface;
}

// An offscreen render system of its own, with uploads on for the test's length.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds::WindowOptions options;
        options.vsync = false;
        options.width = 160;
        options.height = 200;
        auto created = ds::RenderSystem::Create(options);
        ASSERT_TRUE(created);
        render = created.get();
        loop.engine().AddSystem(std::move(created));
        DrawableObject::SetGpuUploadEnabled(true);
    }
    void TearDown() override { DrawableObject::SetGpuUploadEnabled(false); }
    ds::Image Frame() {
        render->CaptureNextFrame();
        loop.Step();
        return *render->LastCapture();
    }

    ds::TestLoop loop;
    ds::RenderSystem* render = nullptr;
};

using DrawableObjectTextures = SurfaceTest;
using DrawableObjectStandIn = SurfaceTest;

// When a surface goes (a scene change), the next surface of the same size takes over its GPU
// textures instead of allocating new ones, and shows its own canvas, not the old paint; other
// sizes get textures of their own, and the kept ones go when none fits.
TEST_F(DrawableObjectTextures, TheNextSurfaceOfTheSameSizeReusesTheTextures) {
    ds::Material first(ds::ShaderKind::Unlit);
    DrawableObject& old = Surface(first, {64, 48}, {1.0f, 0.0f, 0.0f, 1.0f});
    loop.Step();
    // Paint on both textures, which the next surface must not show.
    std::vector<unsigned> oldIds;
    for (int i = 0; i < 2; ++i) {
        old.Canvas()->Stamp(ds::BrushShapes::SoftRound(16), 8 + i * 20, 8, {0, 1, 0, 1});
        loop.Step();
        ASSERT_NE(old.GpuTexture(), nullptr);
        oldIds.push_back(old.GpuTexture()->Id());
    }
    ds::GameObject::Destroy(old.gameObject());
    loop.Step();
    EXPECT_EQ(ds::SpareTextures::Count(), 2);

    ds::Material second(ds::ShaderKind::Unlit);
    DrawableObject& next = Surface(second, {64, 48}, {0.0f, 0.0f, 1.0f, 1.0f});
    ds::Material third(ds::ShaderKind::Unlit);
    DrawableObject& other = Surface(third, {32, 32}, {0.0f, 1.0f, 0.0f, 1.0f});
    // The frame that shows them, then the one that makes their first textures.
    loop.Step();
    loop.Step();
    ASSERT_NE(next.GpuTexture(), nullptr);
    ASSERT_NE(other.GpuTexture(), nullptr);
    EXPECT_EQ(ds::SpareTextures::Count(), 0);
    EXPECT_NE(std::find(oldIds.begin(), oldIds.end(), next.GpuTexture()->Id()), oldIds.end());
    EXPECT_EQ(next.GpuTexture()->ReadBack().pixels, next.Canvas()->ToImage().pixels);
    EXPECT_EQ(other.GpuTexture()->Width(), 32);

    // A surface of a size nobody left behind: the kept textures are deleted, not kept beside
    // its new ones.
    loop.Step();
    ds::GameObject::Destroy(next.gameObject());
    loop.Step();
    ASSERT_EQ(ds::SpareTextures::Count(), 2);
    ds::Material fourth(ds::ShaderKind::Unlit);
    DrawableObject& small = Surface(fourth, {16, 16}, {1.0f, 1.0f, 0.0f, 1.0f});
    loop.Step();
    loop.Step();
    EXPECT_EQ(small.GpuTexture()->Width(), 16);
    EXPECT_EQ(ds::SpareTextures::Count(), 0);
}

// Textures made ahead of the first canvas (at boot) are the ones it takes, and they show the
// canvas, not whatever the fresh memory held.
TEST_F(DrawableObjectTextures, TexturesMadeAheadServeTheFirstSurface) {
    ds::SpareTextures::Prepare(64, 48, 2);
    ds::SpareTextures::Prepare(64, 48, 2);
    EXPECT_EQ(ds::SpareTextures::Count(), 2);
    ds::Material material(ds::ShaderKind::Unlit);
    DrawableObject& surface = Surface(material, {64, 48}, {0.5f, 0.25f, 1.0f, 1.0f});
    for (int i = 0; i < 3; ++i) loop.Step();
    EXPECT_EQ(ds::SpareTextures::Count(), 0);
    EXPECT_EQ(surface.GpuTexture()->ReadBack().pixels, surface.Canvas()->ToImage().pixels);
}

// A fresh canvas is one colour: the material shows one texel of that colour until paint
// arrives, and the frame that first shows it makes no texture; the next frames make one each
// (filled on the GPU), unless paint comes first and needs one at once. From the paint on the
// material shows the canvas texture, which holds the paint, whether the change came in a frame
// or through UploadNow, and so does the other texture when the next change turns to it.
TEST_F(DrawableObjectStandIn, ShowsOneTexelUntilThePaintArrives) {
    for (const int quietFrames : {0, 1, 2}) {
        for (const bool betweenFrames : {false, true}) {
            SCOPED_TRACE(testing::Message() << quietFrames << " frames, " << betweenFrames);
            ds::Material material(ds::ShaderKind::Unlit);
            DrawableObject& surface = Surface(material, {64, 48}, {0.2f, 0.4f, 0.6f, 0.0f});
            loop.Step();
            ds::Texture* shown = material.mainTexture();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Width(), 1);
            EXPECT_EQ(shown->ReadBack().pixels, std::vector<std::uint8_t>({51, 102, 153, 0}));
            EXPECT_EQ(surface.GpuTexture(), nullptr);
            for (int i = 0; i < quietFrames; ++i) loop.Step();
            EXPECT_EQ(material.mainTexture(), shown);
            if (quietFrames > 0) {
                ASSERT_NE(surface.GpuTexture(), nullptr);
                EXPECT_EQ(surface.GpuTexture()->ReadBack().pixels,
                          surface.Canvas()->ToImage().pixels);
            }

            surface.Canvas()->Stamp(ds::BrushShapes::SoftRound(16), 20, 10, {1, 0, 0, 1});
            if (betweenFrames)
                surface.UploadNow();
            else
                loop.Step();
            ASSERT_NE(surface.GpuTexture(), nullptr);
            EXPECT_EQ(material.mainTexture(), surface.GpuTexture());
            EXPECT_EQ(surface.GpuTexture()->ReadBack().pixels, surface.Canvas()->ToImage().pixels);
            ds::Texture* painted = surface.GpuTexture();
            surface.Canvas()->Stamp(ds::BrushShapes::SoftRound(8), 40, 30, {0, 1, 0, 1});
            loop.Step();
            EXPECT_NE(surface.GpuTexture(), painted);
            EXPECT_EQ(material.mainTexture(), surface.GpuTexture());
            EXPECT_EQ(surface.GpuTexture()->ReadBack().pixels, surface.Canvas()->ToImage().pixels);
            ds::GameObject::Destroy(surface.gameObject());
            loop.Step();
        }
    }
    // A canvas that starts from a picture is not one colour: it shows its texture at once.
    ds::Material material(ds::ShaderKind::Unlit);
    DrawableObject& pictured = Surface(material, {8, 8}, {1, 1, 1, 1});
    pictured.picture = ds::Image(8, 8);
    pictured.picture.pixels[5] = 200;
    loop.Step();
    EXPECT_EQ(material.mainTexture(), pictured.GpuTexture());
    EXPECT_EQ(pictured.GpuTexture()->ReadBack().pixels, pictured.Canvas()->ToImage().pixels);
}

// The one texel samples as the whole canvas does: the one-pass canvas shader draws the same
// pixels from either, for the game's canvas colours and a model's white.
TEST_F(DrawableObjectStandIn, DrawsThePixelsOfTheWholeCanvas) {
    ds::Shader* shader = SceneArt::MaskedPaintShader();
    ASSERT_NE(shader, nullptr);
    ds::Image pattern(64, 64);
    for (std::size_t i = 0; i < pattern.pixels.size(); ++i)
        pattern.pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
    const std::unique_ptr<ds::Texture> mask = ds::Texture::FromImage(pattern);
    auto& cameraObject = ds::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<ds::CameraComponent>();
    camera.camera.backgroundColor = {0.3f, 0.2f, 0.5f, 1.0f};
    cameraObject.transform().SetPosition({0.0f, 3.0f, -2.0f});
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.2f});
    for (const glm::vec4 colour :
         {glm::vec4(35, 33, 36, 0) / 255.0f, glm::vec4(1.0f), glm::vec4(0.1f, 0.6f, 0.9f, 0.6f)}) {
        auto material = std::make_shared<ds::Material>(shader);
        material->blend = ds::BlendMode::Alpha;
        material->SetTexture("_MaskTex", mask.get());
        material->SetTexture("_OutlineTex", mask.get());
        material->SetColor("_OutlineColor", {0.9f, 0.8f, 0.7f, 1.0f});
        auto& plane = ds::GameObject::Create("Plane");
        auto& renderer = plane.AddComponent<ds::MeshRenderer>();
        renderer.mesh = ds::Mesh::Plane(2.0f, 2.0f, 1);
        renderer.material = material;
        auto& paint = plane.AddComponent<DrawableObject>();
        paint.size = {1024, 1024};
        paint.fillColor = colour;
        paint.material = material.get();
        const ds::Image standIn = Frame();
        ASSERT_EQ(material->mainTexture()->Width(), 1);
        loop.Step();
        ASSERT_NE(paint.GpuTexture(), nullptr);
        material->SetMainTexture(paint.GpuTexture());
        EXPECT_EQ(Frame().pixels, standIn.pixels) << colour.r << "," << colour.a;
        ds::GameObject::Destroy(plane);
        loop.Step();
    }
}

// A run that draws only captures gives a surface read between frames one texture, brought up
// to date by UploadNow; the first drawn frame with changes makes the second one (here the one
// another surface left behind, still holding its paint), which shows the whole canvas.
TEST_F(DrawableObjectTextures, ARunThatDrawsOnlyCapturesMakesTheSecondTextureWhenAFrameIsDrawn) {
    render->SetDrawOnlyCaptures(true);

    ds::Material material(ds::ShaderKind::Unlit);
    DrawableObject& surface = Surface(material, {40, 24}, {1.0f, 0.0f, 0.0f, 1.0f});
    surface.textureReadBetweenFrames = true;
    ds::Material otherMaterial(ds::ShaderKind::Unlit);
    DrawableObject& other = Surface(otherMaterial, {40, 24}, {1.0f, 0.0f, 1.0f, 1.0f});
    other.textureReadBetweenFrames = true;
    loop.Step();
    ASSERT_NE(material.mainTexture(), nullptr);
    ds::GameObject::Destroy(other.gameObject());
    loop.Step();
    EXPECT_EQ(ds::SpareTextures::Count(), 1);
    ds::Texture* first = surface.GpuTexture();
    surface.Canvas()->Clear({0.0f, 1.0f, 0.0f, 1.0f});
    loop.Step();
    surface.UploadNow();
    EXPECT_EQ(material.mainTexture(), first);
    EXPECT_EQ(first->ReadBack().pixels, surface.Canvas()->ToImage().pixels);

    render->SetDrawOnlyCaptures(false);
    surface.Canvas()->Clear({0.0f, 0.0f, 1.0f, 1.0f});
    loop.Step();
    ASSERT_NE(material.mainTexture(), nullptr);
    EXPECT_NE(material.mainTexture(), first);
    EXPECT_EQ(ds::SpareTextures::Count(), 0);
    EXPECT_EQ(material.mainTexture()->ReadBack().pixels, surface.Canvas()->ToImage().pixels);
    surface.Canvas()->Clear({1.0f, 1.0f, 0.0f, 1.0f});
    loop.Step();
    EXPECT_EQ(material.mainTexture(), first);
    EXPECT_EQ(first->ReadBack().pixels, surface.Canvas()->ToImage().pixels);

    ds::GameObject::Destroy(surface.gameObject());
    loop.Step();
    EXPECT_EQ(ds::SpareTextures::Count(), 2);
}

}  // namespace
}  // namespace game
