/*
 * Loads the menu scene at every screen in EveryScreen() and has ExpectReadable check the layout of
 * the start screen and the claim screen. SetUp points the data folder at the test's folder,
 * applies the screen setting and registers the scenes, and OpenBefore then picks a level, loads
 * the menu and lets it run briefly. What the menu shows is steered through process-wide state: the
 * current level, LevelHandOff and StorageHealth. A test must therefore set these before
 * OpenBefore, and TearDown puts them back for the next case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/StorageHealth.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Managers/GalleryManager.h"
#include "game/Scenes/GameSystems.h"
#include "game/Scenes/MenuScene.h"
#include "game/Support/RemoteConfigHelper.h"
#include "game/UI/Menu.h"
#include "game/UI/StorageNotice.h"
#include "tests/engine/Render/RenderTestContext.h"
#include "tests/game/Data/ProgressFixture.h"
#include "tests/game/UI/LayoutCheck.h"

namespace game::test {
namespace {

// The menu scene itself, loaded at each screen of the table.
class MenuLayoutTest : public ProgressFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_NE(ds::test::SharedRenderContext().text, nullptr) << "no offscreen context";
        ProgressFixture::SetUp();
        ds::DataFolder::SetPath(folder);
        GalleryManager::DestroyInstance();
        LevelDataProvider::ReloadLevels();
        RemoteConfigHelper::ResetReadiness();
        screen = std::make_unique<ScreenSetting>(GetParam());
        AddGameSystems(loop.engine());
        RegisterMenuScenes();
    }
    void TearDown() override {
        ds::StorageHealth::Reset();
        LevelHandOff& handOff = LevelHandOff::Current();
        // The flag is cleared before the reload, so this last menu is not asked for the claim
        // screen; the pictures are released only after that load.
        handOff.showClaimScreen = false;
        loop.engine().LoadSceneNow("MenuScene");
        handOff.artWork.reset();
        handOff.artWorkOnlyPaint.reset();
        GalleryManager::DestroyInstance();
        screen.reset();
        ds::Log::SetEnabled(true);
        ProgressFixture::TearDown();
    }
    // Opens the start screen before the level at this index.
    Menu& OpenBefore(int index) {
        // The level has to be set before the load. The returned Menu belongs to the scene loaded
        // here, so use it only until the next load.
        ProgressHelper::Instance().SetCurrentLevel(index);
        loop.engine().LoadSceneNow("MenuScene");
        loop.StepSeconds(0.3);
        Menu* menu = ds::GameObject::Find("Canvas")->GetComponent<Menu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    std::unique_ptr<ScreenSetting> screen;
    ds::TestLoop loop;
};

// The start screen before a plain level (one start button) with a storage notice along the
// top, and before a VIP level (the video button over the skip button).
TEST_P(MenuLayoutTest, TheStartScreenIsReadable) {
    StorageNotice::Create();
    ds::StorageHealth::Report(ds::StorageProblem::ReadOnly, "test");
    Menu& normal = OpenBefore(3);
    ASSERT_TRUE(normal.NormalStartButtons->activeInHierarchy());
    ExpectReadable("normal level, notice");

    // Clears the reported problem, so the VIP layout is checked without it.
    ds::StorageHealth::Reset();
    Menu& vip = OpenBefore(2);
    ASSERT_TRUE(vip.VipStartButtons->activeInHierarchy());
    ExpectReadable("vip level");
}

// The claim screen after a level, once its no-thanks claim shows.
TEST_P(MenuLayoutTest, TheClaimScreenIsReadable) {
    LevelHandOff& handOff = LevelHandOff::Current();
    handOff.showClaimScreen = true;
    handOff.artWork = std::make_shared<const ds::Image>(ds::Image(108, 157));
    handOff.artWorkOnlyPaint = std::make_shared<const ds::Image>(ds::Image(64, 64));
    Menu& menu = OpenBefore(4);
    // With the 0.3 s from OpenBefore the menu has run 3.8 s by the time the no-thanks button is
    // expected.
    loop.StepSeconds(3.5);
    ASSERT_TRUE(menu.EndGameUI->activeInHierarchy());
    ASSERT_TRUE(menu.NoThanksButton->gameObject().activeInHierarchy());
    ExpectReadable("claim");
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest, ::testing::ValuesIn(EveryScreen()),
                         ScreenCaseName);

}  // namespace
}  // namespace game::test
