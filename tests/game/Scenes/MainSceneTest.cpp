#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintTuning.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/CanRig.h"
#include "game/Scenes/GameSystems.h"
#include "game/Scenes/MainScene.h"
#include "game/Scenes/MenuScene.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"
#include "game/Support/NVPManager.h"
#include "game/Support/RemoteConfigHelper.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/LoadingScene.h"
#include "game/UI/Menu.h"
#include "tests/game/Data/ProgressFixture.h"
#include "tests/game/Services/ServicesFixture.h"

namespace game::test {
namespace {

// The real scenes in a headless loop, with the data folder in the test's temporary folder.
class MainSceneTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ds::DataFolder::SetPath(folder);
        GalleryManager::DestroyInstance();
        LevelDataProvider::ReloadLevels();
        RemoteConfigHelper::ResetReadiness();
        ds::Random::InitState(7);
        AddGameSystems(loop.engine());
        RegisterMainScene(loop.engine());
        RegisterMenuScenes();
        loads = loop.engine().OnSceneLoaded.Subscribe(
            [this](const std::string& name) { loaded.push_back(name); });
    }
    void TearDown() override {
        loop.engine().LoadSceneNow("MenuScene");
        GalleryManager::DestroyInstance();
        LevelHandOff::Current().artWork.reset();
        LevelHandOff::Current().artWorkOnlyPaint.reset();
        // The start-up scene's services facade switches the log off.
        ds::Log::SetEnabled(true);
        ProgressFixture::TearDown();
    }

    ds::TestLoop loop;
    ds::Subscription loads;
    std::vector<std::string> loaded;
};

TEST_F(MainSceneTest, TheSceneWiresTheControllerToItsParts) {
    loop.engine().LoadSceneNow("MainScene");
    loop.Step(3);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->paintContainerObject, nullptr);
    EXPECT_NE(manager->loopCounter, nullptr);
    EXPECT_EQ(manager->loopCounter->painter.get(), manager->paintContainerObject->Painters.front());
    EXPECT_TRUE(manager->Wiring().TutorialArrowObject->activeSelf())
        << "first level: tutorial at once";
    EXPECT_FALSE(manager->Wiring().NewItemCanvas->activeSelf());
    EXPECT_FALSE(manager->Wiring().LevelCompleteDialogInstance->activeSelf());
    EXPECT_EQ(manager->Wiring().PaintItemPlaceholder->ChildCount(), 1u) << "the bucket skin";
    EXPECT_EQ(manager->Wiring().LevelText->text, "Level 1");
}

TEST_F(MainSceneTest, AutoplayFinishesTheFirstLevelSavesThePaintingAndOpensTheMenu) {
    loop.engine().LoadSceneNow("MainScene");
    std::ostringstream out;
    ASSERT_EQ(Autoplay::Run(loop.engine(), 1, out, {}, 120.0), 0) << out.str();

    ASSERT_EQ(Autoplay::Results().size(), 1u);
    const LevelResult& result = Autoplay::Results().front();
    EXPECT_EQ(result.levelNumber, 1);
    EXPECT_GE(result.loops, 2);
    EXPECT_GT(result.gameSeconds, 1.0);
    EXPECT_EQ(out.str().substr(0, 17), "level 1 (index 0)");
    EXPECT_EQ(ProgressHelper::Instance().CurrentLevel(), 1);
    EXPECT_TRUE(
        std::filesystem::exists(GalleryManager::Instance().GetImagePath(result.galleryId, false)));
    EXPECT_EQ(loaded.back(), "MenuScene");

    // The painting reached the menu and holds paint.
    ASSERT_TRUE(LevelHandOff::Current().artWorkOnlyPaint);
    const ds::Image& paint = *LevelHandOff::Current().artWorkOnlyPaint;
    int painted = 0;
    for (std::size_t i = 3; i < paint.pixels.size(); i += 4) painted += paint.pixels[i] > 128;
    EXPECT_GT(painted, 1000);
}

// A seeded autoplay run plays the same levels however long the disk takes: the menu follows
// the autoplay's tap on the level's dialog at once, even while the painting's file is still
// being written (here it takes 1.5 s), rather than after however many frames the disk needs.
TEST_F(MainSceneTest, AutoplayLeavesTheLevelOnItsTapHoweverSlowTheSave) {
    GalleryManager::Instance().onStep = [](GalleryManager::Step step) {
        if (step == GalleryManager::Step::FileStaged)
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    };
    loop.engine().LoadSceneNow("MainScene");
    long long dialog = -1;
    long long menu = -1;
    const auto watch = [&](long long frame) {
        GameManager* manager = GameManager::Instance();
        ds::GameObject* shown =
            manager ? manager->Wiring().LevelCompleteDialogInstance.get() : nullptr;
        const auto* view = shown ? shown->GetComponent<ArtworkUI>() : nullptr;
        if (dialog < 0 && view && view->IsShown())
            dialog = frame;
        if (menu < 0 && !loaded.empty() && loaded.back() == "MenuScene")
            menu = frame;
    };
    std::ostringstream out;
    const int status = Autoplay::Run(loop.engine(), 1, out, watch, 120.0);
    GalleryManager::Instance().onStep = nullptr;
    ASSERT_EQ(status, 0) << out.str();
    ASSERT_GE(dialog, 0);
    // The autoplay looks for the dialog every 0.25 s and taps 1.5 s after seeing it; the
    // scene changes at the end of the frame after.
    constexpr long long kLatestTap = (15 + 90) + 2;
    EXPECT_GT(menu, dialog);
    EXPECT_LE(menu - dialog, kLatestTap);
}

