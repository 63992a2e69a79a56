/*
 * Drives small UI and camera motion components through a simulated frame loop and checks the
 * transform, alpha or lifetime they leave behind. Pointer handlers are called directly, while
 * timed effects advance by stepping the loop. Several tests change the global time scale to tell
 * real time from game time.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Animator.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/PointerListener.h"
#include "game/Utils/DestroyWithDelay.h"
#include "game/UI/MenuTransition.h"
#include "game/UI/ScaleButton.h"
#include "game/UI/ScaleButtonAnimator.h"
#include "game/Utils/ScreenShake.h"
#include "game/UI/SlideToScreen.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class MotionHelpersTest : public ::testing::Test {
protected:
    // The time scale is global, so a test that pauses or speeds up the game would otherwise pass
    // its scale on to the next one.
    void TearDown() override { ds::Time::SetTimeScale(1.0f); }
    ds::TestLoop loop;
};

TEST_F(MotionHelpersTest, ScaleButtonGrowsWhileHeldHandsThePressOnAndRestoresWhenHidden) {
    ds::GameObject& list = ds::GameObject::Create("List");
    auto& listPresses = list.AddComponent<ds::PointerListener>();
    int downs = 0, ups = 0, raised = 0;
    auto d = listPresses.onDown.Subscribe([&](const ds::PointerEventData&) { ++downs; });
    auto u = listPresses.onUp.Subscribe([&](const ds::PointerEventData&) { ++ups; });
    ds::GameObject& item = ds::GameObject::Create("Item", &list);
    item.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& button = item.AddComponent<ScaleButton>();
    auto r = button.PointerDown.Subscribe([&](ds::Component&) { ++raised; });
    loop.Step();

    button.OnPointerDown({});
    // The press multiplies the scale the object already had by 1.1 on each axis checked: x goes
    // from 2.0 to 2.2 and z from 1.0 to 1.1.
    EXPECT_FLOAT_EQ(item.transform().localScale().x, 2.2f);
    EXPECT_FLOAT_EQ(item.transform().localScale().z, 1.1f);
    EXPECT_EQ(downs, 1) << "the enclosing list still sees the press";
    EXPECT_EQ(raised, 1);
    button.OnPointerUp({});
    EXPECT_FLOAT_EQ(item.transform().localScale().x, 2.0f);
    EXPECT_EQ(ups, 1);

    button.OnPointerDown({});
    // No pointer-up is sent here, so hiding the object must itself undo the enlargement; otherwise
    // the button would come back oversized.
    item.SetActive(false);
    EXPECT_FLOAT_EQ(item.transform().localScale().x, 2.0f) << "hidden while pressed";
}

TEST_F(MotionHelpersTest, AnimatorButtonHoldsTapWhilePressed) {
    ds::GameObject& object = ds::GameObject::Create("Vip");
    auto& animator = object.AddComponent<ds::Animator>();
    auto& button = object.AddComponent<VipButtonStopAnimationWhenClicked>();
    loop.Step();
    button.OnPointerDown({});
    EXPECT_TRUE(animator.GetBool("Tap"));
    button.OnPointerUp({});
    EXPECT_FALSE(animator.GetBool("Tap"));
}

TEST_F(MotionHelpersTest, SlideStartsOffsetOvershootsAndSettlesAgainOnEveryShow) {
    EXPECT_FLOAT_EQ(SlideToScreen::ElasticInOut(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SlideToScreen::ElasticInOut(1.0f), 1.0f);
    EXPECT_NEAR(SlideToScreen::ElasticInOut(0.5f), 0.5f, 1e-5f);

    ds::GameObject& panel = ds::GameObject::Create("Panel");
    // Inactive while it is set up, so that the offset is in place before activation starts the
    // slide.
    panel.SetActive(false);
    panel.transform().SetLocalPosition({100.0f, 50.0f, 0.0f});
    panel.AddComponent<SlideToScreen>().offsetX = 800.0f;
    ds::Time::SetTimeScale(2.0f);  // the slide keeps its 1.3 s at any game speed
    panel.SetActive(true);
    // The offset is subtracted from the resting x, 100 - 800 = -700, and applied on activation,
    // before a frame has run.
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, -700.0f);
    float maxX = -1e9f;
    for (int i = 0; i < 90; ++i) {
        loop.Step();
        // This is the 31st step, about 0.5 s at 60 steps a second. If the doubled time scale
        // counted, the slide would be about 1 s into its 1.3 s and past the midpoint.
        if (i == 30) {
            EXPECT_LT(panel.transform().localPosition().x, 0.0f) << "still on its way at 0.5 s";
        }
        maxX = std::max(maxX, panel.transform().localPosition().x);
        EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 50.0f);
    }
    EXPECT_GT(maxX, 100.5f) << "the elastic ease overshoots";
    // Ninety steps are about 1.5 s, enough for the 1.3 s slide to end at the resting x.
    EXPECT_NEAR(panel.transform().localPosition().x, 100.0f, 1.0f);

    panel.SetActive(false);
    panel.SetActive(true);
    loop.Step();
    EXPECT_LT(panel.transform().localPosition().x, -600.0f) << "slides in again from the left";
}

TEST_F(MotionHelpersTest, MenuTransitionFadesInOverItsDurationEvenInAPausedGame) {
    ds::Time::SetTimeScale(0.0f);
    ds::GameObject& panel = ds::GameObject::Create("Panel");
    auto& group = panel.AddComponent<ds::CanvasGroup>();
    panel.AddComponent<MenuTransition>();
    // Alpha drops to zero as soon as the component is added, so the panel does not flash at full
    // opacity before the first frame.
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    loop.Step(1, 0.05);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    // Brings the total to 0.3 s of real time, by which the fade must be complete although game
    // time stands still.
    loop.Step(5, 0.05);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(MotionHelpersTest, ScreenShakeJoltsForOneFrameAroundTheFirstPosition) {
    ds::GameObject& camera = ds::GameObject::Create("Camera");
    camera.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& shake = camera.AddComponent<ScreenShake>();
    shake.strength = 0.5f;
    loop.Step();
    // Repeated shakes must return to exactly the same point; an offset left over from one round
    // would add up over the next.
    for (int i = 0; i < 5; ++i) {
        shake.ShakeScreen();
        loop.Step();
        EXPECT_EQ(camera.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f))
            << "back at rest after the frame";
    }
    shake.ShakeScreen();
    // Read before stepping, because ShakeScreen moves the camera at once and the next frame puts
    // it back. Each axis moves between 0 and strength, so not in the negative direction.
    const glm::vec3 offset = camera.transform().localPosition() - glm::vec3(1.0f, 2.0f, 3.0f);
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(offset[a], 0.0f);
        EXPECT_LE(offset[a], 0.5f);
    }
}

TEST_F(MotionHelpersTest, DestroyWithDelayCountsRealTimeAndZeroKeepsTheObject) {
    ds::Time::SetTimeScale(0.0f);
    ds::GameObject& popup = ds::GameObject::Create("AdNotReady");
    popup.AddComponent<DestroyWithDelay>().DestroyTimeout = 0.5f;
    ds::GameObject& kept = ds::GameObject::Create("Kept");
    kept.AddComponent<DestroyWithDelay>().DestroyTimeout = 0.0f;
    // A handle that can be asked whether the object is gone; the popup reference itself must not
    // be used after destruction.
    auto popupAlive = popup.Alive();
    loop.StepSeconds(0.4);
    EXPECT_FALSE(popupAlive.expired());
    popup.SetActive(false);  // hiding does not cancel the end
    // 0.4 s and 0.2 s make 0.6 s, past the 0.5 s timeout, with the time scale at zero and the
    // popup hidden for the last part.
    loop.StepSeconds(0.2);
    EXPECT_TRUE(popupAlive.expired());
    EXPECT_NE(ds::GameObject::Find("Kept"), nullptr);
}

}  // namespace
}  // namespace game
