/*
 * Checks how a controller shows, resizes and moves its backdrop when the banner height event
 * fires, and how a later controller picks up the last height. The tests invoke the event directly,
 * so no ad services are needed. The last height, the event and the current instance are shared by
 * all controllers, which makes the order of creation and destruction matter.
 */
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/RectTransform.h"
#include "game/Services/NVPBanners.h"
#include "game/Support/BackgroundController.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class BackgroundControllerTest : public ::testing::Test {
protected:
    // The height is static and outlives a test, so it is cleared on both sides to keep one test's
    // banner out of the next.
    BackgroundControllerTest() { BackgroundController::backgroundLastHeight = 0; }
    ~BackgroundControllerTest() override { BackgroundController::backgroundLastHeight = 0; }

    // A controller whose backdrop starts hidden at height 300, x 40, y 99.
    BackgroundController& Create() {
        BackgroundController* created = nullptr;
        // The panel is wired up inside the callback because the controller is expected to have
        // applied the last height by the time Create returns.
        ds::GameObject::Instantiate(
            [&](ds::GameObject& root) {
                auto& panel = ds::GameObject::Create("Backdrop", &root);
                auto& rect = panel.AddComponent<ds::RectTransform>();
                rect.sizeDelta = {1080.0f, 300.0f};
                rect.SetAnchoredPosition({40.0f, 99.0f});
                panel.SetActive(false);
                created = &root.AddComponent<BackgroundController>();
                created->backgroundImage = &panel;
            },
            nullptr, "BackgroundController");
        return *created;
    }

    ds::TestLoop loop;
};

TEST_F(BackgroundControllerTest, BackdropFollowsTheBannerHeight) {
    BackgroundController& controller = Create();
    ds::RectTransform* rect = controller.backgroundRect();
    ASSERT_NE(rect, nullptr);
    struct Case {
        int banner;
        float height;
        float y;
    };
    // A visible banner gives height + 20 and half the height as y: 50 becomes 70 and 25. Zero
    // gives 0, not 20, and the 90 after it shows that the backdrop grows back.
    for (const Case& c : {Case{50, 70.0f, 25.0f}, Case{0, 0.0f, 0.0f}, Case{90, 110.0f, 45.0f}}) {
        SCOPED_TRACE(c.banner);
        // Hidden again for each row, so that the event itself must show the backdrop, even at
        // height 0.
        controller.backgroundImage->SetActive(false);
        NVPBanners::OnStatusChangeEvent.Invoke(c.banner);
        EXPECT_TRUE(controller.backgroundImage->activeSelf());
        EXPECT_EQ(rect->sizeDelta, glm::vec2(1080.0f, c.height));
        EXPECT_EQ(rect->anchoredPosition(), glm::vec2(40.0f, c.y));
        EXPECT_EQ(BackgroundController::backgroundLastHeight, c.banner);
    }
}

TEST_F(BackgroundControllerTest, ANewControllerTakesTheLastHeightASecondOneLeaves) {
    // A height reported to an earlier controller is applied by the next one at once.
    BackgroundController& earlier = Create();
    NVPBanners::OnStatusChangeEvent.Invoke(50);
    ds::GameObject::Destroy(earlier.gameObject());
    // Destruction completes at the end of the frame; until then the old instance could still be in
    // place.
    loop.Step(1);
    EXPECT_EQ(BackgroundController::Instance(), nullptr);
    BackgroundController& first = Create();
    EXPECT_EQ(BackgroundController::Instance(), &first);
    // No new event was sent: 70 comes from the stored 50 plus 20.
    EXPECT_EQ(first.backgroundRect()->sizeDelta.y, 70.0f);
    EXPECT_EQ(&first.gameObject().scene(), &loop.engine().PersistentScene());

    BackgroundController& second = Create();
    EXPECT_TRUE(second.gameObject().IsDestroyed());  // removed at the end of this frame
    loop.Step(1);
    EXPECT_EQ(BackgroundController::Instance(), &first);
    NVPBanners::OnStatusChangeEvent.Invoke(0);
    EXPECT_EQ(first.backgroundRect()->sizeDelta.y, 0.0f);
    // The two destroyed controllers must have unsubscribed, leaving just the surviving one.
    EXPECT_EQ(NVPBanners::OnStatusChangeEvent.SubscriberCount(), 1u);
}

}  // namespace
