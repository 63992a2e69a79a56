#include <gtest/gtest.h>

#include "game/Game/KeepCanvasInView.h"

namespace game::test {
namespace {

TEST(KeepCanvasInViewTest, NarrowScreensOpenTheViewSoTheWidthStays) {
    struct Case {
        float aspect;
        float fov;
    };
    // 9:16 and anything wider keep the base angle; 390x900 and 9:21 open it.
    for (const Case& c :
         {Case{9.0f / 16.0f, 52.0f}, Case{16.0f / 9.0f, 52.0f}, Case{3.0f / 4.0f, 52.0f},
          Case{390.0f / 900.0f, 64.7f}, Case{9.0f / 21.0f, 65.3f}, Case{0.0f, 52.0f}}) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(KeepCanvasInView::FieldOfView(52.0f, c.aspect), c.fov, 0.1f);
    }
}

}  // namespace
}  // namespace game::test
