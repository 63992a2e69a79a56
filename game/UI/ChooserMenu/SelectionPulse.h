#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace ds {
class UIImage;
}

namespace game {

// A selection frame that pulses while its widget is selected and active: at the end of every
// frame the frame's alpha is (sin(t × 6.28) + 1) × 0.5 + 0.2, with t the seconds since one
// second before the pulse began (so it starts at 0.7 and repeats about once a second).
class SelectionPulse : public ds::Component {
public:
    ds::Ref<ds::UIImage> selectedImage;

    // Shows the frame and (when active) restarts the pulse, or hides it and stops the pulse.
    void SetSelected(bool selected);
    bool IsSelected() const { return isSelected; }

    // The frame's alpha `elapsed` seconds after the pulse began.
    static float AlphaAt(double elapsed);

protected:
    void OnEnable() override;

private:
    ds::Routine Pulse();
    bool isSelected = false;
    ds::RoutineHandle selectedFadingAnimationRoutine;
};

}  // namespace game
