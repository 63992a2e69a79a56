/*
 * Checks the share card from both sides: drawn with a render system, and left out when its
 * template can't be found. A synthetic two-stripe painting goes in, so a few sampled pixels tell
 * whether it was placed the right way up. The fixture points the share sheet, and in the second
 * test the asset root, into a temporary folder. These are process-wide settings, so it puts the
 * asset root and deployment settings back after each test.
 */
#include "game/Other/ShareImageGenerator.h"

#include "game/Data/DeploymentSettings.h"

#include "engine/Platform/Assets.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/ShareSheet.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Testing/TestLoop.h"
#include "tests/engine/Render/RenderTestContext.h"
#include "tests/game/Data/LogCapture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

namespace fs = std::filesystem;

// A painting of two stripes: coral above, teal below.
ds::Image Painting(int width, int height) {
    ds::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            // Integer division: at height 1572 rows 0 to 785 are coral and 786 onwards teal.
            const bool top = y < height / 2;
            p[0] = top ? 240 : 40;
            p[1] = top ? 110 : 170;
            p[2] = top ? 90 : 190;
            p[3] = 255;
        }
    }
    return image;
}

// A file that can't be opened gives an empty vector, so the caller's decode or comparison fails
// rather than this helper.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ShareImageGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "share-card-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ds::ShareSheet::SetFolder(folder / "Share");
        ShareImageGenerator::SetShareLink("https://store.example/dripswing");
    }
    void TearDown() override {
        ds::ShareSheet::SetFolder({});
        DeploymentSettings::SetCurrent(saved);
        ds::Assets::SetRoot(assets);
        fs::remove_all(folder);
    }

    fs::path folder;
    // Member initialisers run before SetUp, so this and saved hold the values from before the test
    // changed anything.
    fs::path assets = ds::Assets::Root();
    const DeploymentSettings saved = DeploymentSettings::Current();
    ds::TestLoop loop;
};

// The card, written to /tmp/dripswing_share_card.png for looking at: the template's size,
// the painting in the middle of its frame, the labels' ink above and below it.
TEST_F(ShareImageGeneratorTest, TheCardFramesThePaintingWithTheLabels) {
    ds::WindowOptions options;
    options.vsync = false;
    auto render = ds::RenderSystem::Create(options);
    ASSERT_TRUE(render) << "no GL context";
    // The engine owns the render system from here on; render is null afterwards.
    loop.engine().AddSystem(std::move(render));

    const std::optional<ds::Image> card =
        ShareImageGenerator::GenerateShareTexture(Painting(1086, 1572));
    ASSERT_TRUE(card);
    ds::test::WritePng(*card, "/tmp/dripswing_share_card.png");
    EXPECT_EQ(card->width, 1080);
    EXPECT_EQ(card->height, 1440);
    const auto at = [&](int x, int y) { return ds::test::PixelAt(*card, x, y); };
    EXPECT_TRUE(ds::test::Near(at(540, 560), {240, 110, 90, 255}, 6));   // upper half: coral
    EXPECT_TRUE(ds::test::Near(at(540, 900), {40, 170, 190, 255}, 6));   // lower half: teal
    EXPECT_TRUE(ds::test::Near(at(20, 1420), {255, 247, 238, 255}, 3));  // the background
    // The title and the game's name leave darker ink in their rows.
    const auto inkIn = [&](int top, int bottom) {
        // Samples every second pixel both ways and counts those with green below 160. The
        // background's green is 247, so it adds nothing; rows 50 to 170 give 60 × 440 = 26400
        // samples, of which over 200 must be dark.
        int ink = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = 100; x < 980; x += 2) ink += at(x, y).g < 160;
        return ink;
    };
    EXPECT_GT(inkIn(50, 170), 200);
    EXPECT_GT(inkIn(1350, 1430), 200);
}

TEST_F(ShareImageGeneratorTest, AMissingTemplateIsLoggedAndThePaintingIsSharedAlone) {
    // This subfolder is never created, so the template lookup has nothing to find.
    ds::Assets::SetRoot(folder / "no-assets");
    test::LogCapture log;
    const ds::Image painting = Painting(60, 90);
    EXPECT_FALSE(ShareImageGenerator::GenerateShareTexture(painting));
    EXPECT_TRUE(log.Contains("share card template 'ShareImageRenderer' is missing"));

    const auto shared = ShareImageGenerator::Share(painting);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->imageFile.filename(), "artwork.png");
    const auto image = ds::ImageCodec::DecodePng(ReadBytes(shared->imageFile));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 60);
    // PNG is lossless, so the bytes can be compared exactly, without the tolerance the drawn card
    // needs.
    EXPECT_EQ(image->pixels, painting.pixels);
    const auto text = ReadBytes(shared->textFile);
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "I made cool paintings in this game: https://store.example/dripswing");
}

}  // namespace
}  // namespace game
