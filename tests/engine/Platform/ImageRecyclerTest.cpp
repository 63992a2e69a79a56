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
// next picture that fits; nothing is handed out while a holder remains, nor too small a one.
TEST_F(ImageRecyclerTest, StorageReturnsWhenTheLastHolderLetsGo) {
    std::shared_ptr<const Image> picture = ImageRecycler::Share(Image(64, 32));
    const std::uint8_t* storage = picture->pixels.data();
    std::shared_ptr<const Image> other = picture;
    picture.reset();
    EXPECT_EQ(ImageRecycler::KeptBytes(), 0u) << "still held";
    std::thread([held = std::move(other)]() mutable { held.reset(); }).join();
    EXPECT_EQ(ImageRecycler::KeptBytes(), 64u * 32u * 4u);

    EXPECT_TRUE(ImageRecycler::Take(64 * 33 * 4).empty()) << "too small for this one";
    std::vector<std::uint8_t> reused = ImageRecycler::Take(32 * 32 * 4);
    EXPECT_EQ(reused.data(), storage);
    EXPECT_TRUE(reused.empty());
    EXPECT_EQ(ImageRecycler::KeptBytes(), 0u);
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
