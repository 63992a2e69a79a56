// One frame of the game scene on an eight-hole level with splatter 3.5: simulation (physics,
// eight painters, loop counter, HUD) and rendering offscreen, with scripted throws keeping
// the can swinging.
#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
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
    if (!owned) return;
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
