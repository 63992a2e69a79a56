/*
 * Drives a fast-forward toggle through its switches and checks its state, colours, sprite, scale
 * and events. The fixture builds a button with a child container by hand, gives the on and off
 * looks different values and logs each event as text, so a test can compare both the order and the
 * sender. One engine step closes the setup, before a test body runs. A shared check of the off
 * look serves both the start and the return to normal speed.
 */
#include "game/UI/FFWToggle.h"

#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/UIImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class FFWToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds::GameObject& button = ds::GameObject::Create("FastForwardButton");
        ds::GameObject& container = ds::GameObject::Create("FFWContainer", &button);
        background = &button.AddComponent<ds::UIImage>();
        icon = &container.AddComponent<ds::UIImage>();
        toggle = &button.AddComponent<FFWToggle>();
        toggle->ffwContainer = &container;
        toggle->buttonImage = background;
        toggle->ffwImage = icon;
        toggle->buttonColorOn = ds::Color{0, 0, 1, 1};
        toggle->buttonColorOff = ds::Color{1, 1, 1, 1};
        toggle->ffwColorOn = ds::Color{1, 1, 1, 1};
        toggle->ffwColorOff = ds::Color{0, 0, 1, 1};
        // The tests tell the two sprites apart by width alone, 7 for on and 3 for off, so the
        // first member can stay null.
        toggle->ffwSpriteOn = ds::Sprite{nullptr, {0, 0}, {1, 1}, {7, 7}};
        toggle->ffwSpriteOff = ds::Sprite{nullptr, {0, 0}, {1, 1}, {3, 3}};
        doubles = toggle->DoubleSpeed.Subscribe(
            [this](ds::GameObject& sender) { events.push_back("double:" + sender.name()); });
        normals = toggle->NormalSpeed.Subscribe(
            [this](ds::GameObject& sender) { events.push_back("normal:" + sender.name()); });
        loop.Step();
    }

    void ExpectOffLook() {
        EXPECT_FALSE(toggle->IsOn);
        EXPECT_EQ(toggle->ffwContainer->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(background->color, toggle->buttonColorOff);
        EXPECT_EQ(icon->color, toggle->ffwColorOff);
        // Guards the dereference below. A failure here leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(icon->sprite.has_value());
        EXPECT_EQ(icon->sprite->size.x, 3.0f);
    }

    ds::TestLoop loop;
    ds::UIImage* background = nullptr;
    ds::UIImage* icon = nullptr;
    FFWToggle* toggle = nullptr;
    std::vector<std::string> events;
    // Declared after the loop and the event log, so they are destroyed before both, while the
    // vector their handlers write to still exists.
    ds::Subscription doubles, normals;
};

TEST_F(FFWToggleTest, StartsOffAndTwoTogglesRaiseDoubleThenNormal) {
    ExpectOffLook();
    toggle->Toggle();
    EXPECT_TRUE(toggle->IsOn);
    EXPECT_EQ(toggle->ffwContainer->transform().localScale(), glm::vec3(0.92f, 0.92f, 1.0f));
    EXPECT_EQ(background->color, toggle->buttonColorOn);
    EXPECT_EQ(icon->sprite->size.x, 7.0f);
    toggle->Toggle();
    EXPECT_EQ(events,
              (std::vector<std::string>{"double:FastForwardButton", "normal:FastForwardButton"}));
    ExpectOffLook();
}

TEST_F(FFWToggleTest, SetNormalSpeedTurnsOffSilentlyAndADisabledToggleIgnoresEverything) {
    toggle->Toggle();
    toggle->SetNormalSpeed();
    ExpectOffLook();
    // The one event is the "double" from the first toggle.
    EXPECT_EQ(events.size(), 1u) << "no event for a forced switch-off";

    toggle->Toggle();
    toggle->SetEnabled(false);
    EXPECT_FALSE(toggle->IsToggleEnabled());
    toggle->SetNormalSpeed();
    EXPECT_TRUE(toggle->IsOn) << "a disabled toggle keeps its state";
    toggle->Toggle();
    EXPECT_TRUE(toggle->IsOn);
    // The second event comes from the toggle made before disabling; the one made while disabled
    // adds none.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(FFWToggleTest, TheSessionInterfaceSubscribesToBothSwitches) {
    FastForwardControl& control = *toggle;
    // Starts at the normal value, so a 5 can only come from the double-speed handler and the later
    // 2 only from the other one.
    float timeScale = 2.0f;
    auto fast = control.SubscribeDoubleSpeed([&] { timeScale = 5.0f; });
    auto normal = control.SubscribeNormalSpeed([&] { timeScale = 2.0f; });
    toggle->Toggle();
    EXPECT_EQ(timeScale, 5.0f);
    toggle->Toggle();
    EXPECT_EQ(timeScale, 2.0f);
}

}  // namespace
}  // namespace game
