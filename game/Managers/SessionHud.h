#pragma once

#include <functional>
#include <memory>

#include "engine/Core/Routine.h"
#include "game/Data/LevelData.h"

namespace ds {
struct Image;
}

namespace game {

// The parts of the in-game HUD the session controller drives. The HUD's manager implements it
// on the object the controller's `GUIManager` reference points at.
class SessionHud {
public:
    virtual ~SessionHud() = default;

    // Restarts the confetti.
    virtual void ShowConfetti() = 0;
    // The congratulations banner; the routine ends when the whole animation has played.
    virtual ds::Routine PlayEndAnimation(bool showLongVersion) = 0;
    // Hides the HUD and opens the level-complete dialog; a tap on it runs completion.
    virtual void ShowLevelCompleteDialog(std::shared_ptr<const ds::Image> paintTexture,
                                         CanvasShape canvasShape,
                                         std::function<void()> completion) = 0;
};

}  // namespace game
