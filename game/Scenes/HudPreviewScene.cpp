/*
 * Puts the real HUD, filled with made-up values, over a painted-looking backdrop. Each registered
 * scene calls Build, which makes the backdrop, then the HUD, then a driver component that receives
 * the HUD references and two flags. The driver's Start writes the texts and brings the HUD into
 * one of three states: level in progress, level complete or item unlocked. Build fills the
 * driver's fields after adding it, so the scenes rely on Start running later than that.
 */
#include "game/Scenes/HudPreviewScene.h"

#include "engine/Core/Engine.h"

#include <cmath>
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/FFWToggle.h"
#include "game/UI/GUIManager.h"
#include "game/UI/HudFactory.h"
#include "game/UI/HudStyle.h"
#include "game/UI/RoundedSprite.h"

namespace game {

using namespace ds;

namespace {

// Stands in for the painting under the HUD: a floor colour and a canvas with a few blots.
void BuildBackdrop() {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.AddComponent<CameraComponent>().camera.backgroundColor = {0.86f, 0.80f, 0.74f,
                                                                           1.0f};
    Canvas& back = UIFactory::CreateCanvas("Backdrop", 0);
    UIImage& canvas =
        UIFactory::CreateImage(back.gameObject(), "PaintCanvas", {0.5f, 0.5f}, {860, 860},
                               Color{0.98f, 0.97f, 0.95f, 1.0f}, {0, -120});
    LazySprite::Icon(canvas, "circle", [] { return ProceduralSprites::Circle(256); });
    const Color paint[] = {HudStyle::Coral(), HudStyle::Sky(), HudStyle::Lilac(), HudStyle::Mint()};
    // The blots follow a spiral: each turns 0.9 radians further and starts 22 units further out,
    // while the sizes cycle through 50, 76 and 102. The last one (i = 13) has r = 406, so its
    // centre lies about 365 from the middle and its edge about 403, still inside the canvas's
    // half-width of 430.
    for (int i = 0; i < 14; ++i) {
        const float a = i * 0.9f;
        const float r = 120.0f + 22.0f * i;
        const float s = 50.0f + (i % 3) * 26.0f;
        UIImage& blot =
            UIFactory::CreateImage(canvas.gameObject(), "Blot", {0.5f, 0.5f}, {s, s}, paint[i % 4],
                                   {std::cos(a) * r * 0.9f, std::sin(a) * r * 0.9f});
        LazySprite::Icon(blot, "circle", [] { return ProceduralSprites::Circle(256); });
    }
}

// Puts the HUD into the state the preview shows.
class HudPreviewDriver : public Component {
public:
    HudRefs hud;
    bool complete = false;
    // Takes precedence over `complete`: Start tests it first, so with both set only the popup
    // state is built.
    bool unlock = false;

protected:
    void Start() override {
        hud.LevelText->text = Localization::Instance().GetString("game.level") + " 12";
        hud.textCurrentLoops->text = "9";
        hud.textLoopsToMake->text = "12";
        hud.CompleteLoopsText->text = Localization::Instance().GetString("game.completeLoops");
        hud.YouHaveDoneItText->text = Localization::Instance().GetString("game.completeText");
        hud.TutorialArrowObject->SetActive(false);
        hud.TutorialTextObject->gameObject().SetActive(false);
        hud.SkipLoopsForRVButton->SetActive(false);
        if (unlock) {
            Localization& l = Localization::Instance();
            // The popup's item is an instance of the template under the popup's parent object, so
            // the tint below colours this instance.
            GameObject& item =
                GameObject::Instantiate(hud.NewBucketItemTemplate, hud.NewItemParentObject);
            // Both paths must exist in the bucket template and carry a UIImage, because the
            // results are used without a check.
            for (const char* path : {"BucketRoot/PaintBottomImage", "BucketRoot/PaintTopImage"})
                item.FindChild(path)->GetComponent<UIImage>()->color = HudStyle::Lilac();
            hud.NewItemText->text = l.GetString("congratulations.newColorUnlocked");
            hud.UnlockItemName->text = l.GetString("unlockItem.LavenderMist");
            hud.NewItemCanvas->FindChild("Congratulations/Title Container")
                ->GetComponent<Text>()
                ->text = l.GetString("congratulations.title");
            hud.NewItemCanvas->FindChild("Congratulations/Tap To Continue")
                ->GetComponent<Text>()
                ->text = l.GetString("congratulations.tapToContinue");
            hud.gui->HUD->SetActive(false);
            hud.NewItemCanvas->SetActive(true);
        } else if (complete) {
            hud.FastForwardButton->SetActive(false);
            hud.AddLoopsForRVButton->SetActive(true);
            hud.gui->ShowConfetti();
            // The end animation is a routine, so it needs a component to run it; the driver does
            // that here.
            StartRoutine(hud.gui->PlayEndAnimation(true));
        } else {
            hud.AddLoopsForRVButton->SetActive(false);
            // Toggle flips the current state, so this shows fast-forward as on only when the HUD
            // starts with it off.
            hud.fastForward->Toggle();
            hud.gui->PlayLastLoops(3);
        }
    }
};

void Build(bool complete, bool unlock = false) {
    BuildBackdrop();
    HudRefs hud = HudFactory::Create();
    auto& driver = GameObject::Create("HudPreviewDriver").AddComponent<HudPreviewDriver>();
    driver.hud = hud;
    driver.complete = complete;
    driver.unlock = unlock;
}

}  // namespace

void RegisterHudPreviewScenes() {
    Engine::Instance().RegisterScene("hudPreview", [] { Build(false); });
    Engine::Instance().RegisterScene("hudCompletePreview", [] { Build(true); });
    Engine::Instance().RegisterScene("hudUnlockPreview", [] { Build(false, true); });
}

}  // namespace game
