/*
 * Runs the sandbox scene on autoplay and judges the canvas it leaves behind by painted area, loop
 * count and repeatability. RunSandbox seeds the random numbers, stores the settings, registers and
 * loads the scene, steps it, and copies the results out before its loop is destroyed. A separate
 * test covers the headless run, its PNG file and its exit codes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/LoopCounter.h"
#include "game/Scenes/SandboxAutoplay.h"
#include "game/Scenes/SandboxScene.h"

namespace game {
namespace {

struct SandboxRun {
    std::vector<std::uint8_t> pixels;
    int loops = 0;
    int paintedPixels = 0;
};

// Runs the autoplaying sandbox for `seconds` of real time at 60 frames a second.
SandboxRun RunSandbox(const SandboxSettings& settings, double seconds, const char* png) {
    // Seeding at the start of each run is what lets two runs with equal settings be compared.
    ds::Random::InitState(7);
    ds::TestLoop loop;
    // The settings are handed over before the scene is registered and loaded.
    SetSandboxSettings(settings);
    RegisterSandboxScene(loop.engine());
    loop.engine().LoadSceneNow("sandbox");
    loop.StepSeconds(seconds);
    SandboxRun run;
    const ds::PaintCanvas* canvas = SandboxCanvas();
    if (canvas == nullptr)
        return run;
    if (png != nullptr)
        WriteSandboxCanvas(png);
    const std::uint8_t* p = canvas->Pixels();
    const std::size_t bytes = static_cast<std::size_t>(canvas->Width()) * canvas->Height() * 4;
    // A copy is needed because the engine, and the scene with it, ends when this function returns.
    run.pixels.assign(p, p + bytes);
    // The top-left pixel stands for the background, so the count holds as long as no paint reaches
    // that corner.
    const std::uint8_t* background = canvas->PixelAt(0, 0);
    for (std::size_t i = 0; i < bytes; i += 4) {
        if (std::memcmp(p + i, background, 4) != 0)
            run.paintedPixels += 1;
    }
    run.loops = SandboxLoopCounter()->loopCount;
    ds::Time::SetTimeScale(1.0f);
    return run;
}

TEST(SandboxScene, AutoplayedThrowPaintsASwirlAndCountsLoops) {
    SandboxSettings settings;
    settings.autoplay = true;
    settings.holes = 1;
    settings.canvasSize = 2000;
    const SandboxRun run = RunSandbox(settings, 12.0, "/tmp/sandbox_swirl.png");
    // A swirl covers far more than a dot and far less than the whole canvas.
    EXPECT_GT(run.paintedPixels, 2000 * 2000 / 100);
    // Of 4,000,000 pixels, more than 40,000 and fewer than 2,000,000 must be painted.
    EXPECT_LT(run.paintedPixels, 2000 * 2000 / 2);
    EXPECT_GE(run.loops, 1);
}

TEST(SandboxScene, HeadlessRunWritesTheCanvasAsPng) {
    const std::string path = ::testing::TempDir() + "sandbox_headless.png";
    SandboxSettings small;
    small.canvasSize = 300;
    EXPECT_EQ(RunSandboxHeadless(240, 5, path, small), 0);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    // In a PNG signature the letters follow one non-text byte, so they start at index 1.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    // A path that cannot be written has to give exit code 1.
    EXPECT_EQ(RunSandboxHeadless(10, 5, "/nonexistent-dir/x.png", small), 1);
}

TEST(SandboxScene, SeededRunsPaintTheSameCanvas) {
    SandboxSettings settings;
    settings.autoplay = true;
    settings.holes = 3;
    settings.brushSizes = {1.0f, 0.6f, 1.4f};
    settings.splatterFrequency = 1.5f;
    settings.splatterOffset = 20.0f;
    settings.baselineOffset = 2.0f;
    settings.canvasSize = 2000;
    const SandboxRun first = RunSandbox(settings, 6.0, "/tmp/sandbox_splatter.png");
    const SandboxRun second = RunSandbox(settings, 6.0, nullptr);
    // Two empty results would compare equal, so a run without a canvas must fail here first.
    ASSERT_FALSE(first.pixels.empty());
    EXPECT_GT(first.paintedPixels, 2000 * 2000 / 100);
    EXPECT_TRUE(first.pixels == second.pixels);
}

}  // namespace
}  // namespace game
