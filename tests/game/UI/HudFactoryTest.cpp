/*
 * Builds the whole HUD through its factory and checks that the result is wired, responds to taps
 * and animates, without a graphics device. The fixture hands the factory a callback that adds a
 * dialog doing almost nothing, because the dialog's own content is not under test here. Tests then
 * work through the returned references: they click at computed screen positions, step simulated
 * time and look at scales, texts and active flags. A separate test reads the alpha of the
 * generated icon shapes straight from their pixels and needs no HUD.
 */
#include "game/UI/HudFactory.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Game/LoopCounter.h"
#include "game/UI/Confetti.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/FFWToggle.h"
#include "game/UI/GUIManager.h"
#include "game/UI/LevelCompleteDialog.h"
#include "game/UI/RoundedSprite.h"
#include "game/Utils/UIUtils.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class NullDialog : public ds::Component, public LevelCompleteDialog {
public:
    int shown = 0;
    void SetArtworkImage(std::shared_ptr<const ds::Image>) override {}
    void SetTapToContinueAction(std::function<void()>) override {}
    void SetImageAlpha(float) override {}
    void Show(bool) override { ++shown; }
    void Hide() override {}
};

class HudFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set before the HUD is created, so the tree is built and later clicked at the
        // same 540 by 960.
        ds::Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        hud = HudFactory::Create([](ds::GameObject& holder) { holder.AddComponent<NullDialog>(); });
        loop.Step();
    }
    void TearDown() override {
        // These hooks are static, and the exit popup test stores lambdas that refer to its local
        // counters. Left in place, they would be called after those counters are gone.
        ExitAppPopup::PauseSession = nullptr;
        ExitAppPopup::ResumeSession = nullptr;
    }
    glm::vec2 CenterOf(ds::GameObject& o) {
        // Rebuilding first makes the returned centre match the current layout, which a popup
        // switched on a moment ago may have changed.
        hud.canvas->Rebuild();
        return o.GetComponent<ds::RectTransform>()->ScreenCenter();
    }

    ds::TestLoop loop;
    HudRefs hud;
};

TEST_F(HudFactoryTest, BuildsTheWholeTreeWithEveryReferenceWired) {
    ASSERT_NE(hud.gui, nullptr);
    for (const void* ref :
         {(const void*)hud.LevelText, (const void*)hud.CompleteLoopsText,
          (const void*)hud.YouHaveDoneItText, (const void*)hud.FastForwardButton,
          (const void*)hud.fastForward, (const void*)hud.AddLoopsForRVButton,
          (const void*)hud.SkipLoopsForRVButton, (const void*)hud.TutorialArrowObject,
          (const void*)hud.TutorialTextObject, (const void*)hud.NewItemCanvas,
          (const void*)hud.NewItemParentObject, (const void*)hud.NewItemText,
          (const void*)hud.UnlockItemName, (const void*)hud.LoopsCounterAnimator,
          (const void*)hud.textLoopsToMake, (const void*)hud.textCurrentLoops,
          (const void*)hud.LevelCompleteDialogInstance, (const void*)hud.ExitPopup}) {
        EXPECT_NE(ref, nullptr);
    }
    EXPECT_EQ(UIUtils::GetRootCanvas(), hud.canvas) << "popups and coin effects find it";
    EXPECT_NE(hud.gui->Dialog(), nullptr);
    // The state right after building: the HUD shows, while the banner, the last-loops prompt, the
    // unlock popup and the exit popup wait inactive.
    EXPECT_TRUE(hud.gui->HUD->activeSelf());
    EXPECT_FALSE(hud.gui->congratulations->activeSelf());
    EXPECT_FALSE(hud.gui->LastLoopsObject->activeSelf());
    EXPECT_FALSE(hud.NewItemCanvas->activeSelf());
    EXPECT_FALSE(hud.ExitPopup->gameObject().activeSelf());
    // The session controller localizes these by path.
    EXPECT_NE(hud.NewItemCanvas->FindChild("Congratulations/Title Container"), nullptr);
    EXPECT_NE(hud.NewItemCanvas->FindChild("Congratulations/Tap To Continue"), nullptr);
    EXPECT_NE(hud.AddLoopsForRVButton->FindChild("LoopsText"), nullptr);
}

TEST_F(HudFactoryTest, UnlockTemplatesCarryTheImagesTheColourGoesTo) {
    // Copies are checked rather than the templates, since the child paths have to survive
    // instantiation to be found on the popup's item.
    ds::GameObject& bucket =
        ds::GameObject::Instantiate(hud.NewBucketItemTemplate, hud.NewItemParentObject);
    EXPECT_NE(bucket.FindChild("BucketRoot/PaintBottomImage"), nullptr);
    EXPECT_NE(bucket.FindChild("BucketRoot/PaintTopImage"), nullptr);
    ds::GameObject& canvas =
        ds::GameObject::Instantiate(hud.NewCanvasItemTemplate, hud.NewItemParentObject);
    ds::GameObject* paintable = canvas.FindChild("Canvas");
    ASSERT_NE(paintable, nullptr);
    EXPECT_NE(paintable->GetComponent<ds::UIImage>(), nullptr);
    ds::GameObject& thickness =
        ds::GameObject::Instantiate(hud.NewThicknessItemTemplate, hud.NewItemParentObject);
    EXPECT_GT(thickness.ChildCount(), 0u);
}

