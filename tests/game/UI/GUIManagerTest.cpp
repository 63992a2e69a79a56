/*
 * Runs the level's GUI manager on a small hand-built tree and checks what it switches on, writes
 * and triggers. The fixture wires the objects the manager reaches through its public fields, with
 * a recording dialog in place of the real one and a counter in place of the artwork sound.
 * Animators report their triggers through callbacks, so a test counts animation starts without
 * looking at any motion. The end animation is a routine that the test starts on the loop's engine
 * and follows by stepping time.
 */
#include "game/UI/GUIManager.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Image.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Localization/Localization.h"
#include "game/UI/LevelCompleteDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Records what the HUD asks of the dialog.
class FakeDialog : public ds::Component, public LevelCompleteDialog {
public:
    std::shared_ptr<const ds::Image> image;
    std::function<void()> tap;
    float alpha = 1.0f;
    int shown = 0, hidden = 0;

    void SetArtworkImage(std::shared_ptr<const ds::Image> i) override { image = std::move(i); }
    void SetTapToContinueAction(std::function<void()> a) override { tap = std::move(a); }
    void SetImageAlpha(float a) override { alpha = a; }
    // An animated call adds 1 and a plain one 100, so a total of 2 after two calls proves that
    // both were animated.
    void Show(bool animate) override { shown += animate ? 1 : 100; }
    void Hide() override { ++hidden; }
};

class GUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Instance().SetCurrentLanguageId("en");
        // The scope holds waking back until it closes. The manager's fields are filled in after
        // AddComponent, yet the first test finds the dialog already hidden once without having
        // stepped the loop. Built outside a scope, the manager could wake before its references
        // are set.
        ds::Engine::ConstructionScope scope(loop.engine());
        ds::GameObject& root = ds::GameObject::Create("GUI");
        gui = &root.AddComponent<GUIManager>();
        gui->HUD = &ds::GameObject::Create("HUD", &root);
        // Starts inactive so that an active HUD in the first test can only be the work of waking.
        gui->HUD->SetActive(false);
        ds::GameObject& dialogObject = ds::GameObject::Create("Dialog", &root);
        dialog = &dialogObject.AddComponent<FakeDialog>();
        gui->levelCompleteDialog = &dialogObject;
        gui->congratulations = &ds::GameObject::Create("Congratulations", &root);
        banner = &gui->congratulations->AddComponent<ds::Animator>();
        gui->confetti = &ds::GameObject::Create("Confetti", &root);
        ds::GameObject& prompt = ds::GameObject::Create("LastLoops", gui->HUD.get());
        gui->LastLoopsObject = &prompt;
        gui->LastLoopsCounterText =
            &ds::GameObject::Create("Counter", &prompt).AddComponent<ds::Text>();
        gui->LastLoopsText = &ds::GameObject::Create("Text", &prompt).AddComponent<ds::Text>();
        promptAnimator = &ds::GameObject::Create("Pulse", &prompt).AddComponent<ds::Animator>();
        prompt.SetActive(false);
        ds::GameObject& models = ds::GameObject::Create("Models", &root);
        auto& set = models.AddComponent<PaintingModels3D>();
        set.Sneakers = &ds::GameObject::Create("Sneakers", &models);
        set.Bus = &ds::GameObject::Create("Bus", &models);
        gui->GuiPaintingModels3D = &set;
        gui->PlayArtworkSound = [this] { ++artworkSounds; };
    }
    // The time scale is static and the banner test sets it to 0; left there, it would slow down
    // whichever test runs next in the same process.
    void TearDown() override { ds::Time::SetTimeScale(1.0f); }

    ds::TestLoop loop;
    GUIManager* gui = nullptr;
    FakeDialog* dialog = nullptr;
    ds::Animator* banner = nullptr;
    ds::Animator* promptAnimator = nullptr;
    int artworkSounds = 0;
};

TEST_F(GUIManagerTest, WakingShowsTheHudAndHidesDialogBannerAndConfetti) {
    EXPECT_TRUE(gui->HUD->activeSelf());
    EXPECT_EQ(dialog->hidden, 1);
    EXPECT_FALSE(gui->congratulations->activeSelf());
    EXPECT_FALSE(gui->confetti->activeSelf());
    // Waking left the confetti off, so this call alone accounts for the change.
    gui->ShowConfetti();
    EXPECT_TRUE(gui->confetti->activeSelf());
}

