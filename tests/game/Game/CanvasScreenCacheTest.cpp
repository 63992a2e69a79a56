/*
 * Checks that drawing a painted canvas and its floor through a shared screen cache gives the same
 * pixels as drawing without that cache or with a fresh one. The fixture owns an offscreen render
 * system; a test asks for a capture, steps the loop and compares the images. One test switches the
 * cache off and on around single frames, the other hands a used cache to a second scene.
 * Comparisons of equality allow no difference at all, and separate checks make sure that the paint
 * is visible, since two unpainted pictures would also match.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Paint/Brush.h"
#include "engine/Paint/BrushShapes.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/KeptScreenCache.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/ScreenCachedRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/CanvasScreenCache.h"
#include "game/Game/DrawableObject.h"
#include "game/Scenes/SceneArt.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace game {
namespace {

// Returns the largest gap between two bytes at the same position, 0 when all are equal. The loop
// runs over the size of `a`, so `b` has to be at least as large; the captures here come from one
// window size.
int MaxDifference(const ds::Image& a, const ds::Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        most = std::max(most, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return most;
}

// An offscreen render system of its own, with uploads on for the test's length: the tear-down
// switches them off even when an assertion ends the test early.
class CanvasScreenCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds::WindowOptions options;
        options.vsync = false;
        options.width = 160;
        options.height = 200;
        auto created = ds::RenderSystem::Create(options);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `system`
        // without checking it.
        ASSERT_TRUE(created);
        // Taken before the move, which leaves `created` empty; from then on the engine owns the
        // system.
        system = created.get();
        loop.engine().AddSystem(std::move(created));
        DrawableObject::SetGpuUploadEnabled(true);
    }
    void TearDown() override { DrawableObject::SetGpuUploadEnabled(false); }

    ds::TestLoop loop;
    // Not owned: it points into `loop`'s engine and is valid as long as that is.
    ds::RenderSystem* system = nullptr;
};

// A painted plane seen at a slant on its floor, as the game scene shows its canvas: with the
// floor's cache, each frame after new stamps shows what the one-pass shader draws without it.
TEST_F(CanvasScreenCacheTest, StampsShowAsTheCanvasShaderDrawsThem) {
    ds::RenderSystem& render = *system;

    ds::Shader* shader = SceneArt::MaskedPaintShader();
    ASSERT_NE(shader, nullptr);
    auto material = std::make_shared<ds::Material>(shader);
    material->blend = ds::BlendMode::Alpha;
    material->renderQueue = 3000;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One white pixel serves as the mask for the whole canvas, so no part of it is masked
    // differently from another.
    ds::Texture mask(1, 1, white);
    material->SetTexture("_MaskTex", &mask);

    auto& cameraObject = ds::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<ds::CameraComponent>();
    camera.camera.backgroundColor = {0.3f, 0.2f, 0.5f, 1.0f};
    cameraObject.transform().SetPosition({0.0f, 3.0f, -2.0f});
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.2f});
    std::shared_ptr<ds::ScreenCache> cache = ds::ScreenCache::Create();
    ASSERT_NE(cache, nullptr);
    // The floor the canvas lies on, through the same cache.
    auto& ground = ds::GameObject::Create("Floor");
    ground.transform().SetPosition({0.0f, -0.05f, 0.0f});
    auto& floor = ground.AddComponent<ds::MeshRenderer>();
    floor.mesh = ds::Mesh::Plane(12.0f, 12.0f, 1);
    floor.material = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    floor.material->SetColor({0.8f, 0.6f, 0.4f, 1.0f});
    // The floor and the canvas have to be given the same cache, which the check after the first
    // frame confirms.
    ground.AddComponent<ds::ScreenCachedRenderer>().cache = cache;
    auto& plane = ds::GameObject::Create("Plane");
    auto& renderer = plane.AddComponent<ds::MeshRenderer>();
    renderer.mesh = ds::Mesh::Plane(2.0f, 2.0f, 1);
    renderer.material = material;
    auto& paint = plane.AddComponent<DrawableObject>();
    paint.size = {512, 512};
    paint.fillColor = {0.1f, 0.6f, 0.9f, 0.0f};
    paint.material = material.get();
    auto& cached = plane.AddComponent<CanvasScreenCache>();
    cached.paint = &paint;
    cached.cache = cache;

    // The capture has to be asked for before the step that draws it. The image is returned by
    // value, so an earlier frame stays intact when the next one is captured.
    const auto frame = [&] {
        render.CaptureNextFrame();
        loop.Step();
        return *render.LastCapture();
    };
    // The cache components hand their cache to the mesh renderers during this first frame; before
    // it, `screenCache` is still null.
    frame();
    ASSERT_NE(renderer.screenCache, nullptr);
    ASSERT_EQ(floor.screenCache, renderer.screenCache);
    ds::Brush brush(ds::BrushShapes::SoftRound(32));
    // The canvas is 512 by 512, so the last two stamps lie close to its edges.
    const struct {
        glm::vec2 at;
        float size;
        glm::vec4 color;
    } stamps[] = {{{100, 80}, 40, {1, 0.3f, 0.1f, 1}},
                  {{400, 420}, 25, {0.2f, 0.9f, 0.3f, 0.8f}},
                  {{256, 10}, 60, {0.9f, 0.9f, 0.2f, 1}},
                  {{5, 500}, 12, {0.8f, 0.1f, 0.9f, 1}}};
    // The unpainted picture, against which the first stamp has to show.
    ds::Image previous = frame();
    for (const auto& s : stamps) {
        paint.Canvas()->StampBrush(brush, s.at, s.size, s.color);
        const ds::Image withCache = frame();
        EXPECT_GT(MaxDifference(previous, withCache), 30) << "the stamp shows";
        // Both renderers lose the cache for one frame, so the same paint is drawn directly. The
        // cache object stays alive through the shared pointer `cache`.
        ds::ScreenCache* kept = std::exchange(renderer.screenCache, nullptr);
        floor.screenCache = nullptr;
        const ds::Image direct = frame();
        // Put back so the next stamp again goes through the cache, on top of what it already
        // holds.
        renderer.screenCache = floor.screenCache = kept;
        EXPECT_EQ(MaxDifference(direct, withCache), 0) << s.at.x << "," << s.at.y;
        // The next stamp has to show against this picture, which already contains the earlier
        // ones.
        previous = withCache;
    }
}

// The game scene's floors and canvas as one load builds them, through the given cache.
struct CanvasOnFloor {
    // `mask` is kept by address in the material, so it has to outlive this object. Both cache
    // components share ownership of `cache`, which may already hold a picture from an earlier
    // load.
    CanvasOnFloor(std::shared_ptr<ds::ScreenCache> cache, ds::Texture& mask,
                  glm::vec4 canvasColour) {
        ds::Shader* shader = SceneArt::MaskedPaintShader();
        material = std::make_shared<ds::Material>(shader);
        material->blend = ds::BlendMode::Alpha;
        material->renderQueue = 3000;
        material->SetTexture("_MaskTex", &mask);
        auto& cameraObject = ds::GameObject::Create("Camera");
        auto& camera = cameraObject.AddComponent<ds::CameraComponent>();
        camera.camera.backgroundColor = {0.3f, 0.2f, 0.5f, 1.0f};
        cameraObject.transform().SetPosition({0.0f, 3.0f, -2.0f});
        cameraObject.transform().LookAt({0.0f, 0.0f, 0.2f});
        auto& ground = ds::GameObject::Create("Floor");
        ground.transform().SetPosition({0.0f, -0.05f, 0.0f});
        floor = &ground.AddComponent<ds::MeshRenderer>();
        floor->mesh = ds::Mesh::Plane(12.0f, 12.0f, 1);
        floor->material = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
        floor->material->SetColor({0.8f, 0.6f, 0.4f, 1.0f});
        ground.AddComponent<ds::ScreenCachedRenderer>().cache = cache;
        auto& plane = ds::GameObject::Create("Plane");
        renderer = &plane.AddComponent<ds::MeshRenderer>();
        renderer->mesh = ds::Mesh::Plane(2.0f, 2.0f, 1);
        renderer->material = material;
        paint = &plane.AddComponent<DrawableObject>();
        paint->size = {256, 256};
        paint->fillColor = canvasColour;
        paint->material = material.get();
        auto& cached = plane.AddComponent<CanvasScreenCache>();
        cached.paint = paint;
        cached.cache = cache;
        objects = {&cameraObject, &ground, &plane};
    }
    // Runs before the members are destroyed, so `material` is still there while the objects that
    // point to it are taken down.
    ~CanvasOnFloor() {
        for (ds::GameObject* o : objects) ds::GameObject::Destroy(*o);
    }

    std::shared_ptr<ds::Material> material;
    ds::MeshRenderer* floor = nullptr;
    ds::MeshRenderer* renderer = nullptr;
    DrawableObject* paint = nullptr;
    // The three objects made by the constructor, listed for the destructor; the scene belongs to
    // the loop, not to this struct.
    std::vector<ds::GameObject*> objects;
};

// The next load takes over the picture the last one left, painted canvas and all: its first
// frame shows its own fresh canvas as a cache of its own would, and the same again after paint.
TEST_F(CanvasScreenCacheTest, TheNextLoadShowsItsOwnCanvasOverTheKeptFloor) {
    ds::RenderSystem& render = *system;
    const auto frame = [&] {
        render.CaptureNextFrame();
        loop.Step();
        return *render.LastCapture();
    };
    ds::Brush brush(ds::BrushShapes::SoftRound(32));
    const std::uint8_t white[4] = {255, 255, 255, 255};
    ds::Texture mask(1, 1, white);
    // Held for the whole test, so the redraw count can be read from it after the second load has
    // taken the cache by the same name.
    std::shared_ptr<ds::ScreenCache> kept = ds::KeptScreenCache::Take("floors");
    ASSERT_NE(kept, nullptr);
    {
        auto before =
            std::make_unique<CanvasOnFloor>(kept, mask, glm::vec4(0.1f, 0.6f, 0.9f, 0.0f));
        frame();
        // A large stamp in the middle of the 256 by 256 canvas, so paint left over from this load
        // would show up clearly in the next.
        before->paint->Canvas()->StampBrush(brush, {128, 128}, 200, {1, 0.3f, 0.1f, 1});
        for (int i = 0; i < 3; ++i) frame();
        // The objects go first and a step follows, so the old load is gone before the next one is
        // built.
        before.reset();
        loop.Step();
    }
    // Differs from the first load's colour, so an old canvas left in the cache could not pass for
    // the new one.
    const glm::vec4 colour(0.9f, 0.8f, 0.2f, 0.0f);
    std::vector<ds::Image> shown;
    // The kept cache goes first, then a fresh one as the reference. `shown` ends up as kept, kept
    // with paint, fresh, fresh with paint, which is why 0 is compared with 2 and 1 with 3.
    for (const bool again : {true, false}) {
        auto scene = std::make_unique<CanvasOnFloor>(
            again ? ds::KeptScreenCache::Take("floors") : ds::ScreenCache::Create(), mask, colour);
        std::vector<ds::Image> frames = {frame()};
        if (again) {
            // Fewer than 24000 of the 32000 pixels may be redrawn. The count is read before the
            // stamp, so it is about the new load's first frame.
            EXPECT_LT(kept->RedrawnPixels(), 160 * 200 * 3 / 4) << "the floor is kept";
        }
        scene->paint->Canvas()->StampBrush(brush, {60, 60}, 40, {0.2f, 0.9f, 0.3f, 1});
        frames.push_back(frame());
        for (const ds::Image& f : frames) shown.push_back(f);
        scene.reset();
        loop.Step();
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(MaxDifference(shown[0], shown[2]), 0) << "the first frame";
    EXPECT_EQ(MaxDifference(shown[1], shown[3]), 0) << "after paint";
    // Guards the two checks above: they would also hold if the stamp never reached the screen.
    EXPECT_GT(MaxDifference(shown[0], shown[1]), 30) << "the paint shows";
}

}  // namespace
}  // namespace game
