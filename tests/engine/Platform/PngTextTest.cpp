/*
 * Checks that PngText can store a text under a key inside a PNG and find it again, while
 * ImageCodec still decodes the same pixels. WithText builds the input for both tests, and Find
 * reports a status, the text and, on failure, a reason. The second test damages chosen bytes of a
 * good file to reach the different failures.
 */
#include "engine/Platform/PngText.h"

#include "engine/Platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace ds {
namespace {

std::vector<std::uint8_t> SmallPng() {
    Image image(5, 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i * 7);
    return ImageCodec::EncodePng(image);
}

// The limit bounds the text that Find may return; the default of 1 << 20 is one MiB.
PngText::Result FindIn(const std::vector<std::uint8_t>& png, std::size_t limit = 1 << 20) {
    return PngText::Find(png, "dripswing-replay", limit);
}

TEST(PngTextTest, TheTextRidesAlongAndOtherReadersStillSeeThePicture) {
    const std::vector<std::uint8_t> plain = SmallPng();
    const std::string text = R"({"frames":[1,2,3],"note":"ünïcode"})" + std::string(5000, 'x');
    const std::vector<std::uint8_t> png = PngText::WithText(plain, "dripswing-replay", text);
    // The 5000 repeated letters shrink to almost nothing, so growth under 200 bytes is only
    // possible if the text is stored compressed.
    EXPECT_LT(png.size(), plain.size() + 200) << "the text is compressed";

    const PngText::Result found = FindIn(png);
    ASSERT_EQ(found.status, PngText::Status::Found) << found.reason;
    EXPECT_EQ(found.text, text);
    EXPECT_EQ(PngText::Find(png, "other-key", 1 << 20).status, PngText::Status::Missing);

    const auto decoded = ImageCodec::DecodePng(png);
    const auto original = ImageCodec::DecodePng(plain);
    ASSERT_TRUE(decoded && original);
    EXPECT_EQ(decoded->pixels, original->pixels);
}

TEST(PngTextTest, BrokenFilesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> plain = SmallPng();
    const std::vector<std::uint8_t> good = PngText::WithText(plain, "dripswing-replay", "{}");
    // The chunk goes where IEND was; its data follows its length and type.
    const std::size_t chunkData = plain.size() - 12 + 8;
    // An IEND chunk takes 12 bytes: length, type and checksum of 4 each, without data. Going back
    // 12 finds where the new chunk starts, and 8 more skips its length and type.
    auto flipped = good;
    flipped[chunkData + 20] ^= 0x40;  // inside the compressed text: the checksum no longer fits
    auto truncated = good;
    truncated.resize(chunkData + 5);
    auto badMethod = good;
    // The keyword has 16 letters at offsets 0 to 15 and its zero terminator at 16, which puts the
    // method at 17 and the compressed text from 18 on.
    badMethod[chunkData + 17] = 1;  // compression method after the keyword's terminator

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        PngText::Status status;
        std::size_t limit;
    };
    const Case cases[] = {
        {"no chunk", plain, PngText::Status::Missing, 1 << 20},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a'}, PngText::Status::NotPng, 1 << 20},
        {"empty", {}, PngText::Status::NotPng, 1 << 20},
        {"a flipped bit", flipped, PngText::Status::Damaged, 1 << 20},
        {"cut inside the chunk", truncated, PngText::Status::NotPng, 1 << 20},
        {"unknown compression", badMethod, PngText::Status::Damaged, 1 << 20},
        {"more text than allowed",
         PngText::WithText(plain, "dripswing-replay", std::string(4096, 'a')),
         PngText::Status::TooLarge, 1000},
    };
    for (const Case& c : cases) {
        const PngText::Result r = FindIn(c.bytes, c.limit);
        EXPECT_EQ(r.status, c.status) << c.what;
        // Even a plain file without the chunk gets a reason, and each reason must fit on one line.
        EXPECT_FALSE(r.reason.empty()) << c.what;
        EXPECT_EQ(r.reason.find('\n'), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace ds
