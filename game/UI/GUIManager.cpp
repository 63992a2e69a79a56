/*
 * Switches the game scene's on-screen pieces as a level is played and finished. Awake sets the
 * starting picture: HUD on, dialog, banner and confetti off. At the end of a level
 * PlayEndAnimation times the banner, and ShowLevelCompleteDialog swaps the HUD for the dialog.
 * References are tested before use, so a scene without some of the pieces still runs the rest.
 */
#include "game/UI/GUIManager.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Localization/Localization.h"
#include "game/UI/LevelCompleteDialog.h"

namespace game {

void GUIManager::Awake() {
    if (HUD)
        HUD->SetActive(true);
    if (LevelCompleteDialog* dialog = Dialog())
        dialog->Hide();
    if (congratulations)
        congratulations->SetActive(false);
    if (confetti)
        confetti->SetActive(false);
}

// Finds the dialog by casting each component in turn, so a class derived from LevelCompleteDialog
// matches too; the first match wins.
LevelCompleteDialog* GUIManager::Dialog() const {
    if (!levelCompleteDialog)
        return nullptr;
    for (ds::Component* c : levelCompleteDialog->GetComponents<ds::Component>()) {
        if (auto* dialog = dynamic_cast<LevelCompleteDialog*>(c))
            return dialog;
    }
    return nullptr;
}

void GUIManager::ShowConfetti() {
    if (!confetti)
        return;
    // Switching off first means that a call while the confetti is already showing still produces a
    // fresh activation.
    confetti->SetActive(false);
    confetti->SetActive(true);
}

ds::Routine GUIManager::PlayEndAnimation(bool showLongVersion) {
    return EndAnimation(this, showLongVersion);
}

// Static, with a Ref in place of this, because the manager may be destroyed during a wait; self is
// tested again after the first one. Both waits elapse even without a banner, so the routine lasts
// 1.0 + 2.0 = 3 seconds.
ds::Routine GUIManager::EndAnimation(ds::Ref<GUIManager> self, bool showLongVersion) {
    if (self && self->congratulations)
        self->congratulations->SetActive(false);
    co_await ds::WaitRealSeconds(kBannerDelaySeconds);
    if (self && self->congratulations) {
        ds::GameObject& banner = *self->congratulations;
        banner.SetActive(true);
        if (auto* animator = banner.GetComponent<ds::Animator>())
            animator->SetTrigger(showLongVersion ? "completeLong" : "complete");
    }
    co_await ds::WaitRealSeconds(kBannerHoldSeconds);
}

void GUIManager::ShowLevelCompleteDialog(std::shared_ptr<const ds::Image> paintTexture,
                                         CanvasShape canvasShape,
                                         std::function<void()> completion) {
    if (HUD)
        HUD->SetActive(false);
    LevelCompleteDialog* dialog = Dialog();
    if (dialog) {
        dialog->SetArtworkImage(std::move(paintTexture));
        dialog->SetTapToContinueAction(std::move(completion));
        dialog->Show(true);
    }
    if (PlayArtworkSound)
        PlayArtworkSound();
    if (GuiPaintingModels3D && GuiPaintingModels3D->IsCanvasShape3dPaintingObject(canvasShape)) {
        // The model stands in for the flat picture.
        GuiPaintingModels3D->SetCanvasShape3D(canvasShape);
        if (dialog)
            dialog->SetImageAlpha(0.0f);
    }
}

void GUIManager::PlayLastLoops(int loopsLeft) {
    if (LastLoopsCounterText)
        LastLoopsCounterText->text = std::to_string(loopsLeft);
    if (LastLoopsText) {
        // Just the value 1 takes the singular text; 0 and 3 both take the plural key.
        LastLoopsText->text = Localization::Instance().GetString(
            loopsLeft == 1 ? "game.oneLoopToGo" : "game.xloopsToGo");
    }
    if (!LastLoopsObject)
        return;
    LastLoopsObject->SetActive(true);
    // The prompt may still be active from the previous count, so the trigger, not the activation,
    // replays it.
    for (ds::Animator* animator : LastLoopsObject->GetComponentsInChildren<ds::Animator>())
        animator->SetTrigger(kRestartTrigger);
}

void GUIManager::SetPauseAndPlayButtonIcon(bool isGamePaused) {
    if (!PauseAndPlayButtonImage)
        return;
    if (const auto& icon = isGamePaused ? PlayIcon : PauseIcon)
        PauseAndPlayButtonImage->sprite = icon;
}

}  // namespace game
