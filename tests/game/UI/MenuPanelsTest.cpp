#include "game/UI/MenuPanels.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "tests/game/Sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using MenuPanelsTest = test::SoundFixture;

TEST_F(MenuPanelsTest, RegisteredFactoryFillsThePanelElseAStandInClosesThroughTheHost) {
    ds::Canvas& canvas = ds::UIFactory::CreateCanvas("Canvas");
    int closed = 0;
    MenuPanelHost host{nullptr, [&] { ++closed; }};
    MenuPanels::Register("TestPanel", [](ds::GameObject& panel, const MenuPanelHost&) {
        ds::UIFactory::CreateRect(panel, "Filled", {0.5f, 0.5f}, {10, 10});
    });
    ds::GameObject& filled = MenuPanels::Build("TestPanel", canvas.gameObject(), host);
    EXPECT_EQ(filled.name(), "TestPanel");
    EXPECT_NE(filled.FindChild("Filled"), nullptr);
    EXPECT_EQ(filled.FindChild("Panel/CloseButton"), nullptr);
    filled.SetActive(false);

    ds::GameObject& standIn = MenuPanels::Build("UnknownPanel", canvas.gameObject(), host);
    loop.Step();
    ds::GameObject* close = standIn.FindChild("Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    // The click goes to a screen position, so the layout is brought up to date before the button's
    // centre is read.
    canvas.Rebuild();
    loop.Click(close->GetComponent<ds::RectTransform>()->ScreenCenter());
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace game