// Over every kind of 3D model the can comes to rest hanging straight on a taut rope, clear of
// the model's body.
TEST_F(MainSceneTest, TheCanHangsClearOfEachModel) {
    // Sneakers, four cars, bus, taxi, phone case, police car, T-shirt.
    for (const int index : {2, 14, 25, 42, 54, 59, 83, 90, 94, 120}) {
        SCOPED_TRACE(index);
        ProgressHelper::Instance().SetCurrentLevel(index);
        loop.engine().LoadSceneNow("MainScene");
        loop.StepSeconds(3.0);
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ds::RopeJointComponent* rope = manager->PaintCanJoint();
        ASSERT_NE(rope, nullptr);
        const glm::vec3 pivot = rope->transform().position() + rope->anchor();
        const glm::vec3 can = ds::GameObject::Find("PaintCan")->transform().position();
        EXPECT_NEAR(can.x, pivot.x, 0.02f);
        EXPECT_NEAR(can.z, pivot.z, 0.02f);
        EXPECT_NEAR(pivot.y - can.y, CanRig::kRopeLength + CanRig::kCanHalfHeight, 0.05f);
    }
}

TEST_F(MainSceneTest, StartUpOpensTheGameForANewPlayerAndTheMenuOtherwiseOnce) {
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        ProgressHelper::Instance().SetCurrentLevel(level);
        RemoteConfigHelper::ResetReadiness();
        loaded.clear();
        loop.engine().LoadSceneNow("LoadingScene");
        loop.StepSeconds(5.0);  // the remote time-out declares readiness
        RemoteConfigHelper::OnRemoteReady.Invoke(true);
        loop.Step(2);
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded[1], level == 0 ? "MainScene" : "MenuScene");
    }
}

TEST_F(MainSceneTest, RemoteSwitchesFromTheServicesReachTheCan) {
    const std::filesystem::path file = folder / "remote.json";
    for (const bool switched : {false, true}) {
        SCOPED_TRACE(switched);
        testing::WriteText(file,
                           switched ? R"({"rope_short": true, "enhanced_FTUE": true})" : "{}");
        // As the command line's --remote-config starts them, for an unattended run.
        ServicesFactory::Start("local", file, false);
        RemoteConfigHelper::ResetReadiness();
        ProgressHelper::Instance().SetCurrentLevel(0);
        loop.engine().LoadSceneNow("LoadingScene");
        loop.StepSeconds(2.0);  // the values arrive with the fetch, then the game scene opens
        loop.Step(3);
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_FLOAT_EQ(manager->PaintCanJoint()->anchor().y, switched ? -2.0f : -1.2f);
        EXPECT_EQ(PaintTuning::GetBool(PaintTuning::kEnhancedFtue, false), switched);
        // The next start makes a new facade, as a new process would.
        ds::GameObject::Destroy(NVPManager::Instance()->gameObject());
        loop.Step();
        ServicesSdk::Reset();
    }
}

// A level with a chooser reports its start from the chooser, the others from the game scene:
// each start once.
TEST_F(MainSceneTest, PlayFromTheMenuReportsEachLevelStartOnce) {
    struct Case {
        int index;
        std::vector<std::string> events;
    };
    ServicesFactory::Start("local", {}, false);
    for (const Case& c : {Case{2, {"vipLevelStarted", "optionalMissionStarted"}},
                          Case{3, {"missionStarted"}}, Case{1, {"missionStarted"}}}) {
        SCOPED_TRACE(c.index);
        std::filesystem::remove(folder / "analytics.jsonl");
        ProgressHelper::Instance().SetCurrentLevel(c.index);
        loop.engine().LoadSceneNow("MenuScene");
        loop.Step(2);
        auto* menu = ds::GameObject::Find("Canvas")->GetComponent<Menu>();
        ASSERT_NE(menu, nullptr);
        // Play, then the chooser's play button where the level has a chooser.
        menu->ShowPaintSelector();
        if (ds::GameObject* chooser = menu->ChooserUI.get();
            chooser && chooser->activeInHierarchy())
            chooser->FindChild("PlayButton")->GetComponent<ds::Button>()->onClick.Invoke();
        loop.StepSeconds(1.0);
        EXPECT_EQ(loaded.back(), "MainScene");
        std::vector<std::string> names;
        for (const auto& line : testing::ReadJsonLines(folder / "analytics.jsonl")) {
            const std::string name = line.value("name", "");
            if (name.find("tarted") != std::string::npos)
                names.push_back(name);
        }
        EXPECT_EQ(names, c.events);
        loop.Step(2);
    }
    ServicesSdk::Reset();
}

}  // namespace
}  // namespace game::test
