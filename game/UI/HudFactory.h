#pragma once

#include "engine/Core/GameObject.h"

#include <functional>

namespace ds {
class Animator;
class Button;
class Canvas;
class Text;
}  // namespace ds

namespace game {

class ExitAppPopup;
class FFWToggle;
class GUIManager;
class LoopCounter;

// Everything the game scene wires after building the HUD: the session controller's scene
// references, the loop counter's texts and the buttons whose clicks it handles.
struct HudRefs {
    ds::Canvas* canvas = nullptr;
    GUIManager* gui = nullptr;
    ds::Text* LevelText = nullptr;
    ds::Text* CompleteLoopsText = nullptr;
    ds::Text* YouHaveDoneItText = nullptr;
    ds::GameObject* FastForwardButton = nullptr;
    FFWToggle* fastForward = nullptr;
    ds::GameObject* AddLoopsForRVButton = nullptr;
    ds::GameObject* SkipLoopsForRVButton = nullptr;
    ds::Button* addLoopsButton = nullptr;
    ds::Button* skipLoopsButton = nullptr;
    ds::Button* pauseButton = nullptr;
    ds::GameObject* TutorialArrowObject = nullptr;
    ds::Text* TutorialTextObject = nullptr;
    ds::GameObject* NewItemCanvas = nullptr;
    ds::GameObject* NewItemParentObject = nullptr;
    ds::Text* NewItemText = nullptr;
    ds::Text* UnlockItemName = nullptr;
    // The unlock popup's tap-to-continue (the whole popup).
    ds::Button* newItemContinueButton = nullptr;
    ds::Template NewBucketItemTemplate, NewCanvasItemTemplate, NewThicknessItemTemplate;
    ds::Animator* LoopsCounterAnimator = nullptr;
    ds::Text* textLoopsToMake = nullptr;
    ds::Text* textCurrentLoops = nullptr;
    ds::GameObject* LevelCompleteDialogInstance = nullptr;
    ExitAppPopup* ExitPopup = nullptr;
};

// Builds the in-game HUD under a new canvas named "Canvas" and wires the GUIManager on it.
class HudFactory {
public:
    // Fills the level-complete dialog's holder object with an artwork view and a
    // LevelCompleteDialog component; without one the dialog stays empty.
    using DialogBuilder = std::function<void(ds::GameObject& holder)>;

    static HudRefs Create(const DialogBuilder& buildDialog = {}, ds::GameObject* parent = nullptr);
    // Points the loop counter at the HUD's loop texts, "pop" animator and last-loops prompt.
    static void WireLoopCounter(const HudRefs& hud, LoopCounter& counter);
};

}  // namespace game
