/*
 * Checks ImageCodec on pictures generated in memory: encoding to PNG and JPEG, decoding either
 * from its bytes, and resizing. PNG must return the exact pixels, while JPEG is held only to a
 * mean error. Pixels are four bytes each in the order red, green, blue, alpha, row after row, and
 * the checks index the pixel vector on that basis. Bad input gives an empty result: no image from
 * Decode and no bytes from the encoders.
 */
#include "engine/Platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace ds {
namespace {

// The fixed seed makes a failure repeatable. Alpha is random too, so the round trip also covers
// colour stored under partly transparent pixels.
Image Noise(int width, int height, unsigned seed) {
    Image image(width, height);
    std::mt19937 random(seed);
    for (auto& byte : image.pixels) byte = static_cast<std::uint8_t>(random());
    return image;
}

Image Flat(int width, int height, std::array<std::uint8_t, 4> rgba) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgba[i % 4];
    return image;
}

// A smooth opaque gradient, the kind of content JPEG keeps close.
Image Gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            // Scaling by the width keeps the value below 255: at width 97 the last column gives 96
            // * 255 / 97 = 252.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 128;
            p[3] = 255;
        }
    }
    return image;
}

TEST(ImageCodecTest, PngRoundTripIsPixelExact) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 23}, std::pair{300, 2}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Image source = Noise(w, h, static_cast<unsigned>(w * 1000 + h));
        std::vector<std::uint8_t> png = ImageCodec::EncodePng(source);
        ASSERT_FALSE(png.empty());
        std::optional<Image> decoded = ImageCodec::Decode(png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_EQ(decoded->pixels, source.pixels);
    }
}

TEST(ImageCodecTest, DecodersRefuseBadBytes) {
    std::vector<std::uint8_t> png = ImageCodec::EncodePng(Noise(16, 16, 1));
    std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(Gradient(16, 16));
    std::vector<std::uint8_t> corrupted = png;
    corrupted[corrupted.size() / 2] ^= 0xff;  // inside the image data: its checksum fails
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {
             Case{"empty", {}},
             Case{"text", {'h', 'e', 'l', 'l', 'o'}},
             Case{"truncated png", std::vector<std::uint8_t>(png.begin(), png.begin() + 60)},
             Case{"corrupted png", corrupted},
             Case{"truncated jpeg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ImageCodec::Decode(c.bytes));
    }
    // A default Image has no pixels to encode, and the encoders answer with an empty vector.
    EXPECT_TRUE(ImageCodec::EncodePng(Image()).empty());
    EXPECT_TRUE(ImageCodec::EncodeJpeg(Image()).empty());
}

TEST(ImageCodecTest, JpegDecodesToTheSameSizeAndCloseColours) {
    Image source = Gradient(97, 61);
    std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(source);
    ASSERT_GT(jpeg.size(), 2u);
    // Every JPEG starts with the bytes FF D8. The size check above must come first, so that these
    // reads stay in range.
    EXPECT_EQ(jpeg[0], 0xff);
    EXPECT_EQ(jpeg[1], 0xd8);
    std::optional<Image> decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 97);
    EXPECT_EQ(decoded->height, 61);
    long error = 0;
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
        // JPEG stores no alpha, so each decoded pixel must come back opaque, and alpha is kept out
        // of the error sum.
        if (i % 4 == 3) {
            EXPECT_EQ(decoded->pixels[i], 255);
        } else {
            error += std::abs(decoded->pixels[i] - source.pixels[i]);
        }
    }
    // The sum covers 97 * 61 * 3 = 17751 colour values, which may differ by less than 3 levels on
    // average.
    EXPECT_LT(static_cast<double>(error) / (97 * 61 * 3), 3.0);
    // Higher quality costs bytes.
    EXPECT_GT(ImageCodec::EncodeJpeg(source, 95).size(), jpeg.size());
}

TEST(ImageCodecTest, ResizeToWidthKeepsTheAspectRatio) {
    Image resized = ImageCodec::ResizeToWidth(Gradient(1024, 768), 256);
    EXPECT_EQ(resized.width, 256);
    // The height follows the width: 768 * 256 / 1024 = 192.
    EXPECT_EQ(resized.height, 192);
    EXPECT_EQ(resized.pixels.size(), 256u * 192 * 4);
}

TEST(ImageCodecTest, ResizingAFlatColourKeepsIt) {
    using Rgba = std::array<std::uint8_t, 4>;
    // The last colour is the most delicate. Weighting it by its alpha and rounding to whole bytes
    // midway would turn 1 * 1 / 255 into 0 and lose it.
    for (Rgba colour : {Rgba{255, 255, 255, 255}, Rgba{12, 200, 77, 255}, Rgba{90, 10, 250, 128},
                        Rgba{1, 2, 3, 1}}) {
        // These sizes shrink both axes, stretch one while squeezing the other, and reduce
        // everything to a single pixel.
        for (auto [w, h] : {std::pair{256, 192}, std::pair{3000, 7}, std::pair{1, 1}}) {
            Image resized = ImageCodec::Resize(Flat(1024, 768, colour), w, h);
            ASSERT_EQ(resized.pixels.size(), static_cast<std::size_t>(w) * h * 4);
            EXPECT_EQ(resized.pixels, Flat(w, h, colour).pixels)
                << int(colour[0]) << "," << int(colour[3]) << " to " << w << "x" << h;
        }
    }
}

TEST(ImageCodecTest, ResizeInterpolatesBetweenPixelCentres) {
    Image source = Flat(2, 1, {0, 0, 0, 255});
    // Byte 4 is the red of the second pixel, so the source runs from black to red.
    source.pixels[4] = 255;
    Image wide = ImageCodec::Resize(source, 4, 1);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x) reds.push_back(wide.pixels[x * 4]);
    // Target centres map to source positions (x + 0.5) * 2 / 4 - 0.5, which are -0.25, 0.25, 0.75
    // and 1.25. The outer two are held at the edge pixels, and the inner two give 63.75 and
    // 191.25, rounded to 64 and 191.
    EXPECT_EQ(reds, (std::vector<int>{0, 64, 191, 255}));
}

TEST(ImageCodecTest, TransparentPixelsDoNotBleedIntoEdges) {
    // Left half opaque red, right half fully transparent black.
    Image source(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = source.Row(y) + x * 4;
            p[0] = 255;
            p[3] = 255;
        }
    }
    // Each target column covers 8 / 5 = 1.6 source columns. The middle one spans 3.2 to 4.8 and so
    // straddles the border at 4.
    Image resized = ImageCodec::Resize(source, 5, 3);
    bool sawEdge = false;
    for (std::size_t i = 0; i < resized.pixels.size(); i += 4) {
        // Colour has no meaning where nothing is visible, so fully transparent pixels are not
        // checked.
        if (resized.pixels[i + 3] == 0)
            continue;
        sawEdge |= resized.pixels[i + 3] < 255;
        // Red must stay full while alpha drops. A plain average would mix in the black of the
        // transparent half and darken the edge.
        EXPECT_EQ(resized.pixels[i], 255);
        EXPECT_EQ(resized.pixels[i + 1], 0);
    }
    // Without a partly transparent pixel the loop would have proved nothing about edges.
    EXPECT_TRUE(sawEdge);
}

}  // namespace
}  // namespace ds
