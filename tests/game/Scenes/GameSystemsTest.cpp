#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Render/RenderSystem.h"
#include "game/Data/LevelHandOff.h"
#include "game/Game/DrawableObject.h"
#include "game/Managers/GalleryManager.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameSystems.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

// What one seeded autoplay of the first two levels showed and saved.
struct Playthrough {
    // Each scene loaded, with the autoplay frame it loaded on.
    std::vector<std::pair<std::string, long long>> loads;
    // Every kCaptureEvery-th frame, drawn.
    std::vector<ds::Image> frames;
    // The saved full-size paintings' files, in the order they were saved.
    std::vector<std::string> paintings;
};

constexpr long long kCaptureEvery = 250;

std::vector<std::string> PaintingFiles(const std::filesystem::path& gallery) {
    std::vector<std::filesystem::path> paths;
    if (std::filesystem::exists(gallery)) {
        for (const auto& entry : std::filesystem::directory_iterator(gallery)) {
            if (entry.path().extension() == ".png" &&
                entry.path().stem().string().find("thumbnail") == std::string::npos)
                paths.push_back(entry.path());
        }
    }
    // Names are the save times, so their order is the order of saving.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The game as the command line starts a seeded headless autoplay, in an engine of its own on a
// fresh data folder; everything the engine made is gone when this returns.
Playthrough PlayTwoLevels(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    ds::DataFolder::SetPath(folder);
    ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
    ds::Random::InitState(11);
    Playthrough played;
    {
        ds::Engine engine(std::make_unique<ds::ManualClock>());
        ds::WindowOptions window;
        window.width = 90;
        window.height = 160;
        window.vsync = false;
        auto created = ds::RenderSystem::Create(window);
        if (!created)
            return played;
        ds::RenderSystem& render = *created;
        render.SetDrawOnlyCaptures(true);
        AddGameSystems(engine, std::move(created));
        DrawableObject::SetGpuUploadEnabled(true);
        ServicesFactory::Start("null", "", false);
        RegisterGameScenes();
        long long frame = 0;
        auto loads = engine.OnSceneLoaded.Subscribe(
            [&](const std::string& name) { played.loads.emplace_back(name, frame); });
        engine.LoadSceneNow(DefaultScene());
        std::ostringstream out;
        const int status = Autoplay::Run(engine, 2, out, [&](long long f) {
            frame = f + 1;
            if (f % kCaptureEvery == kCaptureEvery - 1)
                render.CaptureNextFrame();
            if (f % kCaptureEvery == 0 && f > 0 && render.LastCapture())
                played.frames.push_back(*render.LastCapture());
        });
        EXPECT_EQ(status, 0) << out.str();
        GalleryManager::Instance().FinishBackgroundSaves();
        ServicesSdk::Reset();
    }
    played.paintings = PaintingFiles(folder / "Gallery");
    return played;
}

class GameSystemsTest : public ProgressFixture {
protected:
    void TearDown() override {
        GalleryManager::DestroyInstance();
        LevelHandOff::Current().artWork.reset();
        LevelHandOff::Current().artWorkOnlyPaint.reset();
        DrawableObject::SetGpuUploadEnabled(false);
        ds::Log::SetEnabled(true);
        ProgressFixture::TearDown();
    }
};

// Tests and benchmarks build one engine after another in one process: the second must play
// exactly what the first did, so nothing the first left in process-wide state (the progress,
// the gallery, the start-up's wait, the pointer) may reach it.
TEST_F(GameSystemsTest, ASecondEngineInTheProcessPlaysAsTheFirstDid) {
    const Playthrough first = PlayTwoLevels(folder / "first");
    const Playthrough second = PlayTwoLevels(folder / "second");
    ASSERT_GE(first.frames.size(), 8u) << "no offscreen context, or the levels ended early";
    ASSERT_EQ(first.paintings.size(), 2u);

    EXPECT_EQ(second.loads, first.loads);
    ASSERT_EQ(second.frames.size(), first.frames.size());
    for (std::size_t i = 0; i < first.frames.size(); ++i)
        EXPECT_TRUE(second.frames[i].pixels == first.frames[i].pixels)
            << "frame " << (i + 1) * kCaptureEvery;
    ASSERT_EQ(second.paintings.size(), first.paintings.size());
    for (std::size_t i = 0; i < first.paintings.size(); ++i)
        EXPECT_TRUE(second.paintings[i] == first.paintings[i]) << "painting " << i;
}

}  // namespace
}  // namespace game::test
