/*
 * Puts the complete level HUD into each of its main states on every screen in the list and checks
 * that the texts can be read. Unlike a plain wiring test, it needs an offscreen render context,
 * and it uses the real artwork view behind the dialog adapter. One long test walks through the
 * states in sequence on a single HUD, so each block builds on what the previous one switched on or
 * off. Texts come from the localization table, with long ones picked where the space is tight.
 */
#include "game/UI/HudFactory.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/StorageHealth.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/GUIManager.h"
#include "game/UI/LevelCompleteDialog.h"
#include "game/UI/StorageNotice.h"
#include "tests/engine/Render/RenderTestContext.h"
#include "tests/game/UI/LayoutCheck.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using test::ExpectReadable;
using test::ScreenCase;

class HudLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        // Checked before anything else is set up, so a machine without a context fails with this
        // message and not somewhere in the layout.
        ASSERT_NE(ds::test::SharedRenderContext().text, nullptr) << "no offscreen context";
        std::string pattern = (fs::temp_directory_path() / "hud-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The helper is dropped before the preferences move to the new folder, so progress held
        // from an earlier test is not carried into this one.
        ProgressHelper::DestroyInstance();
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        // Applied before the HUD is created, because the factory should already find the screen of
        // this case.
        screen = std::make_unique<test::ScreenSetting>(GetParam());
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        hud = HudFactory::Create([this](ds::GameObject& holder) {
            artwork = &ArtworkUI::Create(holder);
            // The adapter presents the artwork view as the level-complete dialog, so the GUI
            // manager can drive it without knowing its type.
            holder.AddComponent<ArtworkDialogAdapter<ArtworkUI>>().view = artwork;
        });
        loop.Step();
    }
    void TearDown() override {
        ExitAppPopup::PauseSession = nullptr;
        ExitAppPopup::ResumeSession = nullptr;
        // The test reports a storage problem, which is shared state; resetting it keeps the notice
        // out of later tests, even when this one stops halfway.
        ds::StorageHealth::Reset();
        screen.reset();
        ProgressHelper::DestroyInstance();
        fs::remove_all(folder);
    }
    std::string Loc(const std::string& key) { return Localization::Instance().GetString(key); }
    std::string WithGoal(const std::string& key, int goal) {
        std::string s = Loc(key);
        // Replaces the three characters of the first placeholder with the number: "{0} loops" with
        // a goal of 12 becomes "12 loops". A text without a placeholder is returned unchanged.
        if (const auto at = s.find("{0}"); at != std::string::npos)
            s.replace(at, 3, std::to_string(goal));
        return s;
    }
    ds::Text& TextAt(ds::GameObject& root, const std::string& path) {
        // The path is relative to the given root and must lead to an object that carries a text.
        ds::GameObject* o = root.FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<ds::Text>();
    }

    fs::path folder;
    std::unique_ptr<test::ScreenSetting> screen;
    ds::TestLoop loop;
    HudRefs hud;
    ArtworkUI* artwork = nullptr;
};

// The level as it starts (a long level name, the goal, a storage notice along the top), near
// its end (the last-loops prompt and the extra-loops offer), the level-complete dialog, the
// unlock popup with the longest names and message, and the exit popup.
TEST_P(HudLayoutTest, EveryScreenOfTheLevelIsReadable) {
    StorageNotice::Create();
    // Reported after the notice exists and before the first check, so that both the play and
    // tutorial screens are measured with the notice showing.
    ds::StorageHealth::Report(ds::StorageProblem::ReadOnly, "test");
    hud.LevelText->text = Loc("game.crazyCoolLevel");
    hud.textCurrentLoops->text = "10";
    hud.textLoopsToMake->text = "12";
    hud.TutorialTextObject->text = WithGoal("game.tutorial.makeXLoops", 12);
    hud.TutorialArrowObject->SetActive(false);
    hud.AddLoopsForRVButton->SetActive(false);
    hud.SkipLoopsForRVButton->SetActive(false);
    loop.Step();
    ExpectReadable("play");

    hud.TutorialTextObject->text = WithGoal("game.tutorial.swipeToSwingAndMakeXLoops", 12);
    hud.TutorialArrowObject->SetActive(true);
    loop.Step();
    ExpectReadable("tutorial");
    // Every screen has room for the two lines at a size a player reads at arm's length; on
    // landscape the loops card has moved aside, which leaves the box the whole middle band.
    EXPECT_GE(test::DrawnPixels(*hud.TutorialTextObject), 16.0f);
    // The rest without the notice, which would move the popups' contents down.
    ds::StorageHealth::Reset();

    // Makes room for the end of the level: the tutorial and the fast-forward button go, and the
    // extra-loops offer takes over.
    hud.TutorialTextObject->gameObject().SetActive(false);
    hud.TutorialArrowObject->SetActive(false);
    hud.FastForwardButton->SetActive(false);
    hud.AddLoopsForRVButton->SetActive(true);
    hud.CompleteLoopsText->text = Loc("game.completeLoops");
    hud.gui->PlayLastLoops(3);
    loop.StepSeconds(0.6);
    ExpectReadable("last loops");

    // No painting and an empty action are enough, since only the dialog's texts are being
    // measured.
    hud.gui->ShowLevelCompleteDialog(nullptr, CanvasShape::Normal, [] {});
    loop.StepSeconds(1.0);
    ExpectReadable("level complete");

    // The popup stays open between the two names, so the second pass also covers changing its
    // texts while it is showing.
    for (const char* name : {"unlockItem.TangerineDream", "unlockItem.MidnightBlue"}) {
        hud.NewItemText->text = Loc("congratulations.newThicknessUnlocked");
        hud.UnlockItemName->text = Loc(name);
        TextAt(*hud.NewItemCanvas, "Congratulations/Title Container").text =
            Loc("congratulations.title");
        TextAt(*hud.NewItemCanvas, "Congratulations/Tap To Continue").text =
            Loc("congratulations.tapToContinue");
        hud.NewItemCanvas->SetActive(true);
        loop.StepSeconds(0.5);
        ExpectReadable(std::string("unlock ") + name);
    }

    // Closed first, so the unlock popup is not on screen together with the exit popup.
    hud.NewItemCanvas->SetActive(false);
    hud.ExitPopup->gameObject().SetActive(true);
    loop.StepSeconds(0.5);
    ExpectReadable("exit");
}

// Runs the whole walk once for each listed screen, with the screen's name in the test name so that
// a failure shows which one it was.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::ValuesIn(test::EveryScreen()),
                         test::ScreenCaseName);

}  // namespace
}  // namespace game
