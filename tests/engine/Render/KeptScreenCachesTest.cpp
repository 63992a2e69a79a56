#include "engine/Render/KeptScreenCaches.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/ScreenCachedRenderer.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace ds {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0);
})";

constexpr const char* kFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV * 3.0) * _Color; })";

// A game of its own with one floor drawn through a kept screen cache; each Load builds the
// scene's camera and floor again, as a scene load does.
class Floors {
public:
    Floors() {
        WindowOptions options;
        options.vsync = false;
        options.width = 120;
        options.height = 160;
        auto created = RenderSystem::Create(options);
        if (!created)
            return;
        render = created.get();
        loop.engine().AddSystem(std::move(created));
        shader = Shader::Create("KeptFloor", kVertex, kFragment);
        Image picture(4, 4);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            picture.pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
        texture = Texture::FromImage(picture);
        texture->SetWrap(TextureWrap::Repeat);
        mesh = Mesh::Plane(4.0f, 4.0f, 2);
    }
    ~Floors() {
        // The scene goes while its context is still current.
        Unload();
    }

    // The floor again in a fresh scene, tinted `tint`.
    void Load(glm::vec4 tint) {
        Unload();
        auto& cameraObject = GameObject::Create("Camera");
        cameraObject.AddComponent<CameraComponent>().camera.backgroundColor = {0, 0, 0, 1};
        cameraObject.transform().SetPosition({0.0f, 3.0f, -2.5f});
        cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
        auto& floor = GameObject::Create("Floor");
        auto& renderer = floor.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material = std::make_shared<Material>(shader.get());
        renderer.material->SetMainTexture(texture.get());
        renderer.material->SetColor(tint);
        auto& cached = floor.AddComponent<ScreenCachedRenderer>();
        cached.vertexSource = kVertex;
        cached.keptAs = "Floor";
        objects = {&cameraObject, &floor};
    }
    void Unload() {
        for (GameObject* o : objects) GameObject::Destroy(*o);
        objects.clear();
        loop.Step();
    }
    // One frame: its picture and its draw calls.
    std::pair<Image, int> Frame() {
        render->CaptureNextFrame();
        loop.Step();
        return {*render->LastCapture(), render->renderer().Stats().drawCalls};
    }

    TestLoop loop;
    RenderSystem* render = nullptr;
    std::unique_ptr<Shader> shader;
    std::unique_ptr<Texture> texture;
    std::shared_ptr<Mesh> mesh;
    std::vector<GameObject*> objects;
};

// The next load's floor starts from the kept picture and does not draw it again, yet shows
// the same pixels; a new tint, a new mesh or a new camera view draws it again, right.
TEST(KeptScreenCaches, TheNextLoadReusesTheFloorPicture) {
    Floors floors;
    ASSERT_NE(floors.render, nullptr);
    const glm::vec4 tint(0.9f, 0.8f, 0.7f, 1.0f);
    floors.Load(tint);
    const auto [first, drawsFilling] = floors.Frame();
    const auto [steady, drawsSteady] = floors.Frame();
    EXPECT_EQ(drawsSteady, drawsFilling - 1) << "the fill pass";
    EXPECT_EQ(steady.pixels, first.pixels);

    floors.Unload();
    EXPECT_EQ(KeptScreenCaches::Count(), 1);
    floors.Load(tint);
    const auto [again, drawsAgain] = floors.Frame();
    EXPECT_EQ(KeptScreenCaches::Count(), 0) << "taken by the new floor";
    EXPECT_EQ(drawsAgain, drawsSteady);
    EXPECT_EQ(again.pixels, first.pixels);

    // A different tint: drawn again, in that tint.
    floors.Load({0.4f, 0.9f, 0.5f, 1.0f});
    const auto [tinted, drawsTinted] = floors.Frame();
    EXPECT_EQ(drawsTinted, drawsFilling);
    EXPECT_NE(tinted.pixels, first.pixels);

    // A new mesh of the same shape: drawn again, and the same pixels as the first time.
    floors.mesh = Mesh::Plane(4.0f, 4.0f, 2);
    floors.Load(tint);
    const auto [remeshed, drawsRemeshed] = floors.Frame();
    EXPECT_EQ(drawsRemeshed, drawsFilling);
    EXPECT_EQ(remeshed.pixels, first.pixels);

    // The camera moved between loads: drawn again for the new view.
    floors.Load(tint);
    floors.objects[0]->transform().SetPosition({0.5f, 3.0f, -2.5f});
    const auto [moved, drawsMoved] = floors.Frame();
    EXPECT_EQ(drawsMoved, drawsFilling);
    EXPECT_NE(moved.pixels, first.pixels);
}

// A kept picture belongs to its graphics context: a game in a new context draws its floor
// afresh, with the same pixels, and the old context's cache is not used.
TEST(KeptScreenCaches, ANewContextDrawsItsOwnPicture) {
    Image first;
    int drawsFilling = 0;
    {
        Floors floors;
        ASSERT_NE(floors.render, nullptr);
        floors.Load({1, 1, 1, 1});
        std::tie(first, drawsFilling) = floors.Frame();
        floors.Unload();
        EXPECT_EQ(KeptScreenCaches::Count(), 1);
    }
    Floors floors;
    ASSERT_NE(floors.render, nullptr);
    EXPECT_EQ(KeptScreenCaches::Count(), 0);
    floors.Load({1, 1, 1, 1});
    const auto [fresh, draws] = floors.Frame();
    EXPECT_EQ(draws, drawsFilling);
    EXPECT_EQ(fresh.pixels, first.pixels);
    // Two caches of one vertex stage in one context share their fetch program.
    const auto a = ScreenCache::Create(kVertex), b = ScreenCache::Create(kVertex);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Drawn().CustomShader(), b->Drawn().CustomShader());
}

}  // namespace
}  // namespace ds
