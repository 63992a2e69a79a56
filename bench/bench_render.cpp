/*
 * Times whole rendered frames, from building the draw lists to the last pixel finished. The first
 * benchmark drives the renderer, quad batch and text directly through one scene that is created on
 * first use and shared by both shader variants, so any switch set on it carries over to the next
 * run. The second runs frames through a complete engine with a loaded scene. Both do their setup
 * and drain the queued GL work before timing starts, then wait for completion inside each
 * iteration.
 */
#include "engine/Core/Log.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ParticleBuffer.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// One frame of a typical screen: 3 lit meshes, 500 particles, 100 UI quads with text.
struct FrameScene {
    // Members are destroyed in reverse order, so the window, declared first, outlives the
    // renderer, text and meshes that depend on its GL context.
    std::unique_ptr<ds::Window> window;
    std::unique_ptr<ds::Renderer> renderer;
    std::unique_ptr<ds::TextRenderer> text;
    std::unique_ptr<ds::Mesh> sphere, cube, cylinder;
    ds::Material red{ds::ShaderKind::Lit}, blue{ds::ShaderKind::Lit}, green{ds::ShaderKind::Lit};
    ds::Material drops{ds::ShaderKind::Particle};
    // Borrowed pointer into particleStore, null until Open succeeds.
    ds::ParticleBuffer* particles = nullptr;
    std::unique_ptr<ds::ParticleBuffer> particleStore;
    ds::Camera camera;
    // Drives the animation in place of a clock: frame 100 is drawn at t = 1.6 however long the
    // earlier frames took.
    int frame = 0;

    bool Open() {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // window is created to have an effect.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ds::Log::SetEnabled(false);
        ds::WindowOptions options;
        // With vsync on, Swap could wait for the display and the benchmark would measure the
        // refresh rate.
        options.vsync = false;
        window = ds::Window::Create(options);
        // Leaves the renderer and everything after it null, so Draw must not be called after a
        // failure.
        if (!window)
            return false;
        renderer = std::make_unique<ds::Renderer>();
        text = std::make_unique<ds::TextRenderer>(ds::FontLibrary::Create());
        sphere = ds::Mesh::Sphere();
        cube = ds::Mesh::Cube();
        cylinder = ds::Mesh::Cylinder();
        red.SetColor({0.9f, 0.2f, 0.2f, 1});
        blue.SetColor({0.2f, 0.3f, 0.9f, 1});
        green.SetColor({0.2f, 0.8f, 0.3f, 1});
        drops.blend = ds::BlendMode::Alpha;
        particleStore = std::make_unique<ds::ParticleBuffer>();
        particles = particleStore.get();
        camera.world = ds::Camera::LookAt({0, 3, -7}, {0, 0.5f, 0});
        camera.SetScreenSize(window->DrawableSize());
        return true;
    }

    void Draw() {
        const glm::ivec2 size = window->DrawableSize();
        const float t = static_cast<float>(frame++) * 0.016f;
        particles->Clear();
        for (int i = 0; i < 500; ++i) {
            float a = static_cast<float>(i) * 0.37f + t;
            particles->Add({std::cos(a) * 2.0f, 1.0f + std::sin(a * 1.3f), std::sin(a) * 2.0f},
                           0.1f, {1, 0.6f, 0.2f, 0.8f});
        }
        renderer->BeginFrame();
        renderer->Submit(*sphere, red, glm::translate(glm::mat4(1), {-1.5f, 0.5f, 0}));
        renderer->Submit(*cube, blue, glm::rotate(glm::mat4(1), t, {0, 1, 0}));
        renderer->Submit(*cylinder, green, glm::translate(glm::mat4(1), {1.5f, 0.5f, 0}));
        renderer->SubmitParticles(*particles, drops);
        renderer->Render(camera);

        ds::QuadBatch& ui = renderer->Quads();
        ui.Begin(ds::QuadBatch::PixelMatrix(size.x, size.y));
        ds::TextStyle style;
        style.size = 24;
        style.align = ds::TextAlign::Center;
        style.verticalAlign = ds::TextVerticalAlign::Middle;
        // Nine columns by ten rows: i = 13 gives column 4, row 1, at (240, 90). The row uses
        // integer division, so the cast must stay outside i / 9.
        for (int i = 0; i < 90; ++i) {
            ui.Draw(nullptr,
                    {static_cast<float>(i % 9) * 60.0f, static_cast<float>(i / 9) * 90.0f, 56, 56},
                    {0.2f, 0.5f, 0.9f, 0.9f});
        }
        // One label per row of quads, in Latin, Cyrillic and Chinese, so that glyphs of several
        // scripts are laid out in every frame.
        for (int i = 0; i < 10; ++i) {
            text->Draw(ui, "Level " + std::to_string(i + 1) + " · Уровень · 关卡", style,
                       {0, static_cast<float>(i) * 90.0f, static_cast<float>(size.x), 56});
        }
        ui.End();
        window->Swap();
    }
};

