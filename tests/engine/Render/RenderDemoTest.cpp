#include "engine/Render/RenderDemo.h"

#include "tests/engine/Render/RenderTestContext.h"

#include <set>

namespace ds::test {

using RenderDemoTest = RenderTest;

// The sample frame draws the whole path; written to /tmp so it can be looked at.
TEST_F(RenderDemoTest, DemoFrameShowsSceneAndText) {
    Image frame = RenderDemoFrame(renderer(), text(), 540, 960);
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_TRUE(WritePng(frame, "/tmp/dripswing_render_demo.png"));
    // A real picture has many colours, not a cleared background.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4 * 37) {
        colours.insert(frame.pixels[i] | frame.pixels[i + 1] << 8 | frame.pixels[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(renderer().Stats().meshes, 4);
    EXPECT_EQ(renderer().Stats().particles, 300);
}

}  // namespace ds::test
