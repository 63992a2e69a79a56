// One frame of the game scene on an eight-hole level with splatter 3.5: simulation (physics,
// eight painters, loop counter, HUD) and rendering offscreen, with scripted throws keeping
// the can swinging.
#include "engine/Core/Engine.h"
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
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/GameScenes.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"

#include "bench/OffscreenEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Table index of an eight-hole level with splatter 3.5 and a flat canvas.
constexpr int kEightHoleLevel = 100;

}  // namespace

static void BM_GameSceneFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "dripswing_bench_game";
    std::filesystem::remove_all(folder);
    ds::DataFolder::SetPath(folder);
    ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
    auto owned = bench::OffscreenEngine(state);
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    engine.AddSystem(std::make_unique<ds::TweenSystem>());
    engine.AddSystem(std::make_unique<ds::PlatformSystem>());
    engine.AddSystem(std::make_unique<ds::PhysicsSystem>());
    game::DrawableObject::SetGpuUploadEnabled(true);
    game::ServicesFactory::Start("null", "", false);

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
