#include "engine/Render/KeptScreenCache.h"

#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/TestLoop.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <glm/ext/matrix_transform.hpp>

#include <functional>
#include <memory>

namespace ds::test {
namespace {

Image Stripes(int size, int seed) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 9 + seed * 40);
            p[1] = static_cast<std::uint8_t>(y * 3 + seed * 70);
            p[2] = static_cast<std::uint8_t>((x + y) * 5);
            p[3] = 255;
        }
    }
    return image;
}

// What one load of a scene puts in front of the camera: its own meshes and materials (new
// objects each load, as a scene builds them), a floor in two tiles and a canvas lying on it
// whose texture changes in place.
struct SceneSetup {
    int floorPicture = 0;
    glm::vec3 floorAt{0.0f, 0.0f, 1.0f};
    glm::vec3 eye{0.3f, 0.5f, -3.0f};
    glm::ivec2 size{96, 80};
    glm::vec4 background{0.1f, 0.1f, 0.1f, 1.0f};
};

struct Scene {
    std::unique_ptr<Mesh> floorMesh = Mesh::Quad(8.0f, 8.0f);
    std::unique_ptr<Mesh> canvasMesh = Mesh::Quad(2.0f, 2.0f);
    Material floor{ShaderKind::Unlit}, canvas{ShaderKind::Unlit};
};

// The floor textures live as long as the graphics context, as the game's floor pictures do;
// each load makes its own canvas texture.
class KeptScreenCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (int i = 0; i < 2; ++i) floorTextures[i] = Texture::FromImage(Stripes(32, i));
        canvasTexture = Texture::FromImage(Stripes(16, 5));
    }

    std::unique_ptr<Scene> Load(const SceneSetup& setup) {
        auto scene = std::make_unique<Scene>();
        scene->floor.SetMainTexture(floorTextures[setup.floorPicture].get());
        scene->floor.cull = CullMode::Off;
        scene->canvas.SetMainTexture(canvasTexture.get());
        scene->canvas.blend = BlendMode::Alpha;
        scene->canvas.cull = CullMode::Off;
        scene->canvas.SetColor({1.0f, 1.0f, 1.0f, 0.8f});
        return scene;
    }

    // The frame drawn through cache (or directly without one).
    Image Draw(const Scene& scene, const SceneSetup& setup, ScreenCache* cache) {
        RenderTarget& target = cache ? Target(cached, setup.size) : Target(direct, setup.size);
        if (cache)
            cache->SetChangingTexture(scene.canvas, "_MainTex");
        renderer().BeginFrame();
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), setup.floorAt);
        renderer().Submit(*scene.floorMesh, scene.floor, at, 0, cache);
        renderer().Submit(*scene.floorMesh, scene.floor, glm::translate(at, {8.0f, 0, 0}), 0,
                          cache);
        renderer().Submit(*scene.canvasMesh, scene.canvas,
                          glm::rotate(glm::mat4(1.0f), 0.4f, {1, 0, 0}), 0, cache);
        Camera camera;
        camera.target = &target;
        camera.backgroundColor = setup.background;
        camera.world = Camera::LookAt(setup.eye, {0, 0, 0});
        renderer().Render(camera);
        return target.ReadBack();
    }

    static RenderTarget& Target(std::unique_ptr<RenderTarget>& target, glm::ivec2 size) {
        if (!target || target->Width() != size.x || target->Height() != size.y)
            target = std::make_unique<RenderTarget>(size.x, size.y);
        return *target;
    }

    std::unique_ptr<Texture> floorTextures[2];
    std::unique_ptr<Texture> canvasTexture;
    std::unique_ptr<RenderTarget> direct, cached;
};

// A scene loaded after another draws into the picture the last one left: only the canvas
// (its texture changes in place) is redrawn when floor, camera, size and background are the
// same; whatever differs is redrawn; the picture always matches direct drawing.
TEST_F(KeptScreenCacheTest, ANewSceneRedrawsOnlyWhatDiffers) {
    const SceneSetup same;
    const struct {
        const char* load;
        std::function<void(SceneSetup&)> change;
        // The share of the picture the new scene's first frame redraws.
        double least, most;
    } loads[] = {
        {"the same scene", [](SceneSetup&) {}, 0.05, 0.6},
        {"another floor picture", [](SceneSetup& s) { s.floorPicture = 1; }, 1.0, 1.0},
        {"the floor elsewhere", [](SceneSetup& s) { s.floorAt.x += 0.5f; }, 1.0, 1.0},
        {"another camera", [](SceneSetup& s) { s.eye.x += 0.2f; }, 1.0, 1.0},
        {"another size",
         [](SceneSetup& s) {
             s.size = {80, 96};
         },
         1.0, 1.0},
        {"another background",
         [](SceneSetup& s) {
             s.background = {0.3f, 0.2f, 0.1f, 1.0f};
         },
         1.0, 1.0},
    };
    std::unique_ptr<ScreenCache> cache = ScreenCache::Create();
    ASSERT_NE(cache, nullptr);
    for (const auto& load : loads) {
        SCOPED_TRACE(load.load);
        // The scene before, drawn for a few frames, then gone.
        {
            std::unique_ptr<Scene> before = Load(same);
            cache->TakeOver();
            for (int frame = 0; frame < 2; ++frame) Draw(*before, same, cache.get());
        }
        SceneSetup setup = same;
        load.change(setup);
        std::unique_ptr<Scene> scene = Load(setup);
        cache->TakeOver();
        const Image through = Draw(*scene, setup, cache.get());
        const double share = static_cast<double>(cache->RedrawnPixels()) /
                             (static_cast<double>(setup.size.x) * setup.size.y);
        EXPECT_GE(share, load.least);
        EXPECT_LE(share, load.most);
        EXPECT_EQ(through.pixels, Draw(*scene, setup, nullptr).pixels);
    }
}

// The kept cache is the same object from load to load of one renderer and goes with its
// graphics context; another context starts with a cache of its own.
TEST(KeptScreenCache, IsKeptPerGraphicsContext) {
    std::weak_ptr<ScreenCache> first;
    for (int context = 0; context < 2; ++context) {
        EXPECT_TRUE(first.expired());
        TestLoop loop;
        WindowOptions options;
        options.vsync = false;
        options.width = 64;
        options.height = 48;
        auto render = RenderSystem::Create(options);
        ASSERT_TRUE(render);
        loop.engine().AddSystem(std::move(render));
        std::shared_ptr<ScreenCache> taken = KeptScreenCache::Take("floors");
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(KeptScreenCache::Take("floors"), taken);
        EXPECT_NE(KeptScreenCache::Take("other"), taken);
        first = taken;
    }
}

}  // namespace
}  // namespace ds::test
