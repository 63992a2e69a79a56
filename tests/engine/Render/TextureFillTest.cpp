#include "engine/Render/RenderTarget.h"
#include "engine/Render/Texture.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

namespace ds::test {
namespace {

using TextureFillTest = RenderTest;

// A GPU fill stores exactly the bytes an upload of the same colour would, for every byte value
// in every channel, over texels that held something else.
TEST_F(TextureFillTest, StoresTheExactBytesOfEveryValue) {
    Image old(5, 3);
    for (std::size_t i = 0; i < old.pixels.size(); ++i)
        old.pixels[i] = static_cast<std::uint8_t>(i * 29);
    Texture texture(5, 3);
    for (int v = 0; v < 256; ++v) {
        texture.Upload(old);
        const std::array<std::uint8_t, 4> rgba = {
            static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
            static_cast<std::uint8_t>(v ^ 0x5A), static_cast<std::uint8_t>((v * 37) & 255)};
        texture.Fill(rgba);
        const Image back = texture.ReadBack();
        for (int i = 0; i < 5 * 3; ++i)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(back.pixels[static_cast<std::size_t>(i * 4 + c)], rgba[c])
                    << "value " << v << " channel " << c;
    }
}

// Filling leaves the drawing state as it found it: the bound target, its clear colour, the
// scissor and the colour mask.
TEST_F(TextureFillTest, LeavesTheDrawingStateAlone) {
    RenderTarget target(8, 8, false);
    target.Bind();
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);

    Texture texture(16, 16);
    texture.Fill({9, 8, 7, 6});

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), target.Framebuffer());
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.25f);
    EXPECT_FLOAT_EQ(clear[2], 0.75f);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], 3);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_FALSE(mask[1]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // The whole texture took the colour, whatever scissor and mask were set.
    EXPECT_EQ(PixelAt(texture.ReadBack(), 15, 15), glm::u8vec4(9, 8, 7, 6));
    RenderTarget::BindDefault(8, 8);
}

}  // namespace
}  // namespace ds::test
