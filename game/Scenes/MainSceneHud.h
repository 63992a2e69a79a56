#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Game/PaintSession.h"
#include "game/Managers/FastForwardControl.h"
#include "game/Managers/SessionHud.h"

namespace ds {
class GameObject;
class Text;
class Texture;
class UIImage;
}  // namespace ds

namespace game {

class GameManager;
class LoopCounter;

// The game scene's on-screen layer as scene content: the play HUD, the congratulations banner,
// confetti, the last-loops prompt and the level-complete dialog with the painting.
class MainSceneHud : public ds::Component, public SessionHud, public LastLoopsPrompt {
public:
    ds::Ref<ds::GameObject> HUD;
    ds::Ref<ds::GameObject> congratulations;
    ds::Ref<ds::GameObject> confetti;
    ds::Ref<ds::GameObject> levelCompleteDialog;
    ds::Ref<ds::UIImage> artworkImage;
    ds::Ref<ds::GameObject> LastLoopsObject;
    ds::Ref<ds::Text> LastLoopsCounterText, LastLoopsText;

    void ShowConfetti() override;
    ds::Routine PlayEndAnimation(bool showLongVersion) override;
    void ShowLevelCompleteDialog(std::shared_ptr<const ds::Image> paintTexture,
                                 CanvasShape canvasShape,
                                 std::function<void()> completion) override;
    void PlayLastLoops(int loopsLeft) override;
    // The dialog's tap (and the autoplay's).
    void TapToContinue();
    bool DialogShown() const;
    // The HUD's button subscriptions, ended with the HUD.
    std::vector<ds::Subscription> subscriptions;

    // Builds the HUD under a new screen canvas and wires it to the controller and counter.
    static MainSceneHud& Create(GameManager& manager, LoopCounter& counter);

protected:
    void Awake() override;

private:
    std::function<void()> tapToContinue;
    std::shared_ptr<ds::Texture> artworkTexture;
};

// The fast-forward button's toggle: 5× speed on, the level's speed off.
class FastForwardToggle : public ds::Component, public FastForwardControl {
public:
    ds::Ref<ds::UIImage> buttonImage;
    ds::Ref<ds::Text> label;
    bool IsOn = false;

    void Toggle();
    ds::Subscription SubscribeDoubleSpeed(std::function<void()> handler) override;
    ds::Subscription SubscribeNormalSpeed(std::function<void()> handler) override;
    void SetNormalSpeed() override;
    bool IsToggleEnabled() const override { return enabled(); }

protected:
    void Start() override;

private:
    void UpdateButton();
    ds::Event<> doubleSpeed, normalSpeed;
};

}  // namespace game
