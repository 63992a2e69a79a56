// Replaying a painting from its throw log: at the game's size (how much faster than the level
// was played) and as a 4× print (time and peak memory). The log comes from a 12-loop level
// played by autoplay at the start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/OffscreenEngine.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/DrawableObject.h"
#include "game/Managers/GalleryManager.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameSystems.h"
#include "game/Scenes/PaintingReplay.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"

namespace {

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The first flat normal level whose goal is 12 loops.
int TwelveLoopLevel() {
    const auto& levels = game::LevelDataProvider::Instance().Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const game::LevelData& l = *levels[i];
        if (l.levelType == game::LevelType::Normal && l.loopCount == 12 &&
            !game::IsModelShape(l.canvasShape))
            return static_cast<int>(i);
    }
    return 0;
}

struct Fixture {
    std::unique_ptr<ds::Engine> engine;
    std::shared_ptr<const game::ThrowLog> log;
    double gameSeconds = 0.0;
};

Fixture& Shared(benchmark::State& state) {
    // Kept to the end of the process: its engine must not be torn down after main returns,
    // among the other statics.
    static Fixture& fixture = *new Fixture;
    if (fixture.engine)
        return fixture;
    const auto folder = std::filesystem::temp_directory_path() / "dripswing_bench_replay";
    std::filesystem::remove_all(folder);
    ds::DataFolder::SetPath(folder);
    ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
    fixture.engine = bench::OffscreenEngine(state);
    if (!fixture.engine)
        return fixture;
    game::AddGameSystems(*fixture.engine);
    game::DrawableObject::SetGpuUploadEnabled(true);
    ds::RenderSystem::Current()->SetDrawOnlyCaptures(true);
    game::ServicesFactory::Start("null", "", false);
    game::RegisterGameScenes();
    game::ProgressHelper::Instance().SetCurrentLevel(TwelveLoopLevel());
    fixture.engine->LoadSceneNow("MainScene");
    std::ostringstream out;
    game::Autoplay::Run(*fixture.engine, 1, out);
    const auto images = game::GalleryManager::Instance().GetImages();
    std::string error;
    if (!images.empty()) {
        const auto log = game::PaintingReplay::ReadLog(
            game::GalleryManager::Instance().GetImagePath(images.back().id, false), error);
        if (log)
            fixture.log = std::make_shared<const game::ThrowLog>(*log);
    }
    if (!fixture.log) {
        state.SkipWithError(("no replayable painting: " + error).c_str());
        return fixture;
    }
    for (const game::ThrowLog::Steps& s : fixture.log->steps)
        fixture.gameSeconds += static_cast<double>(s.count) * s.delta * s.timeScale;
    return fixture;
}

}  // namespace

// The replay of the whole level at the game's size; "speedup" is the level's game time over
// the replay's wall time (run it on one core: taskset -c 3 bench_replay).
static void BM_ReplayAtGameSize(benchmark::State& state) {
    Fixture& f = Shared(state);
    if (!f.log)
        return;
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game::PaintingReplay::Run(*f.engine, f.log, 1));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s"] = f.gameSeconds;
    state.counters["loops"] = f.log->level.loopCount;
    state.counters["speedup"] = f.gameSeconds * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_ReplayAtGameSize)->Iterations(2)->Unit(benchmark::kSecond);

// The 4× print: replay on an 8000-pixel canvas, framing at 4344 × 6288 and the PNG encode;
// peak memory is counted from the start of the benchmark.
static void BM_PrintAtFourTimes(benchmark::State& state) {
    Fixture& f = Shared(state);
    if (!f.log)
        return;
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakResidentKb();
    for (auto _ : state) {
        const ds::Image print = game::PaintingReplay::Run(*f.engine, f.log, 4);
        benchmark::DoNotOptimize(ds::ImageCodec::EncodePng(print).size());
    }
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
    state.counters["base_MB"] = static_cast<double>(before) / 1024.0;
    game::ServicesSdk::Reset();
}
BENCHMARK(BM_PrintAtFourTimes)->Iterations(1)->Unit(benchmark::kSecond);
