/*
 * Plays real levels with scripted throws, then checks that the recorded throw log alone can
 * rebuild the painting. Play runs the main scene in a loop of its own and returns the parsed log
 * with the framed picture; the tests feed that log to PaintingReplay::Run in a second, fresh loop.
 * The results are compared pixel by pixel at scale 1, by mean difference for the double-size
 * print, and through Timelapse for the animation. The last test needs no engine and checks how
 * pictures without a usable log are refused.
 */
#include "game/Scenes/PaintingReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Platform/AnimatedWebp.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PngText.h"
#include "engine/Testing/TestLoop.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelHandOff.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/GameManager.h"
#include "game/Other/ArtworkCapture.h"
#include "game/Other/ArtworkImageRenderer.h"
#include "game/Scenes/CanThrow.h"
#include "game/Scenes/GameSystems.h"
#include "game/Scenes/MainScene.h"
#include "game/Scenes/MenuScene.h"
#include "game/Scenes/Timelapse.h"
#include "game/Support/RemoteConfigHelper.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

// A level played for a few seconds with two throws, its throw log and its framed painting.
struct Played {
    std::shared_ptr<const ThrowLog> log;
    ds::Image framed;
};

// Averages the absolute difference over all channel values, so if half the values differ by 10 and
// the rest match, the result is 5. The loop runs over a's length, so b must be at least as long
// and a must not be empty.
double MeanDifference(const ds::Image& a, const ds::Image& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int{a.pixels[i]} - int{b.pixels[i]});
    return sum / static_cast<double>(a.pixels.size());
}

class PaintingReplayTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ds::DataFolder::SetPath(folder);
        GalleryManager::DestroyInstance();
        LevelDataProvider::ReloadLevels();
        RemoteConfigHelper::ResetReadiness();
        // A fixed seed gives the played level the same random numbers on each run. It is set once
        // only, so a replay starts from whatever state Play left behind and still has to match.
        ds::Random::InitState(21);
    }
    void TearDown() override {
        GalleryManager::DestroyInstance();
        LevelHandOff::Current().artWork.reset();
        LevelHandOff::Current().artWorkOnlyPaint.reset();
        ds::Log::SetEnabled(true);
        ProgressFixture::TearDown();
    }

    static void Prepare(ds::TestLoop& loop) {
        AddGameSystems(loop.engine());
        RegisterMainScene(loop.engine());
        RegisterMenuScenes();
    }

    // Plays level `index` with scripted throws; the log ends where a capture would end it.
    static Played Play(int index) {
        ProgressHelper::Instance().SetCurrentLevel(index);
        ds::TestLoop loop;
        Prepare(loop);
        // Not at frame 0, as in the game, where the menu ran first.
        loop.Step(7, 0.013);
        loop.engine().LoadSceneNow("MainScene");
        GameManager* manager = GameManager::Instance();
        EXPECT_TRUE(manager && ThrowRecorder::Instance().Recording());
        for (int i = 0; i < 2; ++i) {
            glm::vec2 start{0.0f};
            CanThrow::OnScreen(manager->paintContainerObject->gameObject(), start);
            // The throw is a routine of the engine, so it advances only with the steps that
            // follow.
            loop.engine().StartRoutine(CanThrow::Throw(start));
            loop.Step(150);
            // A pause in the middle, as the pause button makes it.
            if (i == 0) {
                // The pause falls between the two throws and leaves the entry in log->events that
                // the first test looks for.
                manager->PauseGame();
                loop.Step(20);
                manager->ResumeGame();
            }
        }
        Played played;
        std::string error;
        // The log goes through its JSON text and back, so the replays use what survives being
        // written out and not the recorder's live data.
        const auto log = ThrowLog::FromJson(ThrowRecorder::Instance().FinishRecording(), error);
        EXPECT_TRUE(log) << error;
        if (log)
            played.log = std::make_shared<const ThrowLog>(*log);
        ArtworkSource source;
        // The canvas belongs to the main scene, so the picture has to be taken before the menu is
        // loaded below.
        EXPECT_TRUE(manager->GetArtworkSource(source));
        played.framed = ArtworkImageRenderer::GenerateArtworkTexture(
            source.canvas->ToImage(), source.canvasColor, source.canvasShape);
        loop.engine().LoadSceneNow("MenuScene");
        return played;
    }
};

