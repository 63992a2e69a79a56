#include "game/UI/HudFactory.h"

#include "engine/Core/Engine.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "game/Game/LoopCounter.h"
#include "game/UI/Confetti.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/GUIManager.h"
#include "game/UI/HudParts.h"
#include "game/UI/SafeArea.h"

namespace game {

namespace {

// Closes the level-complete dialog when the unlock popup opens over it, so the two titles and
// the two "Tap to continue" lines are never drawn over each other.
class ClosesDialog : public ds::Component {
public:
    ds::Ref<ds::GameObject> dialog;

protected:
    void OnEnable() override {
        if (ds::GameObject* d = dialog.get())
            d->SetActive(false);
    }
};

}  // namespace

HudRefs HudFactory::Create(const DialogBuilder& buildDialog, ds::GameObject* parent) {
    // References must be in place before the manager wakes.
    ds::Engine::ConstructionScope scope(ds::Engine::Instance());
    HudRefs refs;
    ds::Canvas& canvas = ds::UIFactory::CreateCanvas("Canvas", 10, parent);
    ds::GameObject& root = canvas.gameObject();
    GUIManager& gui = root.AddComponent<GUIManager>();
    refs.canvas = &canvas;
    refs.gui = &gui;
    gui.GUICanvas = &canvas;

    // The play interface keeps to the part of the screen nothing covers.
    ds::GameObject& hudGroup = ds::UIFactory::CreateStretched(root, "HUD").gameObject();
    hudGroup.AddComponent<SafeArea>();
    gui.HUD = &hudGroup;
    hud::BuildPlayLayer(hudGroup, refs, gui);
    hud::BuildLastLoopsPrompt(hudGroup, gui);

    ds::GameObject& confetti = ds::UIFactory::CreateStretched(root, "Confetti").gameObject();
    confetti.AddComponent<Confetti>();
    gui.confetti = &confetti;

    hud::BuildCongratulations(root, refs, gui);

    ds::GameObject& dialog =
        ds::UIFactory::CreateStretched(root, "LevelCompleteDialog").gameObject();
    if (buildDialog)
        buildDialog(dialog);
    gui.levelCompleteDialog = &dialog;
    refs.LevelCompleteDialogInstance = &dialog;

    hud::BuildUnlockPopup(root, refs);
    refs.NewItemCanvas->AddComponent<ClosesDialog>().dialog = &dialog;
    refs.ExitPopup = &ExitAppPopup::Create(root);
    return refs;
}

void HudFactory::WireLoopCounter(const HudRefs& hud, LoopCounter& counter) {
    counter.textLoopsToMake = hud.textLoopsToMake;
    counter.textCurrentLoops = hud.textCurrentLoops;
    counter.textAnimator = hud.LoopsCounterAnimator;
    counter.lastLoopsPrompt = hud.gui;
}

}  // namespace game
