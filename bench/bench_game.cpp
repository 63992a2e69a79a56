// One frame of the game scene on an eight-hole level with splatter 3.5: simulation (physics,
// eight painters, loop counter, HUD) and rendering offscreen, with scripted throws keeping
// the can swinging.
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/QuadBatch.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/ScreenCachedRenderer.h"
#include "engine/UI/PointerHandler.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/LocalClock.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/DrawableObject.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/ArtPrewarm.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameSystems.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"
#include "game/UI/ChooserMenu/ChooserUiV2.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/DailyReward/DailyRewardUI.h"
#include "game/UI/Menu.h"
#include "game/UI/Store/StoreItemsUI.h"
#include "game/UI/Store/Tabs.h"
#include "game/Utils/UIUtils.h"

#include "bench/OffscreenEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    game::AddGameSystems(*engine);
    game::DrawableObject::SetGpuUploadEnabled(true);
    game::ServicesFactory::Start("null", "", false);
    return engine;
}

// The menu at level 5 on its start screen, with the daily wheel already claimed today (else
// the menu would hand over to it).
void MenuAtLevelFive(ds::Engine& engine) {
    game::ProgressHelper::Instance().SetCurrentLevel(5);
    ds::PreferenceStore::Instance().SetInt(game::UIUtils::DailyRewardFirstRunKey, 1);
    game::ProgressHelper::Instance().SetLastDailyRewardTime(game::LocalClock::Now());
    game::RegisterGameScenes();
    engine.LoadSceneNow("MenuScene");
    engine.RunFrame(1.0 / 60.0);
}

// The daily wheel after 120 frames of a spin: in its second half, where the pointer is a
// moving body among the pegs.
game::DailyRewardUI* SpinningWheel(ds::Engine& engine) {
    engine.LoadSceneNow("DailyReward");
    for (int i = 0; i < 5; ++i) engine.RunFrame(1.0 / 60.0);
    auto* ui = ds::GameObject::Find("Canvas")->GetComponent<game::DailyRewardUI>();
    ui->SpinTheWheel();
    // Into the second half of the spin, where the pointer is a moving body.
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60.0);
    return ui;
}

// The item cells the store panel's floor and bucket tabs list (0 without a panel).
std::size_t StoreCellCount(ds::GameObject* panel) {
    std::size_t cells = 0;
    for (const char* tab : {"FloorsTab", "BucketsTab"})
        if (ds::GameObject* o = panel ? panel->FindChild(tab) : nullptr)
            cells += o->GetComponent<game::StoreItemsUI>()->Cells().size();
    return cells;
}

// The staged preparation over the menu: its screen and set piece shown by hand (the null
// services have no remote switch), on a one-hole level.
game::ChooserUiV2* StagedPreparation(ds::Engine& engine) {
    // Level 3: one hole, and too early for a first-run daily wheel to take the menu's place.
    game::ProgressHelper::Instance().SetCurrentLevel(3);
    game::RegisterGameScenes();
    engine.LoadSceneNow("MenuScene");
    engine.RunFrame(1.0 / 60.0);
    // The menu's own canvas, among the roots (other canvases share the name).
    game::Menu* menu = nullptr;
    for (ds::GameObject* root : engine.ActiveScene().RootObjects())
        if (auto* m = root->GetComponent<game::Menu>())
            menu = m;
    if (!menu || !menu->ChooserUiV2 || !menu->CameraLevelPreperationPhase)
        return nullptr;
    if (menu->GalleryCamera)
        menu->GalleryCamera->SetActive(false);
    menu->CameraLevelPreperationPhase->SetActive(true);
    menu->ChooserUiV2->SetActive(true);
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);
    return menu->ChooserUiV2->GetComponent<game::ChooserUiV2>();
}

