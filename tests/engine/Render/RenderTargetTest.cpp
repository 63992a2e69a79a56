#include "engine/Render/RenderTarget.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <epoxy/gl.h>

namespace ds::test {
namespace {

using RenderTargetTest = RenderTest;

// Deleting a target drawn into (which moves the driver on to the window's framebuffer) leaves
// the binding and the scissor as they were set, and the next target draws as before.
TEST_F(RenderTargetTest, DeletingATargetLeavesTheDrawingStateAlone) {
    RenderTarget other(8, 8, false);
    {
        RenderTarget target(64, 64, true);
        target.Clear({0.2f, 0.4f, 0.6f, 1.0f});
        EXPECT_EQ(PixelAt(target.ReadBack(), 5, 5), glm::u8vec4(51, 102, 153, 255));
        other.Bind();
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 2, 3, 4);
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), other.Framebuffer());
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[1], 2);
    EXPECT_EQ(box[3], 4);
    glDisable(GL_SCISSOR_TEST);

    other.Clear({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(PixelAt(other.ReadBack(), 7, 7), glm::u8vec4(255, 0, 0, 255));
    RenderTarget::BindDefault(8, 8);
}

}  // namespace
}  // namespace ds::test
