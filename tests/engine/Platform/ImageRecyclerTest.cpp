#include "engine/Platform/ImageRecycler.h"

#include <gtest/gtest.h>

#include <thread>

namespace ds {
namespace {

// Starts and ends with nothing kept, so no storage outlives the test.
class ImageRecyclerTest : public ::testing::Test {
protected:
    void SetUp() override { ImageRecycler::Clear(); }
    void TearDown() override { ImageRecycler::Clear(); }
};

// A picture's storage comes back once its last holder (on any thread) lets go, and serves the
// next picture that fits; nothing is handed out while a holder remains.
TEST_F(ImageRecyclerTest, StorageReturnsWhenTheLastHolderLetsGo) {
    std::shared_ptr<const Image> picture = ImageRecycler::Share(Image(64, 32));
    const std::uint8_t* storage = picture->pixels.data();
    std::shared_ptr<const Image> other = picture;
    picture.reset();
    EXPECT_EQ(ImageRecycler::KeptBytes(), 0u) << "still held";
    std::thread([held = std::move(other)]() mutable { held.reset(); }).join();
    EXPECT_EQ(ImageRecycler::KeptBytes(), 64u * 32u * 4u);

    std::vector<std::uint8_t> reused = ImageRecycler::Take(32 * 32 * 4);
    EXPECT_EQ(reused.data(), storage);
    EXPECT_TRUE(reused.empty());
    EXPECT_EQ(ImageRecycler::KeptBytes(), 0u);
}

// Kept storage too small for a picture goes before the picture's own is made, which has room
// for it; large rooms are whole MiB, so a 2000² canvas copy's storage takes a 2024² photograph.
TEST_F(ImageRecyclerTest, TooSmallStorageGoesAndNearSizesShareABlock) {
    ImageRecycler::Share(Image(64, 32)).reset();
    const std::vector<std::uint8_t> bigger = ImageRecycler::Take(64 * 33 * 4);
    EXPECT_TRUE(bigger.empty());
    EXPECT_GE(bigger.capacity(), 64u * 33u * 4u);
    EXPECT_EQ(ImageRecycler::KeptBytes(), 0u) << "the small one went";

    std::vector<std::uint8_t> canvas = ImageRecycler::Take(2000 * 2000 * 4);
    canvas.resize(2000 * 2000 * 4);
    const std::uint8_t* storage = canvas.data();
    Image copy;
    copy.pixels = std::move(canvas);
    ImageRecycler::Share(std::move(copy)).reset();
    const std::vector<std::uint8_t> photo = ImageRecycler::Take(2024 * 2024 * 4);
    EXPECT_EQ(photo.data(), storage);
}

// Only the larger storage is kept, and none above the limit.
TEST_F(ImageRecyclerTest, KeepsOneStorageOfBoundedSize) {
    ImageRecycler::Share(Image(16, 16)).reset();
    ImageRecycler::Share(Image(8, 8)).reset();
    EXPECT_EQ(ImageRecycler::KeptBytes(), 16u * 16u * 4u);
    ImageRecycler::Clear();
    Image huge;
    huge.pixels.reserve(ImageRecycler::kMaxKeptBytes + 1);
    ImageRecycler::Share(std::move(huge)).reset();
    EXPECT_EQ(ImageRecycler::KeptBytes(), 0u);
}

}  // namespace
}  // namespace ds