TEST_F(GUIManagerTest, LastLoopsPromptShowsTheCountWithOneOrManyLoopsText) {
    int restarts = 0;
    // The animator sits on a child of the prompt, not on the prompt itself, and the manager still
    // has to reach it.
    promptAnimator->OnTrigger(GUIManager::kRestartTrigger, [&] { ++restarts; });
    struct Case {
        int left;
        const char* counter;
        const char* text;
    };
    for (const Case& c : {Case{1, "1", "Loop to go!"}, Case{3, "3", "Loops to go!"},
                          Case{10, "10", "Loops to go!"}}) {
        // Hidden again before each case, or the prompt left showing by the previous count would
        // satisfy the last check.
        gui->LastLoopsObject->SetActive(false);
        gui->PlayLastLoops(c.left);
        EXPECT_EQ(gui->LastLoopsCounterText->text, c.counter);
        EXPECT_EQ(gui->LastLoopsText->text, c.text);
        EXPECT_TRUE(gui->LastLoopsObject->activeSelf());
    }
    EXPECT_EQ(restarts, 3) << "every prompt restarts its animation";
}

TEST_F(GUIManagerTest, EndAnimationWaitsOneSecondShowsTheBannerAndEndsAfterThreeRealSeconds) {
    int complete = 0, completeLong = 0;
    banner->OnTrigger("complete", [&] { ++complete; });
    banner->OnTrigger("completeLong", [&] { ++completeLong; });
    for (const bool longVersion : {false, true}) {
        complete = completeLong = 0;
        // Switched on first, so the routine itself has to hide the banner when it starts.
        gui->congratulations->SetActive(true);
        ds::Time::SetTimeScale(0.0f);  // real time: the banner plays in a paused game too
        ds::RoutineHandle run = loop.engine().StartRoutine(gui->PlayEndAnimation(longVersion));
        loop.Step();
        EXPECT_FALSE(gui->congratulations->activeSelf());
        // Total time after the first step: at 0.9 s the banner is still hidden, at 1.1 s it is up,
        // at 2.9 s the routine still runs and at 3.1 s it is over. The three seconds therefore
        // include the one-second wait.
        loop.StepSeconds(0.9);
        EXPECT_FALSE(gui->congratulations->activeSelf());
        loop.StepSeconds(0.2);
        EXPECT_TRUE(gui->congratulations->activeSelf());
        EXPECT_EQ(complete, longVersion ? 0 : 1);
        EXPECT_EQ(completeLong, longVersion ? 1 : 0);
        loop.StepSeconds(1.8);
        EXPECT_TRUE(run.Running());
        loop.StepSeconds(0.2);
        EXPECT_FALSE(run.Running());
    }
}

TEST_F(GUIManagerTest, DialogTakesThePaintingAndA3dModelStandsInForIt) {
    struct Case {
        CanvasShape shape;
        bool modelShown;
    };
    for (const Case& c : {Case{CanvasShape::Heart, false}, Case{CanvasShape::Sneakers, true}}) {
        // Both cases share one fixture, so the HUD, the image alpha and the models go back to
        // their starting state before each.
        gui->HUD->SetActive(true);
        dialog->alpha = 1.0f;
        gui->GuiPaintingModels3D->HideAllCanvasShapes3D();
        auto painting = std::make_shared<ds::Image>(4, 4);
        int continued = 0;
        gui->ShowLevelCompleteDialog(painting, c.shape, [&] { ++continued; });
        EXPECT_FALSE(gui->HUD->activeSelf());
        EXPECT_EQ(dialog->image, painting);
        ASSERT_TRUE(dialog->tap);
        // Calls the stored action directly, as a tap on the dialog would, to show that the
        // caller's callback was passed through.
        dialog->tap();
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(gui->GuiPaintingModels3D->Sneakers->activeSelf(), c.modelShown);
        EXPECT_FALSE(gui->GuiPaintingModels3D->Bus->activeSelf());
        // A shape with a model gets alpha 0, which hides the flat painting behind it; the heart
        // has none and keeps the 1 set above.
        EXPECT_FLOAT_EQ(dialog->alpha, c.modelShown ? 0.0f : 1.0f);
    }
    EXPECT_EQ(dialog->shown, 2) << "shown animated each time";
    EXPECT_EQ(artworkSounds, 2);
}

TEST_F(GUIManagerTest, PauseButtonShowsPlayWhilePaused) {
    gui->PauseAndPlayButtonImage = &gui->HUD->AddComponent<ds::UIImage>();
    // The sprites differ only in size, 1 for play and 2 for pause, which is how the checks below
    // recognise them.
    gui->PlayIcon = ds::Sprite{nullptr, {0, 0}, {1, 1}, {1, 1}};
    gui->PauseIcon = ds::Sprite{nullptr, {0, 0}, {1, 1}, {2, 2}};
    gui->SetPauseAndPlayButtonIcon(true);
    EXPECT_EQ(gui->PauseAndPlayButtonImage->sprite->size.x, 1.0f);
    gui->SetPauseAndPlayButtonIcon(false);
    EXPECT_EQ(gui->PauseAndPlayButtonImage->sprite->size.x, 2.0f);
}

}  // namespace
}  // namespace game
