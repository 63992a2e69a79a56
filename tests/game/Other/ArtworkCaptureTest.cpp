#include "game/Other/ArtworkCapture.h"

#include "engine/Core/GameObject.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ModelRenderer.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Testing/TestLoop.h"
#include "game/Other/ArtworkImageRenderer.h"
#include "tests/engine/Render/RenderTestContext.h"
#include "tests/game/Data/LogCapture.h"

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>

#include <array>
#include <future>
#include <memory>
#include <vector>

namespace game {
namespace {

const ds::Color kCanvas = ds::Color::FromBytes(35, 33, 36);

std::array<int, 4> Pixel(const ds::Image& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The flat canvas is framed from its CPU copy, with no graphics device: a 3D level without a
// camera falls back to it too.
TEST(ArtworkCaptureTest, FlatCanvasIsFramedFromTheCpuCanvas) {
    ds::PaintCanvas canvas;
    canvas.Clear({35 / 255.0f, 33 / 255.0f, 36 / 255.0f, 1.0f});
    // A yellow blot in the middle of the canvas.
    for (int y = 900; y < 1100; ++y) {
        for (int x = 900; x < 1100; ++x) {
            std::uint8_t* p = canvas.Pixels() + (static_cast<std::size_t>(y) * 2000 + x) * 4;
            p[0] = 250;
            p[1] = 210;
            p[2] = 40;
        }
    }
    ArtworkSource source;
    source.canvas = &canvas;
    source.canvasColor = kCanvas;
    for (CanvasShape shape : {CanvasShape::Circle, CanvasShape::Sneakers}) {
        source.canvasShape = shape;
        test::LogCapture log;
        const ds::Image art = ArtworkCapture::GetArtworkTexture(source);
        ASSERT_EQ(art.width, 1086);
        ASSERT_EQ(art.height, 1572);
        EXPECT_EQ(Pixel(art, 543, 786), (std::array{250, 210, 40, 255}));
        EXPECT_EQ(Pixel(art, 543, 600), (std::array{35, 33, 36, 255}));
        EXPECT_EQ(log.Contains("no camera or renderer"), shape == CanvasShape::Sneakers);
    }
}

// Paintings framed on the worker are the same pictures as framed in place, several in flight
// at once each getting its own, and the picture the canvas gave is its top row first.
TEST(ArtworkCaptureTest, FramingOnTheWorkerGivesEachPaintingItsOwnFrame) {
    ds::PaintCanvas canvas(40, 30);
    canvas.Clear({0.0f, 0.0f, 1.0f, 1.0f});
    // The canvas's first row is its bottom one: red there, blue above.
    for (int x = 0; x < 40; ++x) canvas.Pixels()[x * 4] = 255;
    const auto picture = std::make_shared<const ds::Image>(canvas.ToImage());
    EXPECT_EQ(Pixel(*picture, 0, 29), (std::array{255, 0, 255, 255}));
    EXPECT_EQ(Pixel(*picture, 0, 0), (std::array{0, 0, 255, 255}));

    const CanvasShape shapes[] = {CanvasShape::Normal, CanvasShape::Heart, CanvasShape::Star};
    std::vector<std::future<std::shared_ptr<const ds::Image>>> framed;
    for (CanvasShape shape : shapes)
        framed.push_back(ArtworkCapture::FrameInBackground(picture, kCanvas, shape));
    for (std::size_t i = 0; i < framed.size(); ++i) {
        const std::shared_ptr<const ds::Image> art = framed[i].get();
        ASSERT_TRUE(art);
        EXPECT_EQ(art->pixels,
                  ArtworkImageRenderer::GenerateArtworkTexture(*picture, kCanvas, shapes[i]).pixels)
            << "shape " << static_cast<int>(shapes[i]);
    }
}

using ArtworkPhotoTest = ds::test::RenderTest;

// On a 3D level the model camera photographs the scene at 2024 × 2024, the can and the flat
// canvas are hidden, and the photograph is framed with the rectangle.
TEST_F(ArtworkPhotoTest, ModelLevelsFrameAPhotographOfTheModel) {
    ds::TestLoop loop;
    ds::GameObject& can = ds::GameObject::Create("PaintCanContainer");
    ds::GameObject& plane = ds::GameObject::Create("DrawingPlane");
    ds::GameObject& model = ds::GameObject::Create("Sneakers");
    // The model draws through the game's model renderer, a backdrop card through a mesh
    // renderer behind it.
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    material->SetColor({0.2f, 0.8f, 0.3f, 1.0f});
    model.AddComponent<ds::ModelRenderer>().parts.push_back(
        {"Paint", std::shared_ptr<ds::Mesh>(ds::Mesh::Cube(4.0f)), material});
    ds::GameObject& backdrop = ds::GameObject::Create("Backdrop");
    backdrop.transform().SetPosition({0.0f, 0.0f, 20.0f});
    auto& backdropRenderer = backdrop.AddComponent<ds::MeshRenderer>();
    backdropRenderer.mesh = ds::Mesh::Cube(7.0f);
    backdropRenderer.material = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    backdropRenderer.material->SetColor({0.9f, 0.5f, 0.1f, 1.0f});
    ds::GameObject& cameraObject = ds::GameObject::Create("Custom3dPaintingModelCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<ds::CameraComponent>();
    camera.camera.orthographic = true;
    camera.camera.orthographicSize = 5.0f;
    camera.camera.backgroundColor = {0.1f, 0.2f, 0.9f, 1.0f};
    cameraObject.SetActive(false);
    loop.Step();

    const ds::Image photo = ArtworkCapture::PhotographModel(camera, renderer());
    ASSERT_EQ(photo.width, ArtworkCapture::kPhotoSize);
    ASSERT_EQ(photo.height, ArtworkCapture::kPhotoSize);
    EXPECT_FALSE(cameraObject.activeSelf()) << "switched off again after the shot";
    EXPECT_EQ(camera.camera.target, nullptr);

    ds::PaintCanvas canvas(64, 64);
    ArtworkSource source{&canvas, kCanvas,    CanvasShape::Sneakers, &can, &plane,
                         &camera, &renderer()};
    const ds::Image art = ArtworkCapture::GetArtworkTexture(source);
    ASSERT_EQ(art.width, ArtworkImageRenderer::kWidth);
    ASSERT_EQ(art.height, ArtworkImageRenderer::kHeight);
    EXPECT_TRUE(ds::test::Near(ds::test::PixelAt(art, 543, 786), {51, 204, 77, 255}));
    // 3.1 units above the centre the backdrop card shows, 3.7 units above it the background.
    EXPECT_TRUE(ds::test::Near(ds::test::PixelAt(art, 543, 300), {230, 128, 26, 255}));
    EXPECT_TRUE(ds::test::Near(ds::test::PixelAt(art, 543, 200), {26, 51, 230, 255}));
    EXPECT_EQ(Pixel(art, 10, 786), (std::array{35, 33, 36, 255})) << "the rectangle's rim";
    EXPECT_FALSE(can.activeSelf());
    EXPECT_FALSE(plane.activeSelf());
}

// A photograph draws the scene directly: a floor that draws through a screen cache on screen
// gives the pixels it gives submitted without one, and the cache makes no picture of the
// photograph's size for the one shot.
TEST_F(ArtworkPhotoTest, PhotographsDrawTheSceneDirectly) {
    ds::TestLoop loop;
    const std::unique_ptr<ds::ScreenCache> cache = ds::ScreenCache::Create();
    ASSERT_NE(cache, nullptr);
    ds::Material floor{ds::ShaderKind::Lit};
    floor.SetColor({0.8f, 0.7f, 0.5f, 1.0f});
    ds::Material paint{ds::ShaderKind::Lit};
    paint.SetColor({0.2f, 0.8f, 0.3f, 1.0f});
    const std::unique_ptr<ds::Mesh> ground = ds::Mesh::Quad(30.0f, 30.0f);
    const std::unique_ptr<ds::Mesh> cube = ds::Mesh::Cube(4.0f);
    const glm::mat4 groundAt =
        glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, -2.0f, 4.0f}), 1.2f, {1, 0, 0});
    const glm::mat4 cubeAt = glm::rotate(glm::mat4(1.0f), 0.6f, {0.3f, 1.0f, 0.2f});
    ds::ScreenCache* through = cache.get();
    const auto submit = [&](ds::Renderer& r) {
        r.Submit(*ground, floor, groundAt, 0, through);
        r.Submit(*cube, paint, cubeAt);
    };
    // The scene's drawables for the shot, the game's own again after it.
    struct Restore {
        std::function<void(ds::Renderer&)> kept = ArtworkCapture::SubmitScene();
        ~Restore() { ArtworkCapture::SubmitScene() = kept; }
    } restore;
    ArtworkCapture::SubmitScene() = submit;

