#include "engine/Core/Screen.h"
#include "engine/UI/ScreenEdges.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

struct EdgesCase {
    const char* name;
    ScreenInsets device;
    float scale, topStrip, bottomStrip;
    CanvasInsets expected;
};

class ScreenEdgesTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSafeInsets({}); }
};

// Strips cover the top and bottom edges over a notch or gesture bar (the taller wins), never the
// sides; everything is divided by the canvas scale, which falls back to 1 when not positive.
TEST_F(ScreenEdgesTest, CoveredEdgesTakeTheTallerOfDeviceAndStrip) {
    const EdgesCase cases[] = {
        {"plain window", {}, 2.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"notch above the strip", {0, 88, 0, 0}, 2.0f, 40.0f, 0.0f, {0.0f, 44.0f, 0.0f, 0.0f}},
        {"strip above the notch", {0, 88, 0, 0}, 2.0f, 120.0f, 0.0f, {0.0f, 60.0f, 0.0f, 0.0f}},
        {"banner over gesture bar", {0, 0, 0, 34}, 2.0f, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f, 50.0f}},
        {"gesture bar over banner", {0, 0, 0, 34}, 0.5f, 0.0f, 20.0f, {0.0f, 0.0f, 0.0f, 68.0f}},
        {"sides keep the device's",
         {44, 0, 30, 0},
         2.0f,
         90.0f,
         90.0f,
         {22.0f, 45.0f, 15.0f, 45.0f}},
        {"no scale yet", {10, 20, 30, 40}, 0.0f, 0.0f, 0.0f, {10.0f, 20.0f, 30.0f, 40.0f}},
    };
    for (const EdgesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSafeInsets(c.device);
        const CanvasInsets got = CoveredEdges(c.scale, c.topStrip, c.bottomStrip);
        EXPECT_FLOAT_EQ(got.left, c.expected.left);
        EXPECT_FLOAT_EQ(got.top, c.expected.top);
        EXPECT_FLOAT_EQ(got.right, c.expected.right);
        EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
    }
}

}  // namespace
