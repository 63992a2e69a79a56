/*
 * Shares a generated picture and a text, then reads the results back from disk and from the
 * clipboard. The target folder is a process-wide setting: an empty one means Share inside the data
 * folder. Each test therefore sets it before sharing, and those that choose a folder clear it
 * again before they end.
 */
#include "engine/Platform/ShareSheet.h"

#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "tests/engine/Platform/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ds {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the same picture on every call, so a decoded file can be compared with a fresh one.
Image Painting() {
    Image image(40, 30);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // The cast wraps at 256: byte 20 is 260, stored as 4. Since 13 is odd, the pattern repeats
        // only after 256 bytes, so shifted or swapped bytes show up.
        image.pixels[i] = static_cast<std::uint8_t>(i * 13);
    }
    return image;
}

TEST(ShareSheetTest, WritesArtworkAndTextIntoTheDataFoldersShareFolder) {
    test::TempFolder data;
    DataFolder::SetPath(data.path);
    ShareSheet::SetFolder("");
    const std::string text = "I made cool paintings in this game: https://example.com/app";

    // Twice: a second share replaces the first.
    for (int round = 0; round < 2; ++round) {
        std::optional<ShareResult> result = ShareSheet::Share(Painting(), text);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->folder, data.path / "Share");
        EXPECT_EQ(result->imageFile, data.path / "Share" / "artwork.png");
        EXPECT_EQ(ReadAll(result->textFile), text);
        std::string png = ReadAll(result->imageFile);
        auto decoded = ImageCodec::DecodePng(
            std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixels, Painting().pixels);
    }
    // Exactly two entries after two rounds: the second share overwrote both files and left no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path / "Share"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(ShareSheetTest, UsesTheChosenFolderAndRefusesAnEmptyImage) {
    test::TempFolder chosen;
    ShareSheet::SetFolder(chosen.path / "out");
    std::optional<ShareResult> result = ShareSheet::Share(Painting(), "hello");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->folder, chosen.path / "out");
    EXPECT_TRUE(std::filesystem::exists(chosen.path / "out" / "artwork.png"));
    // Without a video subsystem the clipboard is skipped, and the share still succeeds.
    EXPECT_EQ(result->textOnClipboard, SDL_WasInit(SDL_INIT_VIDEO) != 0);

    EXPECT_FALSE(ShareSheet::Share(Image(), "hello"));
    ShareSheet::SetFolder("");
}

TEST(ShareSheetTest, PutsTheTextOnTheClipboardWhenVideoIsUp) {
    // A machine without a usable display cannot offer a clipboard, so the test is skipped there
    // instead of failing.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << SDL_GetError();
    test::TempFolder chosen;
    ShareSheet::SetFolder(chosen.path);
    std::optional<ShareResult> result = ShareSheet::Share(Painting(), "clip me");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->textOnClipboard);
    // SDL returns an allocated copy that the caller owns, so it must be released with SDL_free.
    char* clipboard = SDL_GetClipboardText();
    EXPECT_STREQ(clipboard, "clip me");
    SDL_free(clipboard);
    ShareSheet::SetFolder("");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace ds
