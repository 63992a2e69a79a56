#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UIDrawList.h"
#include "game/Game/PaintSession.h"
#include "game/Managers/SessionHud.h"

#include <functional>
#include <optional>

namespace ds {
class Canvas;
class GameObject;
class Text;
class UIImage;
}  // namespace ds

namespace game {

class LevelCompleteDialog;
class PaintingModels3D;

// The game scene's on-screen layer: the HUD group, confetti, the congratulations banner, the
// level-complete dialog and the last-loops prompt.
class GUIManager : public ds::Component, public SessionHud, public LastLoopsPrompt {
public:
    // The trigger that restarts the animators under the last-loops prompt.
    static constexpr const char* kRestartTrigger = "restart";
    static constexpr double kBannerDelaySeconds = 1.0;
    static constexpr double kBannerHoldSeconds = 2.0;

    ds::Ref<ds::GameObject> HUD;
    ds::Ref<ds::Canvas> GUICanvas;
    // Carries a LevelCompleteDialog component.
    ds::Ref<ds::GameObject> levelCompleteDialog;
    ds::Ref<ds::UIImage> artworkImage;
    ds::Ref<ds::UIImage> PauseAndPlayButtonImage;
    std::optional<ds::Sprite> PlayIcon, PauseIcon;
    // Banner with an animator reacting to "complete" and "completeLong".
    ds::Ref<ds::GameObject> congratulations;
    ds::Ref<ds::GameObject> confetti;
    ds::Ref<ds::GameObject> LastLoopsObject;
    ds::Ref<ds::Text> LastLoopsCounterText, LastLoopsText;
    ds::Ref<PaintingModels3D> GuiPaintingModels3D;
    // Plays the artwork presentation sound; unset, silent.
    std::function<void()> PlayArtworkSound;

    // SessionHud.
    void ShowConfetti() override;
    ds::Routine PlayEndAnimation(bool showLongVersion) override;
    void ShowLevelCompleteDialog(std::shared_ptr<const ds::Image> paintTexture,
                                 CanvasShape canvasShape,
                                 std::function<void()> completion) override;
    // LastLoopsPrompt.
    void PlayLastLoops(int loopsLeft) override;

    // The pause button's icon: play while paused, pause otherwise.
    void SetPauseAndPlayButtonIcon(bool isGamePaused);
    // The dialog component on levelCompleteDialog, or null.
    LevelCompleteDialog* Dialog() const;

protected:
    void Awake() override;

private:
    static ds::Routine EndAnimation(ds::Ref<GUIManager> self, bool showLongVersion);
};

}  // namespace game
