#include "game/Game/DrawableObject.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpareTextures.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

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

// When a surface goes (a scene change), the next surface of the same size takes over its GPU
// textures instead of allocating new ones, and shows its own canvas, not the old paint; other
// sizes get textures of their own, and the kept ones go when none fits.
TEST(DrawableObjectTextures, TheNextSurfaceOfTheSameSizeReusesTheTextures) {
    ds::TestLoop loop;
    ds::WindowOptions options;
    options.vsync = false;
    auto created = ds::RenderSystem::Create(options);
    ASSERT_TRUE(created);
    loop.engine().AddSystem(std::move(created));
    DrawableObject::SetGpuUploadEnabled(true);

    ds::Material first(ds::ShaderKind::Unlit);
    DrawableObject& old = Surface(first, {64, 48}, {1.0f, 0.0f, 0.0f, 1.0f});
    loop.Step();
    ASSERT_NE(first.mainTexture(), nullptr);
    const unsigned oldId = first.mainTexture()->Id();
    ds::GameObject::Destroy(old.gameObject());
    loop.Step();
    EXPECT_EQ(ds::SpareTextures::Count(), 2);

    ds::Material second(ds::ShaderKind::Unlit);
    DrawableObject& next = Surface(second, {64, 48}, {0.0f, 0.0f, 1.0f, 1.0f});
    ds::Material third(ds::ShaderKind::Unlit);
    Surface(third, {32, 32}, {0.0f, 1.0f, 0.0f, 1.0f});
    loop.Step();
    ASSERT_NE(second.mainTexture(), nullptr);
    ASSERT_NE(third.mainTexture(), nullptr);
    EXPECT_EQ(ds::SpareTextures::Count(), 0);
    EXPECT_EQ(second.mainTexture()->Id(), oldId);
    EXPECT_EQ(second.mainTexture()->ReadBack().pixels, next.Canvas()->ToImage().pixels);
    EXPECT_EQ(third.mainTexture()->Width(), 32);

    // A surface of a size nobody left behind: the kept textures are deleted, not kept beside
    // its new ones.
    ds::GameObject::Destroy(next.gameObject());
    loop.Step();
    ASSERT_EQ(ds::SpareTextures::Count(), 2);
    ds::Material fourth(ds::ShaderKind::Unlit);
    Surface(fourth, {16, 16}, {1.0f, 1.0f, 0.0f, 1.0f});
    loop.Step();
    EXPECT_EQ(fourth.mainTexture()->Width(), 16);
    EXPECT_EQ(ds::SpareTextures::Count(), 0);
    DrawableObject::SetGpuUploadEnabled(false);
}

// A run that draws only captures gives a surface read between frames one texture, brought up
// to date by UploadNow; the first drawn frame with changes makes the second one (here the one
// another surface left behind, still holding its paint), which shows the whole canvas.
TEST(DrawableObjectTextures, ARunThatDrawsOnlyCapturesMakesTheSecondTextureWhenAFrameIsDrawn) {
    ds::TestLoop loop;
    ds::WindowOptions options;
    options.vsync = false;
    auto created = ds::RenderSystem::Create(options);
    ASSERT_TRUE(created);
    ds::RenderSystem& render = *created;
    loop.engine().AddSystem(std::move(created));
    DrawableObject::SetGpuUploadEnabled(true);
    render.SetDrawOnlyCaptures(true);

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
    ds::Texture* first = material.mainTexture();
    surface.Canvas()->Clear({0.0f, 1.0f, 0.0f, 1.0f});
    loop.Step();
    surface.UploadNow();
    EXPECT_EQ(material.mainTexture(), first);
    EXPECT_EQ(first->ReadBack().pixels, surface.Canvas()->ToImage().pixels);

    render.SetDrawOnlyCaptures(false);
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
    DrawableObject::SetGpuUploadEnabled(false);
}

}  // namespace
}  // namespace game
