/*
 * Checks how StoreIcons makes, stores and reloads item pictures, for floors without graphics and
 * for a can skin with a render system. The fixture points the data folder at a new temporary
 * directory, so the tests neither see nor leave files in the usual one. Pictures are also held in
 * memory, so ForgetLoaded must come before a Picture call that is meant to go back to the disk.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/Platform/DataFolder.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/Looks/StoreIcons.h"

namespace game {
namespace {

class StoreIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "icons-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previous = ds::DataFolder::Path();
        ds::DataFolder::SetPath(folder);
        StoreIcons::ForgetLoaded();
    }
    // Memory and path are put back before the directory is deleted, so the next user of DataFolder
    // does not point at a removed folder.
    void TearDown() override {
        StoreIcons::ForgetLoaded();
        ds::DataFolder::SetPath(previous);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder, previous;
};

// The first call makes the picture and keeps it as a file; later runs read the file; a broken
// file is made again; another generator version's folder is cleared away.
TEST_F(StoreIconsTest, IconsAreKeptPerGeneratorVersionAndRemadeWhenUnreadable) {
    const std::filesystem::path old = folder / "StoreIcons" / "v0";
    std::filesystem::create_directories(old);
    // A file inside makes the old folder non-empty, so clearing it has to remove the contents too.
    std::ofstream(old / "floor3.png") << "stale";

    const ds::Image first = StoreIcons::Picture(StoreItemType::Floor, "floor3");
    ASSERT_EQ(first.width, StoreIcons::kSize);
    const std::filesystem::path file = StoreIcons::CacheFolder() / "floor3.png";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(old));

    StoreIcons::ForgetLoaded();
    EXPECT_EQ(StoreIcons::Picture(StoreItemType::Floor, "floor3").pixels, first.pixels);

    // Without forgetting the loaded picture next, the copy in memory would hide the broken file.
    std::ofstream(file, std::ios::trunc) << "not a picture";
    StoreIcons::ForgetLoaded();
    EXPECT_EQ(StoreIcons::Picture(StoreItemType::Floor, "floor3").pixels, first.pixels);

    // Names that could leave the folder are refused.
    EXPECT_TRUE(StoreIcons::Picture(StoreItemType::Floor, "../floor3").Empty());
}

// A skin's photograph is the model on a clear background; without graphics there is none.
TEST_F(StoreIconsTest, SkinIconsArePhotographsOnAClearBackground) {
    // Asked before a render system exists. The empty answer must not be remembered, since the same
    // name has to give a picture below.
    EXPECT_TRUE(StoreIcons::Picture(StoreItemType::Bucket, "bucket7_2").Empty());

    ds::TestLoop loop;
    ds::WindowOptions options;
    options.vsync = false;
    auto created = ds::RenderSystem::Create(options);
    ASSERT_TRUE(created);
    loop.engine().AddSystem(std::move(created));
    const ds::Image icon = StoreIcons::Picture(StoreItemType::Bucket, "bucket7_2");
    ASSERT_EQ(icon.width, StoreIcons::kSize);
    int clear = 0, red = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::uint8_t* p = icon.Row(y) + x * 4;
            clear += p[3] == 0 ? 1 : 0;
            // Red means fully opaque with a strong red channel and weak green and blue. Needing
            // both many clear and many red pixels rules out a blank picture as well as a filled
            // one.
            red += p[3] == 255 && p[0] > 150 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        }
    }
    EXPECT_EQ(icon.Row(0)[3], 0);
    EXPECT_GT(clear, icon.width * icon.height / 3);
    EXPECT_GT(red, icon.width * icon.height / 40);
    EXPECT_TRUE(std::filesystem::exists(StoreIcons::CacheFolder() / "bucket7_2.png"));
}

}  // namespace
}  // namespace game