    ds::GameObject& cameraObject = ds::GameObject::Create("Custom3dPaintingModelCamera");
    cameraObject.transform().SetPosition({0.0f, 3.0f, -9.0f});
    cameraObject.transform().SetLocalEulerAngles({18.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<ds::CameraComponent>();
    camera.camera.backgroundColor = {0.1f, 0.2f, 0.9f, 1.0f};
    cameraObject.SetActive(false);
    loop.Step();

    constexpr int kSize = 96;
    const ds::Image photo = ArtworkCapture::PhotographModel(camera, renderer(), kSize);
    EXPECT_EQ(cache->Picture(), nullptr) << "no picture made for one shot";

    through = nullptr;
    ds::RenderTarget target(kSize, kSize, true);
    ds::Camera direct = camera.Synced();
    direct.target = &target;
    renderer().BeginFrame();
    submit(renderer());
    renderer().Render(direct);
    const ds::Image drawn = target.ReadBack();
    EXPECT_EQ(photo.pixels, drawn.pixels);
    // Both the model and the floor are in the shot.
    EXPECT_GT(ds::test::PixelAt(photo, kSize / 2, kSize / 2).g, 120);
    EXPECT_GT(ds::test::PixelAt(photo, kSize / 2, kSize - 3).r, 100);
}

}  // namespace
}  // namespace game
