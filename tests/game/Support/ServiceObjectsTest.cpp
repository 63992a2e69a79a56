/*
 * Builds the persistent service objects twice and checks that the second call adds nothing. It
 * then measures the backdrop panel behind the banner, whose size and place must come out in screen
 * pixels.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Support/BackgroundController.h"
#include "game/Support/NVPManager.h"
#include "game/Support/ServiceObjects.h"
#include "tests/game/Services/ServicesFixture.h"

using namespace game;
using game::testing::ServicesTest;

namespace {

class ServiceObjectsTest : public ServicesTest {
protected:
    ServiceObjectsTest() {
        // The height is static and outlives each test, so it is cleared before and after to keep a
        // banner from one test out of the next.
        BackgroundController::backgroundLastHeight = 0;
        ds::Screen::SetSize(540, 960);
    }
    ~ServiceObjectsTest() override { BackgroundController::backgroundLastHeight = 0; }
};

TEST_F(ServiceObjectsTest, BuiltTwiceOneOfEachWithTheBackdropInPixelsUnderTheBanner) {
    ServicesSdk::Install(std::make_unique<LocalServices>(options));
    ServiceObjects::Create();
    NVPManager* facade = NVPManager::Instance();
    BackgroundController* backdrop = BackgroundController::Instance();
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(backdrop, nullptr);
    ServiceObjects::Create();
    StepSeconds(1.0);  // the banner shown on the facade's first frame has loaded
    EXPECT_EQ(NVPManager::Instance(), facade);
    EXPECT_EQ(BackgroundController::Instance(), backdrop);
    EXPECT_EQ(loop.engine().PersistentScene().RootObjects().size(), 4u);  // and LocalServices

    ds::GameObject* panel = backdrop->backgroundImage;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    auto* canvas = backdrop->gameObject().GetComponent<ds::Canvas>();
    // Sizes and positions are worked out by the layout pass, so it has to run before the rectangle
    // is read.
    canvas->Rebuild();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    const ds::Rect& rect = panel->GetComponent<ds::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(rect.Size().y, 70.0f);
    EXPECT_FLOAT_EQ(rect.Size().x, 540.0f);
    // A height of 70 centred on 25 reaches from -10 to 60, which covers a banner 50 high with 10
    // to spare on both sides.
    EXPECT_FLOAT_EQ(rect.Center().y, 25.0f);
}

}  // namespace