// The last frame's draw calls, mesh draws and interface quads, as counters.
void CountDraws(benchmark::State& state) {
    ds::Renderer& renderer = ds::RenderSystem::Current()->renderer();
    const ds::RenderStats stats = renderer.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshes;
    state.counters["quads"] = renderer.Quads().QuadCount();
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
    MenuAtLevelFive(engine);
    for (auto _ : state) {
        engine.LoadSceneNow("MenuScene");
        engine.RunFrame(1.0 / 60.0);
    }
    if (ds::GameObject::Find("Canvas")->GetComponent<game::Menu>() == nullptr)
        state.SkipWithError("the menu handed over to another scene");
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
    MenuAtLevelFive(engine);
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
    const ds::RenderStats stats = ds::RenderSystem::Current()->renderer().Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshes;
    state.counters["quads"] = ds::RenderSystem::Current()->renderer().Quads().QuadCount();
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_MenuFrameWithFlyingCoins)->Unit(benchmark::kMillisecond);

// Arguments: the level's table index, 1 to draw the interface with the former eight-sampler
// quad shader and 1 to draw the canvas and the floors without their screen caches (both for
// the ratio against the current drawing). Each frame is waited out on the rasteriser, so it
// includes drawing.
static void BM_GameSceneFrame(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_game");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    const int level = static_cast<int>(state.range(0));
    ds::RenderSystem::Current()->renderer().Quads().SetEightSamplers(state.range(1) != 0);
    ds::ScreenCachedRenderer::SetEnabled(state.range(2) == 0);

    game::ProgressHelper::Instance().SetCurrentLevel(level);
    // A goal that is never reached keeps the level swinging for the whole measurement.
    auto row = game::LevelDataProvider::Instance().GetLevel(level);
    const int goal = std::exchange(row->loopCount, 100000);
    game::RegisterGameScenes();
    game::Autoplay::SetActive(true);
    engine.LoadSceneNow("MainScene");
    for (int i = 0; i < 180; ++i) engine.RunFrame(1.0 / 60.0);
    bench::FinishDrawing();
    const double cpuStart = bench::ProcessCpuSeconds();
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        bench::FinishDrawing();
    }
    // CPU of every thread, the rasteriser's included: less swayed by a busy machine.
    state.counters["cpuAllThreads_ms"] = benchmark::Counter(
        (bench::ProcessCpuSeconds() - cpuStart) * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["holes"] = row->numberOfHoles;
    row->loopCount = goal;
    ds::ScreenCachedRenderer::SetEnabled(true);
    game::Autoplay::SetActive(false);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"level", "eightSamplers", "uncached"})
    ->Args({kEightHoleLevel, 0, 0})
    ->Args({kEightHoleLevel, 0, 1})
    ->Args({0, 0, 0})
    ->Args({0, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// How far a game frame drawn through the screen caches is from the same frame drawn directly:
// after the given number of autoplayed frames, one frame is drawn twice, with the caches and
// without them (the simulation does not step in between). Reports the largest channel
// difference, the mean over all channels and how many channels differ at all.
static void BM_ScreenCacheDifference(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_cache_difference");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    const int level = static_cast<int>(state.range(0));
    game::ProgressHelper::Instance().SetCurrentLevel(level);
    auto row = game::LevelDataProvider::Instance().GetLevel(level);
    const int goal = std::exchange(row->loopCount, 100000);
    game::RegisterGameScenes();
    game::Autoplay::SetActive(true);
    engine.LoadSceneNow("MainScene");
    for (int i = 0; i < state.range(1); ++i) engine.RunFrame(1.0 / 60.0);
    ds::RenderSystem& render = *ds::RenderSystem::Current();
    auto drawn = [&render] {
        render.CaptureNextFrame();
        render.Render();
        return *render.LastCapture();
    };
    for (auto _ : state) {
        const ds::Image cached = drawn();
        std::vector<std::pair<ds::MeshRenderer*, ds::ScreenCache*>> caches;
        for (ds::MeshRenderer* r : ds::MeshRenderer::All())
            if (r->screenCache != nullptr)
                caches.emplace_back(r, std::exchange(r->screenCache, nullptr));
        const ds::Image direct = drawn();
        for (auto& [r, cache] : caches) r->screenCache = cache;
        long total = 0;
        long differing = 0;
        int most = 0;
        for (std::size_t i = 0; i < cached.pixels.size(); ++i) {
            const int d = std::abs(int(cached.pixels[i]) - int(direct.pixels[i]));
            total += d;
            differing += d != 0 ? 1 : 0;
            most = std::max(most, d);
        }
        state.counters["caches"] = static_cast<double>(caches.size());
        state.counters["maxDiff"] = most;
        state.counters["meanDiff"] =
            static_cast<double>(total) / static_cast<double>(cached.pixels.size());
        state.counters["channelsDiffering"] = static_cast<double>(differing);
    }
    row->loopCount = goal;
    game::Autoplay::SetActive(false);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_ScreenCacheDifference)
    ->ArgNames({"level", "frames"})
    ->Args({0, 240})
    ->Args({kEightHoleLevel, 240})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Loading the game scene and drawing its first frame (which takes the canvas texture), waited
// out on the rasteriser: the first load of the process as a counter, each later load timed.
static void BM_GameSceneLoad(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_load");
    if (!owned)
        return;
    // As the runner boots: the worker that makes the level's pictures starts before the first
    // scene, here right before the first load.
    const game::ArtPrewarm prewarm;
    ds::Engine& engine = *owned;
    game::ProgressHelper::Instance().SetCurrentLevel(0);
    game::RegisterGameScenes();
    const auto load = [&engine] {
        const auto start = std::chrono::steady_clock::now();
        engine.LoadSceneNow("MainScene");
        engine.RunFrame(1.0 / 60.0);
        bench::FinishDrawing();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double first = load();
    for (auto _ : state) state.SetIterationTime(load());
    state.counters["first_ms"] = first * 1000.0;
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_GameSceneLoad)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// Main-thread CPU time, which a wait for the rasteriser does not count.
static double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The end of a first level played by autoplay, in main-thread CPU time: the frame that takes
// the finished picture (its framing goes to a worker), the frame after it, the frame the
// dialog gets the framed painting in and the one after that, and the slowest frame of all
// (scene loads included). The level's end is drawn, as the windowed game draws it; before and
// after it only captures are drawn, so the level plays quickly.
static void BM_LevelEndFrames(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_level");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    ds::RenderSystem& render = *ds::RenderSystem::Current();
    game::LevelHandOff& handOff = game::LevelHandOff::Current();
    game::ProgressHelper::Instance().SetCurrentLevel(0);
    game::RegisterGameScenes();
    for (auto _ : state) {
        render.SetDrawOnlyCaptures(true);
        handOff.artWork.reset();
        handOff.artWorkOnlyPaint.reset();
        engine.LoadSceneNow("MainScene");
        std::vector<double> frames;
        long long captured = -1;
        long long framed = -1;
        double last = ThreadSeconds();
        std::ostringstream out;
        game::Autoplay::Run(engine, 1, out, [&](long long frame) {
            const double now = ThreadSeconds();
            frames.push_back(now - last);
            last = now;
            if (captured < 0 && handOff.artWorkOnlyPaint)
                captured = frame;
            if (framed < 0 && handOff.artWork)
                framed = frame;
            const game::GameManager* manager = game::GameManager::Instance();
            const bool ending = manager && manager->completion.isLevelComplete;
            render.SetDrawOnlyCaptures(!ending || (framed >= 0 && frame > framed));
        });
        const auto ms = [&frames](long long frame) {
            return frame >= 0 && frame < static_cast<long long>(frames.size())
                       ? frames[static_cast<std::size_t>(frame)] * 1000.0
                       : -1.0;
        };
        state.counters["capture_ms"] = ms(captured);
        state.counters["after_capture_ms"] = ms(captured + 1);
        state.counters["dialog_ms"] = ms(framed);
        state.counters["after_dialog_ms"] = ms(framed + 1);
        state.counters["slowest_ms"] =
            frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()) * 1000.0;
        game::ProgressHelper::Instance().SetCurrentLevel(0);
    }
    render.SetDrawOnlyCaptures(false);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_LevelEndFrames)->Iterations(3)->Unit(benchmark::kSecond);

// Peak resident memory (VmHWM) after 2 and after 20 levels played by autoplay in one process,
// drawing only what a headless batch run draws; the peak is reset when the benchmark starts,
// so earlier benchmarks in the process do not count. Memory that grows with levels played
// (textures, render targets, gallery pictures, caches) shows as a ratio above 1.
static long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

static void BM_PeakMemoryOverLevels(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_memory");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    ds::RenderSystem::Current()->SetDrawOnlyCaptures(true);
    game::ProgressHelper::Instance().SetCurrentLevel(0);
    game::RegisterGameScenes();
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        engine.LoadSceneNow("MainScene");
        std::ostringstream out;
        // A run that stops early would compare nothing.
        const int played = game::Autoplay::Run(engine, 2, out);
        const long afterTwo = PeakResidentKb();
        // The run ends on the menu, which only drives itself when autoplay was on as it was
        // built: the next level is started directly, as the first was.
        engine.LoadSceneNow("MainScene");
        const int playedMore = played == 0 ? game::Autoplay::Run(engine, 18, out) : played;
        const long afterTwenty = PeakResidentKb();
        if (playedMore != 0) {
            state.SkipWithError(("autoplay stopped: " + out.str()).c_str());
            break;
        }
        state.counters["after2_MB"] = static_cast<double>(afterTwo) / 1024.0;
        state.counters["after20_MB"] = static_cast<double>(afterTwenty) / 1024.0;
        state.counters["ratio"] = static_cast<double>(afterTwenty) / static_cast<double>(afterTwo);
    }
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_PeakMemoryOverLevels)->Iterations(1)->Unit(benchmark::kSecond);

// Five levels played by autoplay from the first, as `--headless --autoplay 5 --seed 11` plays
// them: frames simulated, only captures drawn. The ratio is the game time of the levels
// played (as each level's summary counts it) over the wall time of the whole run, chooser,
// claims and scene loads included; run it with the rasteriser on 2 cores for the goal.
static void BM_HeadlessAutoplayFiveLevels(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_autoplay");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    ds::RenderSystem::Current()->SetDrawOnlyCaptures(true);
    game::RegisterGameScenes();
    for (auto _ : state) {
        game::ProgressHelper::Instance().SetCurrentLevel(0);
        ds::Random::InitState(11);
        const auto start = std::chrono::steady_clock::now();
        engine.LoadSceneNow("MainScene");
        std::ostringstream out;
        const int status = game::Autoplay::Run(engine, 5, out);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0 || game::Autoplay::Results().size() < 5) {
            state.SkipWithError(("autoplay stopped: " + out.str()).c_str());
            break;
        }
        double played = 0.0;
        for (const game::LevelResult& r : game::Autoplay::Results()) played += r.gameSeconds;
        state.SetIterationTime(wall);
        state.counters["game_s"] = played;
        state.counters["ratio"] = played / wall;
    }
    ds::RenderSystem::Current()->SetDrawOnlyCaptures(false);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_HeadlessAutoplayFiveLevels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// One frame of the daily wheel mid-spin: the eased turn, the pointer's 2D body among the pegs,
// the slot faces and drawing.
static void BM_DailyWheelFrameMidSpin(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_wheel");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::RegisterGameScenes();
    game::DailyRewardUI* ui = SpinningWheel(engine);
    for (auto _ : state) {
        if (!ui->IsSpinning()) {
            state.PauseTiming();
            ui = SpinningWheel(engine);
            state.ResumeTiming();
        }
        engine.RunFrame(1.0 / 60.0);
    }
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_DailyWheelFrameMidSpin)->Unit(benchmark::kMillisecond);

// Loading the store scene afresh and showing its bucket tab, 53 item cells, once the icons are
// made: the whole panel is built each time.
static void BM_StoreSceneLoad(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_store");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::RegisterGameScenes();
    // The first opening makes the icons; later ones read them from memory.
    engine.LoadSceneNow("StorePreview");
    engine.RunFrame(1.0 / 60.0);
    std::size_t cells = 0;
    for (auto _ : state) {
        engine.LoadSceneNow("StorePreview");
        engine.RunFrame(1.0 / 60.0);
        // The bucket grid is built when its tab is shown; both count.
        ds::GameObject::Find("Canvas/StoreUI")->GetComponent<game::Tabs>()->SetActiveTab(1);
        engine.RunFrame(1.0 / 60.0);
        state.PauseTiming();
        cells = StoreCellCount(ds::GameObject::Find("Canvas/StoreUI"));
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_StoreSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opening the built store panel as the menu does (it lists its cells when shown) and then its
// bucket tab: 53 item cells, once the icons are made.
static void BM_StorePanelOpen(benchmark::State& state) {
    auto owned = GameEngine(state, "dripswing_bench_store_open");
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::RegisterGameScenes();
    engine.LoadSceneNow("StorePreview");
    engine.RunFrame(1.0 / 60.0);
    ds::GameObject* panel = ds::GameObject::Find("Canvas/StoreUI");
    auto* tabs = panel ? panel->GetComponent<game::Tabs>() : nullptr;
    if (tabs == nullptr) {
        state.SkipWithError("no store panel");
        return;
    }
    std::size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel->SetActive(false);
        tabs->SetActiveTab(0);
        engine.RunFrame(1.0 / 60.0);
        state.ResumeTiming();
        panel->SetActive(true);
        engine.RunFrame(1.0 / 60.0);
        tabs->SetActiveTab(1);
        engine.RunFrame(1.0 / 60.0);
        state.PauseTiming();
        cells = StoreCellCount(panel);
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_StorePanelOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

namespace {

// Measures one frame of the staged preparation once `reach` has brought it to the step to time;
// `counter` reports what `value` reads from the screen afterwards.
template <class Reach, class Value>
void PreparationFrame(benchmark::State& state, const char* folderName, Reach reach,
                      const char* counter, Value value) {
    auto owned = GameEngine(state, folderName);
    if (!owned)
        return;
    ds::Engine& engine = *owned;
    game::ChooserUiV2* screen = StagedPreparation(engine);
    if (!screen) {
        state.SkipWithError("no staged preparation screen");
        return;
    }
    reach(engine, *screen);
    bench::FinishDrawing();
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        bench::FinishDrawing();
    }
    state.counters[counter] = value(*screen);
    CountDraws(state);
    game::ServicesSdk::Reset();
}

}  // namespace

// One frame of pouring: the stream playing into the rising fill, the slider, the haptics
// bookkeeping and the set piece drawn. Pouring is slowed so it lasts the measurement.
static void BM_PreparationPourFrame(benchmark::State& state) {
    PreparationFrame(
        state, "dripswing_bench_pour",
        [](ds::Engine& engine, game::ChooserUiV2& screen) {
            screen.OnSelectColorNextButtonPressed();
            screen.OnPointerDown({});
            for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60.0);
            screen.pouringSpeed = 1e-4f;
        },
        "progress", [](game::ChooserUiV2& screen) { return screen.Progress(); });
}
// One run each: a second engine in the process would draw the menu room's meshes, which are
// made once for the first graphics context.
BENCHMARK(BM_PreparationPourFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// One frame of drilling while the bit bites (progress between 0.25 and 0.55): the drill's
// motion, the camera shake and a haptic pulse every frame, the swaying skin and the drawing.
static void BM_PreparationDrillFrame(benchmark::State& state) {
    PreparationFrame(
        state, "dripswing_bench_drill",
        [](ds::Engine& engine, game::ChooserUiV2& screen) {
            screen.OnSelectColorNextButtonPressed();
            screen.pouringSpeed = 2.0f;
            screen.OnPointerDown({});
            for (int i = 0; i < 40; ++i) engine.RunFrame(1.0 / 60.0);
            // The lid, the hinge and the camera move.
            for (int i = 0; i < 150; ++i) engine.RunFrame(1.0 / 60.0);
            screen.OnSelectSkinNextButtonPressed();
            for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);
            screen.OnSelectHoleSizeNextButtonPressed();
            for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60.0);
            screen.pouringSpeed = 0.25f;
            screen.OnPointerDown({});
            while (screen.DrillProgress() < 0.3f) engine.RunFrame(1.0 / 60.0);
            screen.pouringSpeed = 1e-5f;
        },
        "drill", [](game::ChooserUiV2& screen) { return screen.DrillProgress(); });
}
BENCHMARK(BM_PreparationDrillFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
