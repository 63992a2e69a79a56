/*
 * Shows or hides a selection frame and drives its alpha from a routine on unscaled time. The
 * selected flag outlives a switch-off, so OnEnable can pass it to SetSelected again.
 */
#include "game/UI/ChooserMenu/SelectionPulse.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/UIImage.h"

namespace game {

float SelectionPulse::AlphaAt(double elapsed) {
    // The result swings between 0.2 and 1.2; a quarter second in, the sine is about 1 and gives
    // 1.2.
    return static_cast<float>((std::sin((elapsed + 1.0) * 6.28) + 1.0) * 0.5 + 0.2);
}

void SelectionPulse::SetSelected(bool selected) {
    isSelected = selected;
    if (ds::UIImage* frame = selectedImage.get())
        frame->gameObject().SetActive(selected);
    // Stopping first keeps a repeated selection from running two pulses at once.
    selectedFadingAnimationRoutine.Stop();
    if (selected && gameObject().activeInHierarchy() && enabled())
        selectedFadingAnimationRoutine = StartRoutine(Pulse());
}

void SelectionPulse::OnEnable() {
    // Routines stop on their own when the widget goes inactive; a selected one starts again.
    if (isSelected)
        SetSelected(true);
}

ds::Routine SelectionPulse::Pulse() {
    const double start = ds::Time::UnscaledTime();
    while (true) {
        co_await ds::EndOfFrame();
        if (ds::UIImage* frame = selectedImage.get())
            frame->color.a = AlphaAt(ds::Time::UnscaledTime() - start);
    }
}

}  // namespace game
