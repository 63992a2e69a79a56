#include "engine/Render/Texture.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <cstdint>
#include <cstring>

namespace ds::test {
namespace {

using TextureUploadTest = RenderTest;

// Every byte different from its neighbours and from the same spot of another seed.
Image Numbered(int w, int h, int seed) {
    Image image(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] =
            static_cast<std::uint8_t>(i * 7 + i / 4093 + static_cast<std::size_t>(seed));
    return image;
}

// Pictures taller than one strip of the flipped upload come back as they went up: made from
// the picture, uploaded at a new size, and a region crossing strips with rows further apart
// than its width.
TEST_F(TextureUploadTest, LargePicturesGoUpInStripsUnchanged) {
    const Image picture = Numbered(1024, 700, 0);
    const auto made = Texture::FromImage(picture);
    EXPECT_EQ(made->ReadBack().pixels, picture.pixels) << "made from the picture";

    Texture resized(3, 2);
    resized.Upload(picture);
    EXPECT_EQ(resized.Width(), 1024);
    EXPECT_EQ(resized.ReadBack().pixels, picture.pixels) << "uploaded at a new size";

    const Image other = Numbered(1024, 700, 101);
    const int x = 8, y = 100, w = 992, h = 550;
    made->UpdateRegion(x, y, w, h, other.Row(y) + x * 4, other.width * 4);
    Image expected = picture;
    for (int row = y; row < y + h; ++row)
        std::memcpy(expected.Row(row) + x * 4, other.Row(row) + x * 4,
                    static_cast<std::size_t>(w) * 4);
    EXPECT_EQ(made->ReadBack().pixels, expected.pixels) << "a region";
}

}  // namespace
}  // namespace ds::test
