#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ModelRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Testing/TestLoop.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace ds;

namespace {

// A 64 x 64 window's render system added to loop's engine; null when none comes up.
RenderSystem* SmallWindow(TestLoop& loop) {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    auto created = RenderSystem::Create(options);
    if (!created)
        return nullptr;
    return &loop.engine().AddSystem(std::move(created));
}

}  // namespace

// Window focus reaches the game as events through the frame loop's event pump, and a quit
// request ends the run.
TEST(RenderSystem, ForwardsFocusChangesAndQuit) {
    TestLoop loop;
    WindowOptions options;
    options.vsync = false;
    auto created = RenderSystem::Create(options);
    ASSERT_TRUE(created);
    RenderSystem& render = loop.engine().AddSystem(std::move(created));
    std::vector<bool> seen;
    auto sub = render.OnApplicationFocus.Subscribe([&](bool f) { seen.push_back(f); });

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(render.window().Handle());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    loop.Step();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    EXPECT_FALSE(render.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop.Step();
    EXPECT_TRUE(render.QuitRequested());
}

// A model's parts are drawn by the render system as they stand that frame: a swapped material
// shows on the next frame, and a disabled renderer draws nothing.
TEST(RenderSystem, DrawsModelPartsAsTheyStandEachFrame) {
    TestLoop loop;
    RenderSystem* made = SmallWindow(loop);
    ASSERT_NE(made, nullptr);
    RenderSystem& render = *made;
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0, 0, -5});
    eye.AddComponent<CameraComponent>().camera.backgroundColor = {0, 0, 0, 1};
    const auto colour = [](glm::vec4 c) {
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->SetColor(c);
        return m;
    };
    GameObject& model = GameObject::Create("Model");
    auto& renderer = model.AddComponent<ModelRenderer>();
    renderer.parts.push_back(
        {"Paint", std::shared_ptr<Mesh>(Mesh::Cube(2.0f)), colour({1, 0, 0, 1})});
    const auto centre = [&] {
        render.CaptureNextFrame();
        loop.Step();
        return test::PixelAt(*render.LastCapture(), 32, 32);
    };
    EXPECT_TRUE(test::Near(centre(), {255, 0, 0, 255}));
    renderer.parts[0].material = colour({0, 0, 1, 1});
    EXPECT_TRUE(test::Near(centre(), {0, 0, 255, 255}));
    renderer.SetEnabled(false);
    EXPECT_TRUE(test::Near(centre(), {0, 0, 0, 255}));
}

// The window is cleared once a frame: by its first camera when that one covers it with a
// colour, else by the render system, so what no camera clears shows the system's colour and
// last frame's picture never shows through.
TEST(RenderSystem, ClearsWhatNoCameraClears) {
    TestLoop loop;
    RenderSystem* made = SmallWindow(loop);
    ASSERT_NE(made, nullptr);
    RenderSystem& render = *made;
    render.clearColor = {0, 1, 0, 1};
    GameObject& eye = GameObject::Create("Camera");
    Camera& camera = eye.AddComponent<CameraComponent>().camera;
    camera.backgroundColor = {1, 0, 0, 1};
    const struct {
        const char* name;
        glm::vec4 viewport;
        CameraClear clear;
        glm::u8vec4 left, right;
    } cases[] = {
        {"whole window", {0, 0, 1, 1}, CameraClear::SolidColor, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"left half", {0, 0, 0.5f, 1}, CameraClear::SolidColor, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"depth only", {0, 0, 1, 1}, CameraClear::DepthOnly, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {"whole window again",
         {0, 0, 1, 1},
         CameraClear::SolidColor,
         {255, 0, 0, 255},
         {255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        camera.viewport = c.viewport;
        camera.clear = c.clear;
        render.CaptureNextFrame();
        loop.Step();
        EXPECT_TRUE(test::Near(test::PixelAt(*render.LastCapture(), 16, 32), c.left)) << c.name;
        EXPECT_TRUE(test::Near(test::PixelAt(*render.LastCapture(), 48, 32), c.right)) << c.name;
    }
}