FrameScene& Scene() {
    static FrameScene scene;
    // The static initialiser runs Open once only. A failed Open is not retried; callers detect it
    // by the null window.
    static bool open = scene.Open();
    (void)open;
    return scene;
}

// One frame waited out on the (software) rasteriser, so the drawing itself is measured: wall
// time of the whole frame. Argument 1 draws the interface with the former eight-sampler
// quad shader, for the ratio against the one-texture shader (argument 0).
void BM_RenderFrame(benchmark::State& state) {
    FrameScene& scene = Scene();
    if (!scene.window) {
        state.SkipWithError("no GL context");
        return;
    }
    scene.renderer->Quads().SetEightSamplers(state.range(0) != 0);
    // One frame first, so shader compilation is not measured, then none queued before.
    scene.Draw();
    // GL calls may return before their work is done; without this wait the first timed iteration
    // would also pay for the warm-up frame.
    glFinish();
    for (auto _ : state) {
        scene.Draw();
        glFinish();
    }
    state.counters["drawCalls"] = scene.renderer->Stats().drawCalls;
    // The scene outlives this run, so the switch is put back for whoever draws with it next.
    scene.renderer->Quads().SetEightSamplers(false);
}
// Real time also counts rasterising done on other threads, which the calling thread's CPU time
// would miss.
BENCHMARK(BM_RenderFrame)
    ->ArgName("eightSamplers")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// One whole engine frame of the demo scene with 100 extra widgets (buttons with labels),
// its lit meshes and a fountain kept at about 500 particles: game logic, interface layout and
// drawing as the game runs it.
#include "bench/OffscreenEngine.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/UIFactory.h"
#include "game/Scenes/DemoScene.h"

static void BM_DemoSceneFrame(benchmark::State& state) {
    auto owned = bench::OffscreenEngine(state);
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::RegisterDemoScene();
    engine.LoadSceneNow("demo");
    ds::Canvas& canvas = ds::UIFactory::CreateCanvas("Widgets", 1);
    for (int i = 0; i < 100; ++i) {
        // Centres of a 10 × 10 grid in normalised coordinates: i = 37 is column 7, row 3, giving
        // (0.75, 0.35).
        const glm::vec2 anchor((i % 10 + 0.5f) / 10.0f, (i / 10 + 0.5f) / 10.0f);
        ds::UIFactory::CreateButton(canvas.gameObject(), "Button", std::to_string(i), anchor,
                                    {90, 60}, ds::Color{0.3f, 0.5f, 0.9f, 0.6f});
    }
    // Let the fountain fill up before measuring.
    for (int i = 0; i < 240; ++i) engine.RunFrame(1.0 / 60.0);
    // Drains what the 240 warm-up frames, four simulated seconds, left queued.
    bench::FinishDrawing();
    for (auto _ : state) {
        // The step is fixed, so a slow rasteriser does not change how much time each frame
        // simulates.
        engine.RunFrame(1.0 / 60.0);
        bench::FinishDrawing();
    }
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