TEST_F(PaintingReplayTest, AReplayPaintsTheSamePixelsAndAPrintTheSamePicture) {
    const Played played = Play(3);
    ASSERT_TRUE(played.log);
    EXPECT_GT(played.log->samples.size(), 20u);
    EXPECT_FALSE(played.log->events.empty()) << "the pause";

    // Play's loop was destroyed when it returned, so the replay runs in a new engine and can draw
    // only on the log.
    ds::TestLoop loop;
    Prepare(loop);
    int frames = 0;
    // The callback has to run once for each recorded frame, which the count against log->frames
    // verifies.
    const ds::Image again = PaintingReplay::Run(
        loop.engine(), played.log, 1, [&](std::uint32_t, const ds::PaintCanvas&) { frames += 1; });
    EXPECT_EQ(frames, static_cast<int>(played.log->frames));
    // The widths must agree before the failure message below may compare the two images value by
    // value.
    ASSERT_EQ(again.width, played.framed.width);
    EXPECT_TRUE(again.pixels == played.framed.pixels)
        << "mean difference " << MeanDifference(again, played.framed);

    const ds::Image print = PaintingReplay::Run(loop.engine(), played.log, 2);
    ASSERT_EQ(print.width, 2 * ArtworkImageRenderer::kWidth);
    ASSERT_EQ(print.height, 2 * ArtworkImageRenderer::kHeight);
    // The print has twice the width and height, so it is brought back to the replay's size before
    // the values can be compared.
    const ds::Image down = ds::ImageCodec::Resize(print, again.width, again.height);
    const double mean = MeanDifference(down, again);
    EXPECT_LT(mean, 6.0) << "the print, scaled down, is the painting";
    // A picture that is mostly bare canvas could pass a fixed limit with no paint on it. Framing
    // an empty source in the same colour and shape shows that the print is closer to the painting
    // than a blank one would be.
    EXPECT_GT(MeanDifference(again,
                             ArtworkImageRenderer::GenerateArtworkTexture(
                                 {}, played.log->level.canvasColor, played.log->level.canvasShape)),
              mean)
        << "and closer to it than the empty canvas is";
    loop.engine().LoadSceneNow("MenuScene");
}

TEST_F(PaintingReplayTest, TheTimelapseEndsOnTheFinishedPainting) {
    const Played played = Play(0);
    ASSERT_TRUE(played.log);
    ds::TestLoop loop;
    Prepare(loop);
    // Four frames a second for 1.5 s make 6 frames: AfterFrame takes 5 of them during the replay,
    // and Write adds the finished painting as the sixth.
    Timelapse timelapse(*played.log, 4, 1.5);
    const ds::Image finished = PaintingReplay::Run(
        loop.engine(), played.log, 1, [&](std::uint32_t frame, const ds::PaintCanvas& canvas) {
            timelapse.AfterFrame(frame, canvas);
        });
    EXPECT_EQ(timelapse.FramesTaken(), 5) << "6 frames, the last the finished painting";
    const std::filesystem::path file = folder / "lapse.webp";
    ASSERT_TRUE(timelapse.Write(file.string(), finished));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto frames = ds::AnimatedWebp::Decode(bytes, 100, 2000);
    ASSERT_FALSE(frames.empty());
    // Frames that repeat the one before are merged by the encoder; the length stays.
    EXPECT_LE(frames.size(), 6u);
    EXPECT_EQ(frames.back().endMs, 1500);
    // The finished painting is scaled to the size of the decoded frame, since MeanDifference needs
    // images of equal size.
    const ds::Image last =
        ds::ImageCodec::Resize(finished, Timelapse::kWidth, frames.back().image.height);
    // The limit leaves room for differences from scaling and encoding.
    EXPECT_LT(MeanDifference(frames.back().image, last), 4.0) << "ends on the finished painting";
    EXPECT_GT(MeanDifference(frames.front().image, last), MeanDifference(frames.back().image, last))
        << "and starts before it";
    loop.engine().LoadSceneNow("MenuScene");
}

TEST_F(PaintingReplayTest, PicturesWithoutAUsableLogAreRefusedBeforeAnythingIsBuilt) {
    ds::Image image(8, 8);
    const std::vector<std::uint8_t> plain = ds::ImageCodec::EncodePng(image);
    // Puts the text under the recipe keyword into a valid PNG, so the text is the one thing that
    // can be refused.
    const auto withText = [&](const std::string& text) {
        const auto png = ds::PngText::WithText(plain, GalleryManager::kRecipeKeyword, text);
        return std::string(png.begin(), png.end());
    };
    struct Case {
        const char* what;
        std::string png;
        const char* mentions;
    };
    // The truncated case keeps 20 bytes: the 8-byte PNG signature and the first 12 bytes of the
    // header chunk, which ends in the middle of its data.
    const Case cases[] = {
        {"a plain painting", std::string(plain.begin(), plain.end()), "no replay data"},
        {"a truncated file", std::string(plain.begin(), plain.begin() + 20), "truncated"},
        {"broken JSON", withText("{\"frames\": [1,"), "not valid JSON"},
        {"a log of the future", withText(R"({"format":1,"version":"99.0"})"), "newer version"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PaintingReplay::ReadLogFromPng(c.png, error)) << c.what;
        // Each case names a part of its message, so a refusal for the wrong reason fails as well.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(PaintingReplay::ReadLog(folder / "missing.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace game::test
