// One frame of the game scene on an eight-hole level with splatter 3.5: simulation (physics,
// eight painters, loop counter, HUD) and rendering offscreen, with scripted throws keeping
// the can swinging.
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/PlatformSystem.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/EventSystem.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/DrawableObject.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/GameScenes.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/Menu.h"

#include "bench/OffscreenEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <utility>

namespace {

// Table index of an eight-hole level with splatter 3.5 and a flat canvas.
constexpr int kEightHoleLevel = 100;

// The game as the runner starts it, offscreen, on a fresh data folder of its own and with the
// null services; null when no GL context comes up.
std::unique_ptr<ds::Engine> GameEngine(benchmark::State& state, const char* folderName) {
    const auto folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::remove_all(folder);
    ds::DataFolder::SetPath(folder);
    ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
    auto engine = bench::OffscreenEngine(state);
    if (!engine)
        return nullptr;
    engine->AddSystem(std::make_unique<ds::TweenSystem>());
    engine->AddSystem(std::make_unique<ds::PlatformSystem>());
    engine->AddSystem(std::make_unique<ds::PhysicsSystem>());
    game::DrawableObject::SetGpuUploadEnabled(true);
    game::ServicesFactory::Start("null", "", false);
    return engine;
}

}  // namespace

// Loading the menu scene on its start screen: the room, both presenters with their four
// figures, the wall frames and the interface. Generated meshes and textures are made by the
// first load and reused by every later one.
static void BM_MenuSceneLoad(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_menu");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::ProgressHelper::Instance().SetCurrentLevel(5);
    game::RegisterGameScenes();
    engine.LoadSceneNow("MenuScene");
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.LoadSceneNow("MenuScene");
        engine.RunFrame(1.0 / 60.0);
    }
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

// One frame of the menu with coins flying into the counter (a new claim's flight starts
// whenever the last one has landed), simulation and drawing.
static void BM_MenuFrameWithFlyingCoins(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_menu_coins");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::ProgressHelper::Instance().SetCurrentLevel(5);
    game::RegisterGameScenes();
    engine.LoadSceneNow("MenuScene");
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);
    ds::GameObject* canvas = ds::GameObject::Find("Canvas");
    game::Menu* menu = canvas ? canvas->GetComponent<game::Menu>() : nullptr;
    game::CoinsBadge* badge = menu ? menu->coinsBadge.get() : nullptr;
    if (badge == nullptr) {
        state.SkipWithError("no coin counter in the menu");
        return;
    }
    for (auto _ : state) {
        if (badge->PendingCoins() == 0)
            badge->AddCoins(500, true, {270.0f, 300.0f});
        engine.RunFrame(1.0 / 60.0);
    }
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_MenuFrameWithFlyingCoins)->Unit(benchmark::kMillisecond);

static void BM_GameSceneFrame(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_game");
    if (!owned)
        return;
    ds::Engine& engine = *owned;

    game::ProgressHelper::Instance().SetCurrentLevel(kEightHoleLevel);
    // A goal that is never reached keeps the level swinging for the whole measurement.
    auto row = game::LevelDataProvider::Instance().GetLevel(kEightHoleLevel);
    row->loopCount = 100000;
    game::RegisterGameScenes();
    game::Autoplay::SetActive(true);
    engine.LoadSceneNow("MainScene");
    for (int i = 0; i < 180; ++i) engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) engine.RunFrame(1.0 / 60.0);
    state.counters["holes"] = row->numberOfHoles;
    game::Autoplay::SetActive(false);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// What saving a finished painting costs the frame that completes the level: handing the
// 1086 × 1572 artwork to the gallery's background save (the copy), against saving it in place.
static void BM_SaveArtworkOnMainThread(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "dripswing_bench_gallery";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ds::PreferenceStore prefs(folder / "prefs.sqlite");
    game::GalleryManager gallery(&prefs, folder);
    gallery.maxSavedImages = 1 << 20;
    ds::Image artwork(1086, 1572);
    for (std::size_t i = 0; i < artwork.pixels.size(); ++i) artwork.pixels[i] = (i * 7) & 0xFF;
    const bool background = state.range(0) != 0;
    for (auto _ : state) {
        if (background) {
            gallery.SaveImageInBackground(1, artwork);
        } else {
            gallery.SaveImage(1, artwork);
        }
        state.PauseTiming();
        gallery.WaitForBackgroundSaves();
        ds::MainThreadQueue::Instance().Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveArtworkOnMainThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

// A whole first level played by autoplay: the frame that completes it (captures the artwork
// and hands the painting to the gallery) and the slowest frame of all (which includes scene
// loads), in main-thread CPU time.
static double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

static void BM_SlowestFrameOfALevel(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_level");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::ProgressHelper::Instance().SetCurrentLevel(0);
    game::RegisterGameScenes();
    for (auto _ : state) {
        engine.LoadSceneNow("MainScene");
        double slowest = 0.0;
        double completing = 0.0;
        bool saved = false;
        ds::Subscription onSaved = game::GameManager::OnArtworkSaved.Subscribe(
            [&](const game::LevelResult&) { saved = true; });
        double last = ThreadSeconds();
        std::ostringstream out;
        game::Autoplay::Run(engine, 1, out, [&](long long) {
            const double now = ThreadSeconds();
            slowest = std::max(slowest, now - last);
            if (std::exchange(saved, false))
                completing = now - last;
            last = now;
        });
        state.counters["completing_ms"] = completing * 1000.0;
        state.counters["slowest_ms"] = slowest * 1000.0;
        game::ProgressHelper::Instance().SetCurrentLevel(0);
    }
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_SlowestFrameOfALevel)->Iterations(2)->Unit(benchmark::kSecond);
