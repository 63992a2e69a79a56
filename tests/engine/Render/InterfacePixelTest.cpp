#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

// The colour of one screen pixel (lower-left origin) in a captured frame.
glm::ivec4 PixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.Row(image.height - 1 - y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool IsRed(glm::ivec4 c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool IsBlue(glm::ivec4 c) {
    return c.b > 200 && c.r < 60 && c.g < 60;
}

}  // namespace

// A badge anchored top-right and a bar stretched along the bottom land where the anchors say
// on a portrait and a landscape window, through the whole drawing path.
TEST(InterfacePixels, AnchoredWidgetsLandWhereTheirAnchorsSay) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{540, 960}, Case{1200, 900}}) {
        TestLoop loop;
        WindowOptions options;
        options.width = c.width;
        options.height = c.height;
        options.vsync = false;
        auto created = RenderSystem::Create(options);
        ASSERT_TRUE(created);
        RenderSystem& render = loop.engine().AddSystem(std::move(created));

        Canvas& canvas = UIFactory::CreateCanvas("Canvas");
        UIImage& badge = UIFactory::CreateImage(canvas.gameObject(), "Badge", {1, 1}, {100, 100},
                                                Color{1, 0, 0, 1}, {-50, -50});
        RectTransform& bar = *UIFactory::CreateImage(canvas.gameObject(), "Bar", {0.5f, 0},
                                                     {100, 80}, Color{0, 0, 1, 1})
                                  .gameObject()
                                  .GetComponent<RectTransform>();
        bar.anchorMin = {0, 0};
        bar.anchorMax = {1, 0};
        bar.pivot = {0.5f, 0};
        bar.sizeDelta = {-40, 80};
        bar.SetAnchoredPosition({0, 0});
        (void)badge;

        render.CaptureNextFrame();
        loop.Step();
        ASSERT_TRUE(render.LastCapture());
        const Image& frame = *render.LastCapture();
        ASSERT_EQ(frame.width, Screen::Width());
        const float s = canvas.ScaleFactor();
        const int w = frame.width, h = frame.height;
        // Inside the badge near the top-right corner, and just outside its left edge.
        EXPECT_TRUE(IsRed(PixelAt(frame, w - 3, h - 3))) << c.width;
        EXPECT_TRUE(IsRed(PixelAt(frame, w - static_cast<int>(95 * s), h - 3))) << c.width;
        EXPECT_FALSE(IsRed(PixelAt(frame, w - static_cast<int>(105 * s), h - 3))) << c.width;
        // The bar spans the width less 20 reference units a side, 80 tall at the bottom.
        EXPECT_TRUE(IsBlue(PixelAt(frame, w / 2, 2))) << c.width;
        EXPECT_TRUE(IsBlue(PixelAt(frame, static_cast<int>(22 * s), static_cast<int>(78 * s))));
        EXPECT_FALSE(IsBlue(PixelAt(frame, static_cast<int>(18 * s), 2))) << c.width;
        EXPECT_FALSE(IsBlue(PixelAt(frame, w / 2, static_cast<int>(82 * s)))) << c.width;
    }
}