TEST_F(HudFactoryTest, TappingFastForwardSwitchesSpeedAndTheLoopPopPlays) {
    int doubles = 0;
    auto sub = hud.fastForward->SubscribeDoubleSpeed([&] { ++doubles; });
    loop.Click(CenterOf(*hud.FastForwardButton));
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(hud.fastForward->IsOn);

    ds::GameObject& counter = hud.LoopsCounterAnimator->gameObject();
    hud.LoopsCounterAnimator->SetTrigger("pop");
    // Both checks belong to one pop: at 0.1 s the counter is more than 5% larger, and by 0.6 s it
    // has settled back to 1 within a thousandth.
    loop.StepSeconds(0.1);
    EXPECT_GT(counter.transform().localScale().x, 1.05f);
    loop.StepSeconds(0.5);
    EXPECT_NEAR(counter.transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(HudFactoryTest, LoopCounterReachesTheHudTextsAndPrompt) {
    LoopCounter& counter = ds::GameObject::Create("LoopCounter").AddComponent<LoopCounter>();
    // The counter is created apart from the HUD, so its text, animator and prompt fields are
    // filled by this call.
    HudFactory::WireLoopCounter(hud, counter);
    EXPECT_EQ(counter.textLoopsToMake.get(), hud.textLoopsToMake);
    EXPECT_EQ(counter.textCurrentLoops.get(), hud.textCurrentLoops);
    EXPECT_EQ(counter.textAnimator.get(), hud.LoopsCounterAnimator);
    ASSERT_NE(counter.lastLoopsPrompt, nullptr);
    counter.UpdateLoopsText(12);
    EXPECT_EQ(hud.textLoopsToMake->text, "12");
    // Called through the counter's prompt reference and checked on the GUI manager's object, which
    // proves that the two are connected.
    counter.lastLoopsPrompt->PlayLastLoops(5);
    EXPECT_TRUE(hud.gui->LastLoopsObject->activeSelf());
    loop.StepSeconds(2.5);
    EXPECT_FALSE(hud.gui->LastLoopsObject->activeSelf()) << "the prompt goes away by itself";
}

TEST_F(HudFactoryTest, ExitPopupPausesWhileOpenAndResumesOnStay) {
    int pauses = 0, resumes = 0;
    ExitAppPopup::PauseSession = [&] { ++pauses; };
    ExitAppPopup::ResumeSession = [&] { ++resumes; };
    hud.ExitPopup->gameObject().SetActive(true);
    // Checked before any step, so the pause has to happen while the popup is being activated, not
    // a frame later.
    EXPECT_EQ(pauses, 1);
    // Gives the freshly shown popup a frame before its button is looked up and clicked.
    loop.Step();
    ds::GameObject* stay = hud.ExitPopup->gameObject().FindChild("Card/NoButton");
    ASSERT_NE(stay, nullptr);
    loop.Click(CenterOf(*stay));
    EXPECT_FALSE(hud.ExitPopup->gameObject().activeSelf());
    EXPECT_EQ(resumes, 1);
}

TEST_F(HudFactoryTest, ConfettiRestartsOnEveryShowAndFadesOut) {
    auto* confetti = hud.gui->confetti->GetComponent<Confetti>();
    hud.gui->ShowConfetti();
    loop.StepSeconds(1.0);
    EXPECT_GT(confetti->VisibleCount(), 0);
    hud.gui->ShowConfetti();
    // No time passes between the second show and this check. The confetti is already active at
    // that point, so the restart cannot rely on the object being switched from off to on.
    EXPECT_FLOAT_EQ(confetti->Age(), 0.0f);
    // Runs just past the lifetime, counted from the restart; the second spent before it must not
    // matter.
    loop.StepSeconds(confetti->lifetime + 0.1);
    EXPECT_EQ(confetti->VisibleCount(), 0);
}

TEST(ProceduralSpritesTest, ShapesAreOpaqueInsideAndClearOutside) {
    struct Case {
        const char* name;
        ds::Image image;
        int insideX, insideY, outsideX, outsideY;
    };
    for (const Case& c : {
             // Each case names one pixel that must be opaque and one that must be clear. For the
             // pause icon the clear one is the exact middle, in the gap between the two bars.
             Case{"rounded", ProceduralSprites::RoundedRect(100, 40, 20), 50, 20, 1, 1},
             Case{"circle", ProceduralSprites::Circle(64), 32, 32, 2, 2},
             Case{"fast forward", ProceduralSprites::FastForwardIcon(64), 16, 32, 60, 4},
             Case{"pause", ProceduralSprites::PauseIcon(64), 20, 32, 32, 32},
             Case{"arrow", ProceduralSprites::ArrowDown(64), 32, 50, 4, 60},
         }) {
        // Pixels take four bytes with alpha last, so column x has its alpha at x * 4 + 3 within
        // the row.
        const auto alpha = [&](int x, int y) { return c.image.Row(y)[x * 4 + 3]; };
        EXPECT_EQ(alpha(c.insideX, c.insideY), 255) << c.name;
        EXPECT_EQ(alpha(c.outsideX, c.outsideY), 0) << c.name;
    }
    // The rounded rectangle keeps its straight edges: mid-edge opaque, corner clear.
    const ds::Image r = ProceduralSprites::RoundedRect(100, 40, 20);
    // With a corner radius of 20 the left corner's centre is at (20, 20). Pixel (2, 20) is 18 away
    // and inside, while (2, 2) is about 25 away and outside.
    EXPECT_EQ(r.Row(20)[2 * 4 + 3], 255);
    EXPECT_EQ(r.Row(2)[2 * 4 + 3], 0);
}

TEST_F(HudFactoryTest, WithoutAGlContextImagesStayPlainColours) {
    for (ds::UIImage* image : hud.canvas->gameObject().GetComponentsInChildren<ds::UIImage>(true))
        EXPECT_FALSE(image->sprite.has_value()) << image->gameObject().name();
}

}  // namespace
}  // namespace game
