#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Transform.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/UI/LandscapeDock.h"
#include "game/UI/PulseAnimator.h"

namespace game {
namespace {

// A docked button that pulses keeps the dock's size as its resting size: in landscape it
// swings from 0.9, in portrait from 1, and never past resting + the pulse's amplitude.
TEST(LandscapeDockTest, APulsingButtonSwingsFromTheDockedSize) {
    struct Case {
        int width, height;
        float rest;
    };
    for (const Case& c : {Case{1280, 720, 0.9f}, Case{540, 960, 1.0f}}) {
        SCOPED_TRACE(c.width);
        ds::TestLoop loop;
        ds::Screen::SetSize(c.width, c.height);
        ds::GameObject& canvas = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        ds::RectTransform& button = ds::UIFactory::CreateRect(canvas, "Start", {0.5f, 0.0f},
                                                              {400.0f, 120.0f}, {0.0f, 200.0f});
        button.gameObject().AddComponent<PulseAnimator>().Scale = {0.04f, 0.04f};
        LandscapeDock& dock = canvas.AddComponent<LandscapeDock>();
        dock.Add(button, {1.0f, 0.0f}, {-520.0f, 215.0f}, 0.9f);
        float lowest = 10.0f, highest = 0.0f;
        for (int i = 0; i < 240; ++i) {
            loop.Step(1);
            const float s = button.transform().localScale().x;
            lowest = std::min(lowest, s);
            highest = std::max(highest, s);
        }
        EXPECT_GE(lowest, c.rest - 1e-4f);
        EXPECT_LE(highest, c.rest + 0.04f + 1e-4f);
        EXPECT_GT(highest - lowest, 0.01f);  // it still pulses
    }
    ds::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace game
