/*
 * Checks that images are encoded in the background and that results reach their callbacks through
 * the main thread queue, when the test drains it. Each test first empties that queue, which is
 * shared by the whole process, then starts encodes and waits for work to appear. The handle
 * returned by an encode must be kept for as long as the result is wanted, since dropping it
 * cancels the callback.
 */
#include "engine/Platform/AsyncImageEncoder.h"

#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace ds {
namespace {

using namespace std::chrono_literals;

// Fills the bytes with a repeatable, varying sequence that wraps at 256: byte 1 is 4, byte 57 is
// 252 and byte 58 is 0 again. Lost or overwritten pixels therefore show up in a comparison.
Image Pattern(int width, int height) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = static_cast<std::uint8_t>(i * 31 / 7);
    }
    return image;
}

// Polls without draining, so the callbacks are still pending on return. Gives false after 10 s, so
// a stuck encoder fails the test instead of hanging it.
bool WaitForQueued() {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (MainThreadQueue::Instance().Empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(AsyncImageEncoderTest, EncodesACopyAndDeliversOnTheDrain) {
    MainThreadQueue::Instance().Drain();
    AsyncImageEncoder encoder;
    Image image = Pattern(64, 40);
    const Image original = image;
    struct Result {
        int calls = 0;
        std::vector<std::uint8_t> bytes;
    };
    Result png, jpeg;
    auto pngHandle = encoder.Encode(image, ImageFormat::Png, [&](std::vector<std::uint8_t> b) {
        ++png.calls;
        png.bytes = std::move(b);
    });
    auto jpegHandle = encoder.Encode(image, ImageFormat::Jpeg, [&](std::vector<std::uint8_t> b) {
        ++jpeg.calls;
        jpeg.bytes = std::move(b);
    });
    // The caller may paint on right away: the encoder works on its own copy.
    std::fill(image.pixels.begin(), image.pixels.end(), 0);

    auto deadline = std::chrono::steady_clock::now() + 10s;
    // The two encodes may finish at different times, so one drain can deliver either or both; the
    // loop goes on until each has called back or time runs out.
    while ((png.calls == 0 || jpeg.calls == 0) && std::chrono::steady_clock::now() < deadline) {
        int before = png.calls + jpeg.calls;
        ASSERT_TRUE(WaitForQueued());
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(png.calls + jpeg.calls, before);  // nothing runs outside the drain
        MainThreadQueue::Instance().Drain();
    }
    EXPECT_EQ(png.calls, 1);
    EXPECT_EQ(jpeg.calls, 1);
    std::optional<Image> decoded = ImageCodec::DecodePng(png.bytes);
    ASSERT_TRUE(decoded);
    // PNG is lossless, so the pixels must match the copy taken before the image was cleared. JPEG
    // is lossy, so there just the width is compared.
    EXPECT_EQ(decoded->pixels, original.pixels);
    std::optional<Image> decodedJpeg = ImageCodec::DecodeJpeg(jpeg.bytes);
    ASSERT_TRUE(decodedJpeg);
    EXPECT_EQ(decodedJpeg->width, 64);
}

TEST(AsyncImageEncoderTest, CancelledEncodeCallsNobody) {
    MainThreadQueue::Instance().Drain();
    AsyncImageEncoder encoder;
    int calls = 0;
    {
        // Dropped before the worker gets to it or while it is queued for the main thread.
        auto first = encoder.Encode(Pattern(800, 800), ImageFormat::Png,
                                    [&](std::vector<std::uint8_t>) { ++calls; });
    }
    {
        auto second = encoder.Encode(Pattern(8, 8), ImageFormat::Png,
                                     [&](std::vector<std::uint8_t>) { ++calls; });
        // Holds the handle until the queue has something in it, so the drop comes between queueing
        // and draining.
        ASSERT_TRUE(WaitForQueued());
    }
    // Gives the worker time to finish what it had begun, so a callback that wrongly survived would
    // be run by the drain and counted.
    std::this_thread::sleep_for(50ms);
    MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace ds
