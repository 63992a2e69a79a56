#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/Support/BackgroundController.h"
#include "game/UI/KeepAboveBanner.h"

namespace game {
namespace {

// A line anchored 150 units above the bottom edge: lifted clear of a banner where the banner
// would reach it, left where it is without one or where it is already clear.
TEST(KeepAboveBannerTest, ABottomLineClearsTheBanner) {
    struct Case {
        int width, height, banner;
        float y;
    };
    for (const Case& c :
         {Case{390, 900, 0, 150.0f}, Case{390, 900, 50, 76.0f / (390.0f / 1080.0f) + 55.0f},
          Case{1280, 720, 50, 76.0f / (720.0f / 1920.0f) + 55.0f}, Case{1080, 1920, 50, 150.0f}}) {
        SCOPED_TRACE(c.width);
        ds::TestLoop loop;
        ds::Screen::SetSize(c.width, c.height);
        BackgroundController::backgroundLastHeight = c.banner;
        ds::GameObject& canvas = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        ds::RectTransform& line = ds::UIFactory::CreateRect(canvas, "Line", {0.5f, 0.0f},
                                                            {900.0f, 110.0f}, {0.0f, 150.0f});
        line.gameObject().AddComponent<KeepAboveBanner>();
        loop.Step(2);
        EXPECT_NEAR(line.anchoredPosition().y, c.y, 0.5f);
    }
    BackgroundController::backgroundLastHeight = 0;
    ds::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace game
